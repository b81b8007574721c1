/*
 * Supplies default settings for peak detection, precision, mass tolerance and the labels and
 * scaling of each device type. Every getter opens the defaults key anew, asks the user's hive
 * before the machine's, and falls back to a built-in value, so callers get a result even without
 * any settings. Nothing is cached, so a changed setting shows at the next call.
 */
#include "suite/registry/KorvaneDefaults.h"

#include "suite/registry/CKRegKey.h"

#include <cmath>

namespace {
const char* const kKey = "Korvane\\Defaults";

// The user's value wins over the machine's; a value of the wrong type counts as missing.
bool configuredInt(const QString& name, int low, int high, int& out)
{
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        CKRegKey key;
        int value = 0;
        if (key.Open(hive, kKey) && key.QueryInt(name, value)) {
            // An out-of-range value ends the search instead of passing on to the machine's. With
            // MassPrecision 12 for the user and 4 for the machine, 12 exceeds 10 and the result is
            // the built-in 2.
            if (value < low || value > high)
                return false;
            out = value;
            return true;
        }
    }
    return false;
}

int intOr(const QString& name, int low, int high, int fallback)
{
    int value = fallback;
    return configuredInt(name, low, high, value) ? value : fallback;
}

int intOr(const char* name, int low, int high, int fallback) { return intOr(QString::fromLatin1(name), low, high, fallback); }

// The device number is appended directly: "ScalingForDevice" and 3 give "ScalingForDevice3".
QString forDevice(const char* name, int deviceType) { return QString::fromLatin1(name) + QString::number(deviceType); }
}

int GetKorvaneDefaultPeakDetectionTypeForDevice(int deviceType)
{
    // MS traces are best served by the MS detector's algorithm; the continuous signals of PDA
    // and the channels by the event-driven integrator.
    const int builtIn = deviceType == 0 ? 1 : 2;
    int value = builtIn;
    return configuredInt(QStringLiteral("PeakDetectionTypeForDevice%1").arg(deviceType), 0, 2, value) ? value
                                                                                                   : builtIn;
}

void GetKorvanePeakDetectionType(int& algorithm)
{
    // The fallback is itself a setting: a missing or out-of-range PeakDetectionType gives way to
    // PeakDetectionTypeForDevice0, and then to 1.
    algorithm = intOr("PeakDetectionType", 0, 2, GetKorvaneDefaultPeakDetectionTypeForDevice(0));
}

void GetKorvaneRetentionTimePrecision(int& decimals) { decimals = intOr("RetentionTimePrecision", 0, 10, 2); }

void GetKorvaneMassPrecision(int& decimals) { decimals = intOr("MassPrecision", 0, 10, 2); }

void GetKorvaneMassResolutionUnit(int& unit) { unit = intOr("MassResolutionUnit", 0, 2, 2); }

void GetKorvaneMassResolution(double& tolerance)
{
    tolerance = 0.5;
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        CKRegKey key;
        double value = 0.0;
        if (key.Open(hive, kKey) && key.QueryDouble("MassResolution", value)) {
            // A number that is zero, negative or not finite keeps 0.5 and still ends the search;
            // only a missing or unparsable value lets the machine's count.
            if (std::isfinite(value) && value > 0.0)
                tolerance = value;
            return;
        }
    }
}

int GetKorvaneDefaultIsLabelFromDetectorForDevice(int deviceType)
{
    return intOr(forDevice("IsLabelFromDetectorForDevice", deviceType), 0, 1, 1);
}

int GetKorvaneDefaultScalingForDevice(int deviceType) { return intOr(forDevice("ScalingForDevice", deviceType), 0, 1, 0); }

CString GetKorvaneDefaultUserLabelForDevice(int deviceType)
{
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        CKRegKey key;
        QString label;
        // Whatever text is stored is returned unchecked, even an empty one.
        if (key.Open(hive, kKey) && key.QueryString(forDevice("UserLabelForDevice", deviceType), label))
            return label;
    }
    // Device types without a case of their own, unknown ones included, get the general label.
    switch (deviceType) {
    case 0: return QStringLiteral("Relative Abundance");
    case 3:
    case 4: return QStringLiteral("Absorbance (mAU)");
    default: return QStringLiteral("Intensity");
    }
}
