#include "quan/CSuitabilityView.h"

CSuitabilityView::CSuitabilityView() : CPlaceholderPage(6616, "System Suitability", QuanTabs, 4, FollowsPrevious) {}
