#pragma once

#include <vector>

class CComponentIO;
class CProcMethod;

// What the analysis engine offers the pages about a method without running it.
class CTarvikAnalysisHelper
{
public:
    // The method's components by expected retention time; equal times keep the method's order.
    // The pointers belong to the method and stay valid while its component list is unchanged.
    static std::vector<CComponentIO*> ComponentTableByRT(const CProcMethod& method);
};
