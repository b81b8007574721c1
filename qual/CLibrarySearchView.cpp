#include "qual/CLibrarySearchView.h"

CLibrarySearchView::CLibrarySearchView() : CPlaceholderPage(6589, "Library Search Options", QualTabs, 2, FollowsBoth) {}
