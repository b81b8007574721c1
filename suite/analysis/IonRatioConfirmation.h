#pragma once

// Ion ratio confirmation of an identified MS peak: each qualifier ion's response, taken over the
// identified peak on the qualifier ion's own trace, must stand in the expected ratio to the
// quantitation ion's response and peak with it.
//
// A qualifier's ratio is 100 x its response / the quantitation ion's response (%). It passes when
// its peak was found, its apex lies within QualifierIonCoelution minutes of the quantitation ion's
// apex, and its ratio lies within the window around its target ratio: IRCWindowMode 0 (relative)
// allows the target ratio plus or minus WindowPercent % of itself, 1 (absolute) plus or minus
// WindowPercent percentage points. The peak is confirmed when every qualifier passes (a
// component without qualifiers is confirmed).

#include <string>
#include <vector>

// One qualifier ion of the component (m/z, target ratio %, window %).
struct QualifierIon
{
    double Mass = 0.0;
    double TargetRatio = 0.0;
    double WindowPercent = 0.0;
};

// What the qualifier ion's trace gave over the identified peak.
struct QualifierMeasurement
{
    bool Found = false;
    double Response = 0.0;
    double ApexTime = 0.0;
};

struct IonRatioResult
{
    bool Confirmed = false;
    std::vector<double> Ratios;      // % per qualifier (0 when not found)
    std::vector<char> IonPassed;     // per qualifier
    std::string Error;

    bool Ok() const { return Error.empty(); }
};

class IonRatioConfirmation
{
public:
    static IonRatioResult Confirm(double quanResponse, double quanApexTime, const std::vector<QualifierIon>& ions,
                                  const std::vector<QualifierMeasurement>& measured, int IRCWindowMode,
                                  double QualifierIonCoelution);
};
