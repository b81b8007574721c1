/*
 * Turns enumeration values into display texts. Where the values run from 0, the value is the
 * position in a text list, so the order of each list is part of its meaning and a new text belongs
 * at the end. Trace types have gaps in their numbering and go through a switch instead.
 */
#include "suite/methodmodel/Translate.h"

#include <QStringList>

namespace {

// The range check covers negative values too, such as the -1 that stands for no entry in the trace
// lists.
CString pick(const QStringList& texts, int index)
{
    return index >= 0 && index < texts.size() ? texts.at(index) : CString();
}

}

CString TranslateComponentTypeToString(int componentType)
{
    // 3 is not a component type.
    return pick({"Target Compound", "ISTD", "Undefined", QString(), "Surrogate"}, componentType);
}

// These positions must stay in step with the device type values; swapping two texts would mislabel
// both detectors.
CString TranslateDeviceTypeToString(int deviceType)
{
    return pick({"MS", "Analog", "A/D Card", "PDA", "Channel"}, deviceType);
}

CString TranslateTraceTypeToString(int traceType)
{
    // Every text is distinct: pages compare combo texts with them.
    switch (traceType) {
    // Numbered detectors derive their suffix from the type: 13 gives "Analog 3", 33 gives "Channel
    // C" and 42 gives "A/D Card Ch. 2".
    case 0: return QStringLiteral("Mass Range");
    case 1: return QStringLiteral("TIC");
    case 2: return QStringLiteral("Base Peak");
    case 3: return QStringLiteral("Neutral Fragment");
    case 11: case 12: case 13: case 14:
        return QStringLiteral("Analog %1").arg(traceType - 10);
    case 21: return QStringLiteral("Wavelength Range");
    case 22: return QStringLiteral("Total Scan");
    case 23: return QStringLiteral("Spectrum Maximum");
    case 31: case 32: case 33: case 34:
        return QStringLiteral("Channel %1").arg(QChar(u'A' + (traceType - 31)));
    case 41: case 42: case 43: case 44:
        return QStringLiteral("A/D Card Ch. %1").arg(traceType - 40);
    default: return CString();
    }
}

CString TranslateOriginIndexToString(int originIndex)
{
    return pick({"Ignore", "Force", "Include"}, originIndex);
}

CString TranslateWeightingIndexToString(int weightingIndex)
{
    return pick({"Equal", "1/X", "1/X^2", "1/Y", "1/Y^2", "1/s^2"}, weightingIndex);
}

CString TranslateResponseIndexToString(int responseIndex)
{
    return pick({"Area", "Height"}, responseIndex);
}

CString PeakDetectionString(int algorithm)
{
    return pick({"Halvard", "Ondrel", "Merrow"}, algorithm);
}

CString IdentificationTypeString(int identificationType)
{
    return pick({"Spectrum", "Highest peak", "Nearest RT"}, identificationType);
}
