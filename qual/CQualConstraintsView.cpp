#include "qual/CQualConstraintsView.h"

CQualConstraintsView::CQualConstraintsView() : CPlaceholderPage(6591, "Library Search Constraints", QualTabs, 3, FollowsBoth) {}
