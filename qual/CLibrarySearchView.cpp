/*
 * Sets up the library search tab as a placeholder page.
 */
#include "qual/CLibrarySearchView.h"

#include "resources/QualTemplates.h"

CLibrarySearchView::CLibrarySearchView()
    : CPlaceholderPage(IDD_LIBRARY_SEARCH, "Library Search Options", QualTabs, 2, FollowsBoth) {}
