#pragma once

#include "framework/Types.h"

#include <QSet>

// The symbols of the chemical elements with atomic numbers 1 to 103 ("H" to "Lr"), each an
// upper-case letter and at most one lower-case letter. Membership is exact: "Cl" is one, "CL",
// "cl" and " C" are not.
using ElementSymbolSet = QSet<CString>;

ElementSymbolSet MakeElementSymbolSet();
