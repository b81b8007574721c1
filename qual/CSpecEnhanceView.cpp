#include "qual/CSpecEnhanceView.h"

CSpecEnhanceView::CSpecEnhanceView() : CPlaceholderPage(6588, "Spectrum Enhancement", QualTabs, 1, FollowsBoth) {}
