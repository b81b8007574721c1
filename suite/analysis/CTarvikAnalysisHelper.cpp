/*
 * Walks the method's component list once to collect pointers, then orders them by the ExpectedRT
 * in each record, without reordering the method itself.
 */
#include "suite/analysis/CTarvikAnalysisHelper.h"

#include "suite/methodmodel/CProcMethod.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::vector<CComponentIO*> CTarvikAnalysisHelper::ComponentTableByRT(const CProcMethod& method)
{
    std::vector<CComponentIO*> table;
    table.reserve(size_t(method.NumComponents()));
    POSITION pos = method.GetStartComponentPos();
    while (pos)
        table.push_back(method.GetNextComponent(pos));
    // A time that is no number sorts last, so that the order stays well defined.
    const auto key = [](const CComponentIO* c) {
        const double t = c->Record().ExpectedRT;
        return std::isnan(t) ? std::numeric_limits<double>::infinity() : t;
    };
    // Stability matters: components with equal times, and those whose time is NaN, stay in the
    // method's order.
    std::stable_sort(table.begin(), table.end(),
                     [&key](const CComponentIO* a, const CComponentIO* b) { return key(a) < key(b); });
    return table;
}
