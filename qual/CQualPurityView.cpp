/*
 * Builds the page as a placeholder with tab index 4.
 */
#include "qual/CQualPurityView.h"

#include "resources/QualTemplates.h"

CQualPurityView::CQualPurityView() : CPlaceholderPage(IDD_QUAL_PURITY, "Peak Purity", QualTabs, 4, FollowsBoth) {}
