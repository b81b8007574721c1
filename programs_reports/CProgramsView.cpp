#include "programs_reports/CProgramsView.h"

CProgramsView::CProgramsView() : CPlaceholderPage(6145, "Programs", NoTabs, 0, FollowsNone) {}
