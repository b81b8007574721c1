/*
 * Looks for constraints that contradict each other or lie outside their limits, and words the
 * failure for the user. The contradiction check returns its message, empty when all is well, while
 * the checks of single rows return a ConstraintFailure with the message and the grid cell, its row
 * counted from 1. Each check stops at the first failure, so the order of the tests decides which
 * message appears. The constraints themselves are not changed.
 */
#include "qual/ConstraintRules.h"

#include "framework/CStringTable.h"
#include "resources/LibraryTemplates.h"
#include "suite/methodmodel/CConstraints.h"

#include <algorithm>

namespace {
enum Condition { GREATER = 0, LESS = 1, EQUAL = 2 };

const char* const kWithinGrid = "There is a contradiction within the 'Individual element' grid.\n";
const char* const kAgainstList = "There is a contradiction between the 'Individual element' grid and the 'Elements in compound' group.\n";

// kind 1: among the grid's rows; kind 0: the grid against the list.
CString BuildContradictionMessage(const CString& element, const CString& detail, int kind)
{
    return QString::fromUtf8(kind == 1 ? kWithinGrid : kAgainstList) + "Element: '" + element + "'.\n" + detail;
}

// The detail of a contradiction among the rows of one element, empty when they agree.
CString RowsContradiction(const QList<const CIndividualConstraint*>& rows)
{
    // The starting values mean that no '>' or '<' row was seen. Only the tightest bounds are kept:
    // '> 3' and '> 5' leave 5 in greatest.
    int greatest = -1, least = 100;
    QList<int> equals;
    for (const CIndividualConstraint* c : rows) {
        if (c->Condition == GREATER)
            greatest = std::max(greatest, c->Value);
        else if (c->Condition == LESS)
            least = std::min(least, c->Value);
        else if (c->Condition == EQUAL)
            equals << c->Value;
    }
    // Without '=' rows the lambda never runs, so front() is not called on an empty list.
    if (std::any_of(equals.cbegin(), equals.cend(), [&](int v) { return v != equals.front(); }))
        return QStringLiteral("Contradiction: '=' and '='.");
    if (!equals.isEmpty()) {
        // Both bounds are strict, so a value equal to one already fails: '= 5' contradicts '< 5'
        // because 5 >= 5.
        if (equals.front() >= least)
            return QStringLiteral("Contradiction: '<' and '='.");
        if (equals.front() <= greatest)
            return QStringLiteral("Contradiction: '>' and '='.");
    }
    // '> 3' with '< 5' gives 2 and leaves 4; '> 3' with '< 4' gives 1 and fails.
    if (least - greatest < 2)   // no whole number lies between them
        return QStringLiteral("Contradiction: '<' and '>'.");
    return CString();
}

// The detail of row c against the list, empty when they agree.
CString ListContradiction(const CIndividualConstraint& c, const QStringList& listed, bool allChecked)
{
    const CString e = c.Element();
    // A listed element conflicts with the grid only under 'All', and only when its row demands
    // zero; in whole numbers '< 1' says the same as '= 0'.
    if (listed.contains(e)) {
        if (allChecked && c.Condition == LESS && c.Value == 1)
            return "Contradiction: '" + e + " < 1' in grid but listed in the edit field with 'All' selected.";
        if (allChecked && c.Condition == EQUAL && c.Value == 0)
            return "Contradiction: '" + e + " = 0' in grid but listed in the edit field with 'All' selected.";
        return CString();
    }
    // An unlisted element conflicts when its row needs at least one, as '> 0' or '= 2' do; '= 0'
    // and '<' rows allow it to be absent.
    if (c.Condition == GREATER || (c.Condition == EQUAL && c.Value > 0))
        return "Contradiction: '" + e + "' specified as present in the grid but not listed in the edit field.";
    return CString();
}

// One row that pins the element at zero is enough, whatever its other rows say.
bool IsSetToZero(const CConstraints& k, const CString& symbol)
{
    for (int i = 0; i < k.NumIndividualConstraints(); ++i) {
        const CIndividualConstraint* c = k.GetIndConstraint(i);
        if (c->Element() == symbol &&
            ((c->Condition == EQUAL && c->Value == 0) || (c->Condition == LESS && c->Value == 1)))
            return true;
    }
    return false;
}

ConstraintFailure Fail(const CString& message, long row, long col) { return {message, row, col}; }

CString FormatLimit(UINT id, const CString& first, int second)
{
    return AfxLoadString(id).replace(QLatin1String("%s"), first).replace(QLatin1String("%d"), QString::number(second));
}

CString FormatRange(int low, int high)
{
    CString text = AfxLoadString(IDS_MZ_OUT_OF_RANGE);
    // The first placeholder is replaced by position, so that the second call finds only the other
    // one; replacing by text at once would put low in both places.
    const int at = int(text.indexOf(QLatin1String("%d")));
    text.replace(at, 2, QString::number(low));
    return text.replace(QLatin1String("%d"), QString::number(high));
}

struct PeakLimits
{
    int mzLow, mzHigh, fromMax, toMax;
};

PeakLimits LimitsOf(const CIonConstraint& ion, int row, bool relative)
{
    // In relative mode the row decides and the type is ignored; otherwise the type decides. Here
    // row counts from 0, so only the first row gets the lower limits.
    if (relative)
        return row == 0 ? PeakLimits{1, 2000, 100, 100} : PeakLimits{1, 2000, 999, 1000};
    // Types other than Loss and Rank, unknown numbers included, get the general limits at the end.
    const CString type = IonTypeText(ion.Type);
    if (type == QLatin1String("Loss"))
        return {0, 64, 100, 100};
    if (type == QLatin1String("Rank"))
        return {1, 2000, 16, 16};
    return {1, 2000, 100, 100};
}
}

CString ConditionText(int condition)
{
    switch (condition) {
    case GREATER: return QStringLiteral(" > ");
    case LESS: return QStringLiteral(" < ");
    case EQUAL: return QStringLiteral(" = ");
    default: return CString();
    }
}

CString IonTypeText(int type)
{
    switch (type) {
    case -1: return QStringLiteral("<New>");
    case 1: return QStringLiteral("Loss");
    case 2: return QStringLiteral("Rank");
    case 3: return QStringLiteral("Maxmass");
    default: return QStringLiteral("Normal");
    }
}

CString CheckElementContradictions(const CConstraints& k, bool allChecked, bool someChecked)
{
    const int n = k.NumIndividualConstraints();
    const QStringList listed = k.ElementInCompound().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < n; ++i) {
        const CIndividualConstraint& row = *k.GetIndConstraint(i);
        QList<const CIndividualConstraint*> same;
        // The row is compared with the whole grid, itself included, so two entries in same mean a
        // second row for the element. The first pass already visits every row, so a '< 0' entry
        // anywhere is reported before any contradiction.
        for (int j = 0; j < n; ++j) {
            const CIndividualConstraint* other = k.GetIndConstraint(j);
            if (other->Condition == LESS && other->Value == 0 && !other->Element().isEmpty())
                return "The entry, '" + other->Element() + " < 0' in the 'Individual element' grid, is invalid";
            if (other->Element() == row.Element())
                same << other;
        }
        if (same.size() >= 2)
            if (const CString detail = RowsContradiction(same); !detail.isEmpty())
                return BuildContradictionMessage(row.Element(), detail, 1);
        if (!listed.isEmpty())
            if (const CString detail = ListContradiction(row, listed, allChecked); !detail.isEmpty())
                return BuildContradictionMessage(row.Element(), detail, 0);
    }
    // 'Some' needs at least one listed element that may be present: for the list 'C H', the rows
    // 'C = 0' and 'H < 1' fail together, but 'C = 0' alone passes. The test for an empty list is
    // needed because all_of is true for one.
    if (!listed.isEmpty() && someChecked &&
        std::all_of(listed.cbegin(), listed.cend(), [&](const CString& s) { return IsSetToZero(k, s); }))
        return QString::fromUtf8(kAgainstList) +
               "'Some' is selected but all the elements listed in the edit field have been set to zero in the grid";
    return CString();
}

// Blanks are removed before the split, so the separator must not be a blank. With a comma, 'C, H'
// is normalised to 'C,H,', closing separator included. Empty text is valid and gives an empty
// list, repeated symbols are kept, and both output pointers may be null. On failure normalised is
// left as it was.
bool ValidateElementList(const CString& text, const ElementSymbolSet& symbols, QChar separator, CString* normalised,
                         CString* message)
{
    CString compact = text;
    compact.remove(QLatin1Char(' '));
    CString list;
    for (const CString& symbol : compact.split(separator, Qt::SkipEmptyParts)) {
        if (!symbols.contains(symbol)) {
            if (message)
                *message = "The element '" + symbol + "' is invalid";
            return false;
        }
        list += symbol + separator;
    }
    if (normalised)
        *normalised = list;
    return true;
}

ConstraintFailure CheckBlankElements(const CConstraints& k)
{
    for (int i = 0; i < k.NumIndividualConstraints(); ++i)
        if (k.GetIndConstraint(i)->Element().isEmpty())
            return Fail(AfxLoadString(IDS_BLANK_ELEMENTS), i + 1, 1);
    return {};
}

// Each row is tested in column order, and From against To last: in a Normal row outside relative
// mode, From 60 and To 40 are both within 100 and fail only there, reported on From.
ConstraintFailure CheckPeakLimits(const CConstraints& k, bool relative)
{
    for (int i = 0; i < k.NumIonConstraints(); ++i) {
        const CIonConstraint& ion = *k.GetIonConstraint(i);
        const PeakLimits limits = LimitsOf(ion, i, relative);
        const long row = i + 1;
        if (ion.Mz < limits.mzLow || ion.Mz > limits.mzHigh)
            return Fail(FormatRange(limits.mzLow, limits.mzHigh), row, 2);
        if (ion.From > limits.fromMax)
            return Fail(FormatLimit(IDS_VALUE_ABOVE_LIMIT, QStringLiteral("From"), limits.fromMax), row, 3);
        if (ion.To > limits.toMax)
            return Fail(FormatLimit(IDS_VALUE_ABOVE_LIMIT, QStringLiteral("To"), limits.toMax), row, 4);
        if (ion.From > ion.To)
            return Fail(AfxLoadString(IDS_FROM_ABOVE_TO), row, 3);
    }
    return {};
}

// Only type -1 reads as '<New>', so this finds the first row whose type has not been chosen.
ConstraintFailure CheckPeakTypes(const CConstraints& k)
{
    for (int i = 0; i < k.NumIonConstraints(); ++i)
        if (IonTypeText(k.GetIonConstraint(i)->Type).compare(QLatin1String("<New>"), Qt::CaseInsensitive) == 0)
            return Fail(AfxLoadString(IDS_NEW_TYPE_INVALID), i + 1, 1);
    return {};
}
