#include "quan/CQuanCalibView.h"

CQuanCalibView::CQuanCalibView() : CPlaceholderPage(6150, "Calibration", QuanTabs, 2, FollowsBoth) {}
