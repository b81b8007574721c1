/*
 * Puts the document's message texts into the string table under their ids, so that code elsewhere
 * can look them up by number once RegisterDocumentStrings has run.
 */
#include "document/DocumentTexts.h"

#include "framework/CStringTable.h"

void RegisterDocumentStrings()
{
    // The initialiser of a function-local static runs on the first call alone, so later calls skip
    // the registration, and concurrent first calls wait for it to finish. The raw-file message
    // comes in two pieces: the blank ending the first and the comma opening the second leave room
    // for a name between them.
    static const bool done = [] {
        AfxRegisterStrings({
            {IDS_NO_ISTD_COMPONENT, "There must be at least one ISTD component in an internal standard method"},
            {IDS_ISTD_REFERENCE_MISSING, "All Target Compound components must have an ISTD reference selected. "},
            {IDS_CLOSE_LOSES_CHANGES,
             "If you click on OK, the current method will be closed and all your changes will be lost. Click on "
             "Cancel to abort the operation and continue editing the method."},
            {IDS_UNDEFINED_COMPONENTS_ISTD,
             "One or more Undefined components were found in the method. These have been changed to Target Compound "
             "components with no referenced ISTD; an ISTD must be chosen for each of them before the method may be "
             "saved."},
            {IDS_UNDEFINED_COMPONENTS,
             "One or more Undefined components were found in the method. These have been changed to Target Compound "
             "components."},
            {IDS_RAW_FILE_PREFIX, "Raw file "},
            {IDS_RAW_FILE_NOT_FOUND,
             ", currently associated with this processing method, cannot be found.\n\nOK to browse for another raw "
             "file.\nCancel to proceed without a raw file and remove the association."},
            {IDS_COMPONENT_NONE_ENTRY, "<None>"},
        });
        return true;
    }();
    (void)done;
}
