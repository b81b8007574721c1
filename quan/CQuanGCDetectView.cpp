/*
 * Builds the GC detection tab page from its dialog template.
 */
#include "quan/CQuanGCDetectView.h"

#include "resources/DetectionTemplates.h"

CQuanGCDetectView::CQuanGCDetectView()
    : CPlaceholderPage(IDD_QUAN_GC_DETECTION, "GC Detection", QuanTabs, 1, FollowsBoth) {}
