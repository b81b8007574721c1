#include "qual/CQualPurityView.h"

CQualPurityView::CQualPurityView() : CPlaceholderPage(6971, "Peak Purity", QualTabs, 4, FollowsBoth) {}
