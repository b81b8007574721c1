#pragma once

#include "framework/Types.h"
#include "qual/ElementSymbolSet.h"

class CConstraints;

// What the constraint grids show and the checks the constraints page runs before it commits.

// " > ", " < ", " = " for the conditions 0, 1, 2; empty for any other.
CString ConditionText(int condition);
// "<New>", "Normal", "Loss", "Rank", "Maxmass" for the types -1 to 3; "Normal" for any other.
CString IonTypeText(int type);

// The first failure of a check: the message shown, and the grid cell (from 1, as the control
// counts) that becomes active; no message when the check passed.
struct ConstraintFailure
{
    CString message;
    long row = 0;
    long col = 0;
    bool Failed() const { return !message.isEmpty(); }
};

// The element constraints against each other and against the elements-in-compound list (its
// symbols separated by blanks) with "All" or "Some" chosen. An entry "X < 0" is reported before
// anything else; then, row by row, a contradiction among the rows of the row's element and the
// row against the list; last, "Some" with every listed element set to zero.
CString CheckElementContradictions(const CConstraints& constraints, bool allChecked, bool someChecked);

// The text of the elements-in-compound edit: blanks dropped, split at separator (runs of it
// give no empty symbols), each symbol in the set. Valid: normalised holds each symbol followed
// by the separator. Invalid: message says which symbol.
bool ValidateElementList(const CString& text, const ElementSymbolSet& symbols, QChar separator,
                         CString* normalised, CString* message);

// The row checks of OK, in their order: a blank element (its Element cell), the m/z, From and To
// limits of the peak constraints of the shown kind (absolute or relative), the "<New>" types.
ConstraintFailure CheckBlankElements(const CConstraints& constraints);
ConstraintFailure CheckPeakLimits(const CConstraints& constraints, bool relative);
ConstraintFailure CheckPeakTypes(const CConstraints& constraints);
