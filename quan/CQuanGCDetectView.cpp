#include "quan/CQuanGCDetectView.h"

CQuanGCDetectView::CQuanGCDetectView() : CPlaceholderPage(6148, "GC Detection", QuanTabs, 1, FollowsBoth) {}
