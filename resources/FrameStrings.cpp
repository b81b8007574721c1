/*
 * Hands over one table that maps ids to texts of the main frame: view set and page names for the
 * title, button prompts and a warning's accept text. A static flag lets this happen on the first
 * call only, so later calls return without touching the table.
 */
#include "resources/FrameStrings.h"

#include "framework/CStringTable.h"
#include "resources/FrameIds.h"

void RegisterFrameStrings()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Two ids carry the text "Identification", so those pages must be told apart by id and not by
    // text.
    AfxRegisterStrings({
        // View sets and pages, as the title names them.
        {IDS_VIEWSET_QUAN, "Quan"},
        {IDS_VIEWSET_QUAL, "Qual"},
        {IDS_VIEWSET_REPORTS, "Reports"},
        {IDS_VIEWSET_PROGRAMS, "Programs"},
        {IDS_PAGE_IDENTIFICATION, "Identification"},
        {IDS_PAGE_DETECTION, "Detection"},
        {IDS_PAGE_CALIBRATION, "Calibration"},
        {IDS_PAGE_LEVELS, "Levels"},
        {IDS_PAGE_SUITABILITY, "System Suitability"},
        {IDS_PAGE_PEAK_PURITY, "Peak Purity"},
        {IDS_PAGE_QUAL_IDENTIFICATION, "Identification"},
        {IDS_PAGE_SPEC_ENHANCE, "Spectrum Enhancement"},
        {IDS_PAGE_LIBRARY_SEARCH, "Library Search Options"},
        {IDS_PAGE_CONSTRAINTS, "Library Search Constraints"},
        {IDS_INT_STD, "Int Std"},
        {IDS_EXT_STD, "Ext Std"},
        {IDS_NOT_SAVED, "NOT SAVED"},
        // The prompts of the buttons every page carries.
        {IDC_PAGE_OK, "Accept changes"},
        {IDC_PAGE_CANCEL, "Ignore changes"},
        {ID_SAVE_AS_DEFAULT, "Save current settings as the default values"},
        // The accept button of the duplicate-template warning.
        {6757, "Accept changes and exit"},
    });
}
