/*
 * Fills the string table at startup of the string layer: the feature groups register their own
 * strings first, then the program-wide ones are added here. The whole sequence runs once per
 * process, however often it is called.
 */
#include "resources/StringTable.h"

#include "framework/CStringTable.h"
#include "resources/DetectionPageTemplates.h"
#include "resources/FrameStrings.h"
#include "resources/LevelsTemplates.h"
#include "resources/LibraryTemplates.h"
#include "resources/OptionsTemplates.h"
#include "resources/ProgramsTemplates.h"
#include "resources/QuanTemplates.h"
#include "resources/ResourceIds.h"

void RegisterProgramStrings()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations, so a nested call from one of them would return at once instead
    // of starting over.
    done = true;
    RegisterFrameStrings();
    RegisterOptionsStrings();
    RegisterProgramsStrings();
    RegisterQuanStrings();
    RegisterLevelsStrings();
    RegisterLibraryStrings();
    RegisterDetectionStrings();
    // The IDR_MAINFRAME text follows MFC's document string layout: seven fields split by \n, read
    // by position. The second, the document name, is empty, so its \n must stay or the filter and
    // the .pmd extension move up a place. The '%s' marks are placeholders for a name.
    AfxRegisterStrings({
        {IDS_APP_TITLE, "Mevrick"},
        {IDR_MAINFRAME, "Mevrick\n\nMevrick\nProcessing Methods (*.pmd)\n.pmd\nMevrick.Document\nMevrick Document"},
        {IDS_PRODUCT_FAMILY, "Velmont Korvane Mevrick "},
        {IDS_NOT_A_METHOD, "That file is not a processing method or does not exist."},
        {IDS_FILE_NOT_ON_COMPUTER, "The file '%s' does not exist on this computer."},
        {IDS_DUPLICATE_REPORT_TEMPLATE,
         "Report template '%s' has been specified multiple times with the same Save As setting. If you click OK, "
         "when the reports are produced, only the last of those from the same template will remain - all others "
         "will be lost.."},
        {IDS_INSUFFICIENT_LEVELS,
         "component:\nInsufficient number of calibration levels defined for the specified calibration curve.\nThis "
         "will need to be corrected before using this method for quantitation."},
        {IDS_FAILED_TO_OPEN_DOC, "Failed to open document."},
    });
}
