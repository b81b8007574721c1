/*
 * Builds the library search constraints tab as a placeholder page from its dialog template.
 */
#include "qual/CQualConstraintsView.h"

#include "resources/QualTemplates.h"

CQualConstraintsView::CQualConstraintsView()
    : CPlaceholderPage(IDD_QUAL_CONSTRAINTS, "Library Search Constraints", QualTabs, 3, FollowsBoth) {}
