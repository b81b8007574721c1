#pragma once

// The lowest and the highest mass (m/z) that mass fields and mass columns accept, and the mass a
// new mass entry starts with (the lowest). Values "MinMassLimit" and "MaxMassLimit" of the key
// "Korvane\Defaults", the user's settings first, then the machine's. Built in: 0 to 100000, a
// range that holds every mass an instrument of the suite measures, so that no real mass is
// refused. One limit may be set alone; the other then keeps its built-in value. A pair that
// does not make a range (a limit that is no finite number, a negative lowest limit, or a highest
// limit not above the lowest) gives the built-in pair as a whole.
//
// The getters read the settings at each call and never fail.
class CPostProcessingMassLimits
{
public:
    static constexpr double DefaultMinMassLimit = 0.0;
    static constexpr double DefaultMaxMassLimit = 100000.0;

    static double GetMinMassLimit();
    static double GetMaxMassLimit();

private:
    static void Limits(double& low, double& high);
};
