#include "qual/CQualIdentView.h"

#include "resources/QualTemplates.h"

CQualIdentView::CQualIdentView()
    : CPlaceholderPage(IDD_QUAL_IDENTIFICATION, "Identification and Detection", QualTabs, 0, FollowsBoth) {}
