/*
 * Maps a detector type number to its intensity axis name; types without their own case share one
 * name.
 */
#include "preview/DeviceLabels.h"

DeviceLabelDefaults GetDeviceLabelDefaults(int deviceType)
{
    DeviceLabelDefaults d;
    switch (deviceType) {
    case 0:
        d.userLabel = QStringLiteral("Relative Abundance");
        break;
    case 3:
    case 4:
        d.userLabel = QStringLiteral("Absorbance (mAU)");
        break;
    default:
        d.userLabel = QStringLiteral("Intensity");
        break;
    }
    return d;
}
