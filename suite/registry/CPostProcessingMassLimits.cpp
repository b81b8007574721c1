#include "suite/registry/CPostProcessingMassLimits.h"

#include "suite/registry/CKRegKey.h"

#include <cmath>
#include <limits>

namespace {
// True when the limit is set; a value that is no number reads as NaN, which no range takes.
bool configured(const char* name, double& value)
{
    const QString valueName = QString::fromLatin1(name);
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        CKRegKey key;
        if (key.Open(hive, QStringLiteral("Korvane\\Defaults")) && key.HasValue(valueName)) {
            if (!key.QueryDouble(valueName, value))
                value = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
    }
    return false;
}
}

void CPostProcessingMassLimits::Limits(double& low, double& high)
{
    low = DefaultMinMassLimit;
    high = DefaultMaxMassLimit;
    double l = low, h = high;
    const bool haveLow = configured("MinMassLimit", l);
    const bool haveHigh = configured("MaxMassLimit", h);
    if (!haveLow && !haveHigh)
        return;
    // One limit may be set alone: the other keeps its built-in value if the two make a range.
    if (std::isfinite(l) && std::isfinite(h) && l >= 0.0 && h > l) {
        low = l;
        high = h;
    }
}

double CPostProcessingMassLimits::GetMinMassLimit()
{
    double low = 0.0, high = 0.0;
    Limits(low, high);
    return low;
}

double CPostProcessingMassLimits::GetMaxMassLimit()
{
    double low = 0.0, high = 0.0;
    Limits(low, high);
    return high;
}
