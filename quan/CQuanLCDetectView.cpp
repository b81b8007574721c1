/*
 * Sets up the LC detection page with its template and tab.
 */
#include "quan/CQuanLCDetectView.h"

#include "resources/DetectionTemplates.h"

CQuanLCDetectView::CQuanLCDetectView()
    : CPlaceholderPage(IDD_QUAN_LC_DETECTION, "LC Detection", QuanTabs, 1, FollowsBoth) {}
