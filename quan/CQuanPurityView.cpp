#include "quan/CQuanPurityView.h"

CQuanPurityView::CQuanPurityView() : CPlaceholderPage(6970, "Peak Purity", QuanTabs, 5, FollowsPrevious) {}
