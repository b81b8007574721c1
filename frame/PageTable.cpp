/*
 * Describes each page of the four view sets as one row of data, so that page switching can be
 * driven by a lookup instead of separate code for each page. Build writes the rows, PageTable
 * keeps the single copy, and FindPage picks a row by its command id. Rows refer to one another by
 * id through previous, next and the shortcuts, so a change to one row often needs a matching
 * change in its neighbours.
 */
#include "frame/PageTable.h"

#include "framework/CRuntimeClass.h"
#include "preview/CQualChroSpecView.h"
#include "preview/CQuanChroSpecView.h"
#include "programs_reports/CProgramsView.h"
#include "programs_reports/CReportsView.h"
#include "qual/CLibrarySearchView.h"
#include "qual/CQualConstraintsView.h"
#include "qual/CQualIdentView.h"
#include "qual/CQualPurityView.h"
#include "qual/CSpecEnhanceView.h"
#include "quan/CQuanCalibView.h"
#include "quan/CQuanGCDetectView.h"
#include "quan/CQuanIdentView.h"
#include "quan/CQuanLCDetectView.h"
#include "quan/CQuanLevelsView.h"
#include "quan/CQuanPurityView.h"
#include "quan/CSuitabilityView.h"
#include "resources/FrameIds.h"

namespace {
// The rows are filled by position, so their values must follow the field order of PageEntry; two
// swapped bools at the end would still compile. The index does not follow the page order: the Qual
// pages run 7, 9, 10, 11, 8 along their next links. Both detection pages have index 1, and their
// neighbours link to ID_PAGE_QUAN_DETECTION, which has no row of its own, so that id has to be
// turned into the LC or GC page before a lookup.
std::vector<PageEntry> Build()
{
    using B = PageBroadcast;
    // Four Quan rows share this preview class and three Qual rows share the next one. Shortcuts
    // appear only between rows with the same preview, which is why replacing the page pane alone
    // is enough there.
    const CRuntimeClass* quanPreview = RUNTIME_CLASS(CQuanChroSpecView);
    const CRuntimeClass* qualPreview = RUNTIME_CLASS(CQualChroSpecView);
    // These classes are named because they appear twice: as the page of their own row and as the
    // view to be replaced in other rows' shortcuts. A shortcut's id is matched with the recorded
    // value, not the row id. The identification page records ID_PAGE_QUAN_START, so the LC row
    // lists {ID_PAGE_QUAN_START, ident}, while its previous link uses ID_PAGE_QUAN_IDENTIFICATION.
    const CRuntimeClass* ident = RUNTIME_CLASS(CQuanIdentView);
    const CRuntimeClass* lc = RUNTIME_CLASS(CQuanLCDetectView);
    const CRuntimeClass* gc = RUNTIME_CLASS(CQuanGCDetectView);
    const CRuntimeClass* qualIdent = RUNTIME_CLASS(CQualIdentView);
    const CRuntimeClass* specEnhance = RUNTIME_CLASS(CSpecEnhanceView);
    // Marks the ends of a chain: no previous page on the first, no next page on the last, and
    // neither on Reports and Programs.
    constexpr int none = ID_PAGE_NONE;
    // id, menu, index, page, preview, shortcuts, recorded, previous, next, broadcast, height,
    // View item, view buttons, hides list, shows list, preview flags
    return {
        {ID_PAGE_QUAN_IDENTIFICATION, IDR_MENU_QUAN_IDENTIFICATION, 0, ident, quanPreview,
         {{ID_PAGE_QUAN_LC_DETECTION, lc}, {ID_PAGE_QUAN_GC_DETECTION, gc}},
         ID_PAGE_QUAN_START, none, ID_PAGE_QUAN_DETECTION, B::HintOneWithRawFile, true, ID_VIEW_QUAN,
         true, false, true, true},
        {ID_PAGE_QUAN_LC_DETECTION, IDR_MENU_QUAN_LC_DETECTION, 1, lc, quanPreview,
         {{ID_PAGE_QUAN_START, ident}, {ID_PAGE_QUAN_GC_DETECTION, gc}},
         ID_PAGE_QUAN_LC_DETECTION, ID_PAGE_QUAN_IDENTIFICATION, ID_PAGE_QUAN_CALIBRATION, B::HintOneWithRawFile, true,
         ID_VIEW_QUAN, false, false, false, false},
        {ID_PAGE_QUAN_GC_DETECTION, IDR_MENU_QUAN_GC_DETECTION, 1, gc, quanPreview,
         {{ID_PAGE_QUAN_START, ident}, {ID_PAGE_QUAN_LC_DETECTION, lc}},
         ID_PAGE_QUAN_GC_DETECTION, ID_PAGE_QUAN_IDENTIFICATION, ID_PAGE_QUAN_CALIBRATION, B::HintOneThenHintZero, true,
         ID_VIEW_QUAN, false, false, false, true},
        {ID_PAGE_QUAN_CALIBRATION, IDR_MENU_QUAN_CALIBRATION, 2, RUNTIME_CLASS(CQuanCalibView), nullptr, {},
         ID_PAGE_QUAN_CALIBRATION, ID_PAGE_QUAN_DETECTION, ID_PAGE_QUAN_LEVELS, B::None, false, ID_VIEW_QUAN,
         false, false, false, false},
        {ID_PAGE_QUAN_LEVELS, IDR_MENU_QUAN_LEVELS, 3, RUNTIME_CLASS(CQuanLevelsView), nullptr, {},
         ID_PAGE_QUAN_LEVELS, ID_PAGE_QUAN_CALIBRATION, ID_PAGE_QUAN_SUITABILITY, B::None, false, ID_VIEW_QUAN,
         false, false, false, false},
        {ID_PAGE_QUAN_SUITABILITY, IDR_MENU_QUAN_SUITABILITY, 4, RUNTIME_CLASS(CSuitabilityView), nullptr, {},
         ID_PAGE_QUAN_SUITABILITY, ID_PAGE_QUAN_LEVELS, ID_PAGE_QUAN_PURITY, B::None, false, ID_VIEW_QUAN,
         false, false, false, false},
        {ID_PAGE_QUAN_PURITY, IDR_MENU_QUAN_IDENTIFICATION, 5, RUNTIME_CLASS(CQuanPurityView), quanPreview,
         {{ID_PAGE_QUAN_LC_DETECTION, lc}, {ID_PAGE_QUAN_GC_DETECTION, gc}},
         ID_PAGE_QUAN_PURITY, ID_PAGE_QUAN_SUITABILITY, none, B::None, false, ID_VIEW_QUAN,
         false, false, true, true},
        {ID_PAGE_QUAL_IDENTIFICATION, IDR_MENU_QUAL_IDENTIFICATION, 7, qualIdent, qualPreview,
         {{ID_PAGE_QUAL_SPEC_ENHANCE, specEnhance}},
         ID_PAGE_QUAL_IDENTIFICATION, none, ID_PAGE_QUAL_SPEC_ENHANCE, B::HintOneWithRawFile, true, ID_VIEW_QUAL,
         false, true, false, true},
        {ID_PAGE_QUAL_SPEC_ENHANCE, IDR_MENU_QUAL_SPEC_ENHANCE, 9, specEnhance, qualPreview,
         {{ID_PAGE_QUAL_IDENTIFICATION, qualIdent}},
         ID_PAGE_QUAL_SPEC_ENHANCE, ID_PAGE_QUAL_IDENTIFICATION, ID_PAGE_QUAL_LIBRARY_SEARCH, B::HintOneWithRawFile,
         true, ID_VIEW_QUAL, false, false, false, true},
        {ID_PAGE_QUAL_LIBRARY_SEARCH, IDR_MENU_QUAL_LIBRARY, 10, RUNTIME_CLASS(CLibrarySearchView), nullptr, {},
         ID_PAGE_QUAL_LIBRARY_SEARCH, ID_PAGE_QUAL_SPEC_ENHANCE, ID_PAGE_QUAL_CONSTRAINTS, B::None, true,
         ID_VIEW_QUAL, false, false, false, false},
        {ID_PAGE_QUAL_CONSTRAINTS, IDR_MENU_QUAL_LIBRARY, 11, RUNTIME_CLASS(CQualConstraintsView), nullptr, {},
         ID_PAGE_QUAL_CONSTRAINTS, ID_PAGE_QUAL_LIBRARY_SEARCH, ID_PAGE_QUAL_PURITY, B::None, false, ID_VIEW_QUAL,
         false, false, false, false},
        {ID_PAGE_QUAL_PURITY, IDR_MENU_QUAL_SPEC_ENHANCE, 8, RUNTIME_CLASS(CQualPurityView), qualPreview,
         {{ID_PAGE_QUAL_IDENTIFICATION, qualIdent}},
         ID_PAGE_QUAL_PURITY, ID_PAGE_QUAL_CONSTRAINTS, none, B::HintOneWithRawFile, true, ID_VIEW_QUAL,
         false, false, false, true},
        {ID_PAGE_REPORTS, IDR_MENU_REPORTS, -1, RUNTIME_CLASS(CReportsView), nullptr, {},
         ID_PAGE_REPORTS, none, none, B::None, false, ID_VIEW_REPORTS, false, true, false, false},
        {ID_PAGE_PROGRAMS, IDR_MENU_PROGRAMS, -1, RUNTIME_CLASS(CProgramsView), nullptr, {},
         ID_PAGE_PROGRAMS, none, none, B::None, false, ID_VIEW_PROGRAMS, false, true, false, false},
    };
}
}

const std::vector<PageEntry>& PageTable()
{
    // Built at the first call, not at program start, so the runtime classes are not needed during
    // static initialisation. The vector is const and lives until the program ends, so row pointers
    // given out by FindPage stay valid.
    static const std::vector<PageEntry> table = Build();
    return table;
}

const PageEntry* FindPage(UINT id)
{
    for (const PageEntry& p : PageTable())
        if (p.id == id)
            return &p;
    // Reached for an id without a row, such as ID_PAGE_NONE at the end of a chain, so callers must
    // test the result.
    return nullptr;
}
