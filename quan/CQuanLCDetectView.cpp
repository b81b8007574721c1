#include "quan/CQuanLCDetectView.h"

CQuanLCDetectView::CQuanLCDetectView() : CPlaceholderPage(6149, "LC Detection", QuanTabs, 1, FollowsBoth) {}
