#include "quan/CQuanLevelsView.h"

CQuanLevelsView::CQuanLevelsView() : CPlaceholderPage(6592, "Levels", QuanTabs, 3, FollowsBoth) {}
