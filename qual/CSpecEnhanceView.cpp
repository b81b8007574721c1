#include "qual/CSpecEnhanceView.h"

#include "resources/QualTemplates.h"

CSpecEnhanceView::CSpecEnhanceView()
    : CPlaceholderPage(IDD_SPEC_ENHANCE, "Spectrum Enhancement", QualTabs, 1, FollowsBoth) {}
