#include "qual/CQualIdentView.h"

CQualIdentView::CQualIdentView() : CPlaceholderPage(6147, "Identification and Detection", QualTabs, 0, FollowsBoth) {}
