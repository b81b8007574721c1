/*
 * Keeps the display options of two record types in the user's settings. A table for each record
 * type binds every stored value to a key, a name and a pointer into one given record, and the same
 * table drives both reading and writing. Loading and saving go key by key, so trouble with one key
 * does not touch the others. Values that are in neither table, such as the zoom ranges, are not
 * stored.
 */
#include "app/CDisplayOptionsStore.h"

#include "suite/registry/CKRegKey.h"

#include <functional>
#include <variant>
#include <vector>

namespace {
const char* const kRoot = "Mevrick\\Display Options\\";
const char* const kKeys[] = {"Labels", "Style", "Colors", "Normalization", "Axes"};

// One stored value of a record: its key, its name and where it lives in the record.
using FieldRef = std::variant<int*, DWORD*, double*, CString*>;
// The pointer in ref leads into the record the table was built for, so a Field must not outlive
// that record and cannot be used for a copy of it.
struct Field
{
    const char* key;
    CString name;
    FieldRef ref;
};

// The names are what is stored in the settings. A renamed or added value is missing from keys
// written earlier, and ReadKey then passes over that whole key until it is saved again: one new
// "Labels" value would leave all label options as the record had them.
std::vector<Field> ChroFields(ChroDisplayOptions& o)
{
    std::vector<Field> f = {
        {"Style", "Overlay", &o.overlay}, {"Style", "Elevation", &o.elevation}, {"Style", "Skew", &o.skew},
        {"Style", "Backdrop", &o.backdrop}, {"Colors", "BackColor", &o.backColor},
    };
    // Eight colors get numbered names: i = 3 binds "TraceColor3" to traceColor[3].
    for (int i = 0; i < 8; ++i)
        f.push_back({"Colors", QStringLiteral("TraceColor%1").arg(i), &o.traceColor[i]});
    const std::vector<Field> rest = {
        {"Labels", "Time", &o.labelTime}, {"Labels", "Scan", &o.labelScan}, {"Labels", "Base", &o.labelBase},
        {"Labels", "Area", &o.labelArea}, {"Labels", "SN", &o.labelSN}, {"Labels", "Height", &o.labelHeight},
        {"Labels", "Rotate", &o.labelRotate}, {"Labels", "Boxed", &o.labelBoxed}, {"Labels", "Offset", &o.labelOffset},
        {"Labels", "OffsetDigits", &o.labelOffsetDigits}, {"Labels", "Flags", &o.labelFlags},
        {"Labels", "Threshold", &o.labelThreshold}, {"Normalization", "Auto Zero", &o.autoZero},
        {"Normalization", "Normal Mode", &o.normalMode}, {"Style", "Style", &o.style},
        {"Axes", "XAxesName", &o.xAxesName}, {"Axes", "YAxesName", &o.yAxesName}, {"Axes", "XNamed", &o.xNamed},
        {"Axes", "YNamed", &o.yNamed}, {"Axes", "XOffset", &o.xOffset}, {"Axes", "YOffset", &o.yOffset},
        {"Axes", "Split", &o.split}, {"Axes", "Splits", &o.splits},
    };
    f.insert(f.end(), rest.begin(), rest.end());
    return f;
}

// Unlike the other table, this one stores "LabelDecimals". SaveSpecLabelDecimals writes the same
// name under the same key, so the two must change together.
std::vector<Field> SpecFields(SpecDisplayOptions& o)
{
    return {
        {"Style", "Overlay", &o.overlay}, {"Style", "Elevation", &o.elevation}, {"Style", "Skew", &o.skew},
        {"Style", "Backdrop", &o.backdrop}, {"Colors", "BackColor", &o.backColor}, {"Labels", "Mass", &o.labelMass},
        {"Labels", "LabelDecimals", &o.labelDecimals}, {"Labels", "Rotate", &o.labelRotate},
        {"Labels", "Boxed", &o.labelBoxed}, {"Labels", "Offset", &o.labelOffset},
        {"Labels", "OffsetDigits", &o.labelOffsetDigits}, {"Labels", "Flags", &o.labelFlags},
        {"Labels", "Threshold", &o.labelThreshold}, {"Style", "Style", &o.style},
        {"Colors", "ProfileColor", &o.profileColor}, {"Colors", "ZeroColor", &o.zeroColor},
        {"Colors", "HundredColor", &o.hundredColor}, {"Colors", "RegularColor", &o.regularColor},
        {"Colors", "SaturatedColor", &o.saturatedColor}, {"Normalization", "Auto Zero", &o.autoZero},
        {"Normalization", "Normal Mode", &o.normalMode}, {"Normalization", "Scale All Same", &o.scaleAllSame},
        {"Axes", "XAxesName", &o.xAxesName}, {"Axes", "YAxesName", &o.yAxesName}, {"Axes", "ZAxesName", &o.zAxesName},
        {"Axes", "XNamed", &o.xNamed}, {"Axes", "YNamed", &o.yNamed}, {"Axes", "ZNamed", &o.zNamed},
        {"Axes", "XOffset", &o.xOffset}, {"Axes", "YOffset", &o.yOffset}, {"Axes", "Split", &o.split},
        {"Axes", "Splits", &o.splits},
    };
}

// "Spec" and "Labels" give "Mevrick\Display Options\Spec\Labels".
CString KeyPath(const char* kind, const char* key) { return kRoot + CString(kind) + "\\" + key; }

bool ReadField(const CKRegKey& k, const Field& f)
{
    // The choice is made at compile time because each call takes a pointer of its own type. A type
    // added to FieldRef needs a branch here and in WriteField, or it falls through to the text
    // branch.
    return std::visit(
        [&](auto* p) -> bool {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, int>) return k.QueryInt(f.name, *p);
            else if constexpr (std::is_same_v<T, DWORD>) return k.QueryDWORD(f.name, *p);
            else if constexpr (std::is_same_v<T, double>) return k.QueryDouble(f.name, *p);
            else return k.QueryString(f.name, *p);
        },
        f.ref);
}

void WriteField(CKRegKey& k, const Field& f)
{
    std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, int>) k.SetInt(f.name, *p);
            else if constexpr (std::is_same_v<T, DWORD>) k.SetDWORD(f.name, *p);
            else if constexpr (std::is_same_v<T, double>) k.SetDouble(f.name, *p);
            else k.SetString(f.name, *p);
        },
        f.ref);
}

// Creates the key if needed and writes only the fields that belong to it. A key that cannot be
// opened is skipped without a message. The record and its table share the type Record, so a table
// for the other kind does not compile.
template <class Record>
void WriteKey(const char* kind, const char* key, Record& record, std::vector<Field> (*fields)(Record&))
{
    CKRegKey k;
    if (!k.Open(HKEY_CURRENT_USER, KeyPath(kind, key), true))
        return;
    // The keys are compared by content, since equal literals in the tables and in kKeys need not
    // have the same address.
    for (const Field& f : fields(record))
        if (qstrcmp(f.key, key) == 0)
            WriteField(k, f);
}

// Reads one key into a copy and takes the copy only when every value of the key was there.
template <class Record>
void ReadKey(const char* kind, const char* key, Record& record, std::vector<Field> (*fields)(Record&))
{
    CKRegKey k;
    if (!k.Open(HKEY_CURRENT_USER, KeyPath(kind, key), false)) {
        WriteKey(kind, key, record, fields);
        return;
    }
    Record copy = record;
    // The table is built on the copy, so values read before a missing one never reach the caller's
    // record.
    for (const Field& f : fields(copy))
        if (qstrcmp(f.key, key) == 0 && !ReadField(k, f))
            return;
    record = copy;
}
}

// Looks only for the keys, not for the values in them; a key that lacks a value is dealt with in
// ReadKey.
bool CDisplayOptionsStore::AllKeysExist()
{
    for (const char* kind : {"Chro", "Spec"})
        for (const char* key : kKeys)
            if (!CKRegKey::Exists(HKEY_CURRENT_USER, KeyPath(kind, key)))
                return false;
    return true;
}

void CDisplayOptionsStore::Load(ChroDisplayOptions& chro, SpecDisplayOptions& spec)
{
    for (const char* key : kKeys)
        ReadKey("Chro", key, chro, ChroFields);
    for (const char* key : kKeys)
        ReadKey("Spec", key, spec, SpecFields);
}

void CDisplayOptionsStore::Save(const ChroDisplayOptions& chro, const SpecDisplayOptions& spec)
{
    // The tables need pointers to changeable values, so the constant records are copied first.
    ChroDisplayOptions c = chro;
    SpecDisplayOptions s = spec;
    for (const char* key : kKeys)
        WriteKey("Chro", key, c, ChroFields);
    for (const char* key : kKeys)
        WriteKey("Spec", key, s, SpecFields);
}

void CDisplayOptionsStore::SaveSpecLabelDecimals(int decimals)
{
    // The key is not created here: one that held only this value would count as existing but could
    // not be read whole.
    CKRegKey k;
    if (k.Open(HKEY_CURRENT_USER, KeyPath("Spec", "Labels"), false))
        k.SetInt("LabelDecimals", decimals);
}
