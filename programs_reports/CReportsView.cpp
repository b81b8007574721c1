#include "programs_reports/CReportsView.h"

CReportsView::CReportsView() : CPlaceholderPage(6143, "Reports", NoTabs, 0, FollowsNone) {}
