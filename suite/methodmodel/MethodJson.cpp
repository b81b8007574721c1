/*
 * Converts the method model to JSON and back. Each write overload emits one object, and the
 * matching read overload sets up a Reader on the caller's error text, fills the object in place
 * and returns whether nothing failed. The Reader keeps the first failure only; reading may go on
 * after it with zeros and empty texts, so an object is valid only when read returned true. Records
 * are stored field by field under their names, while pairs, levels, events and ions are arrays
 * whose element order the writing and reading functions must share.
 */
#include "suite/methodmodel/MethodJson.h"

#include <QSet>

#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CHeader.h"
#include "suite/methodmodel/COptions.h"
#include "suite/methodmodel/CPeak.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CSeqRow.h"

#include <cmath>
#include <limits>
#include <vector>

using methodmodel::json::Type;
using Writer = MethodJson::Writer;
using Value = MethodJson::Value;

// ---- writing ---------------------------------------------------------------------------------

namespace {

// The record's own field list supplies the names and their order, so a field added there is
// written without a change here. readRecord then requires it too, since a missing member is a
// failure.
template <class Record>
void writeRecord(Writer& out, const Record& record)
{
    out.key("record");
    out.beginObject();
    record.forEachField([&](const char* name, const auto& value) { out.member(name, value); });
    out.endObject();
}

// Also used for the peaks of a reference spectrum, as [mass, intensity]; a range from 50 to 650
// becomes [50, 650]. The elements carry no names, so their order is their meaning.
void writePair(Writer& out, double low, double high)
{
    out.beginArray();
    out.value(low);
    out.value(high);
    out.endArray();
}

void writeRanges(Writer& out, const char* key, const QList<CMassRange>& ranges)
{
    out.key(key);
    out.beginArray();
    for (const CMassRange& r : ranges)
        writePair(out, r.Low, r.High);
    out.endArray();
}

// Each level is an array of name, base amount and tolerance. readLevels insists on exactly three
// elements in this order, so an added value has to go into both functions.
void writeLevels(Writer& out, const char* key, const QList<CLevel>& levels)
{
    out.key(key);
    out.beginArray();
    for (const CLevel& level : levels) {
        out.beginArray();
        out.value(level.LevelName());
        out.value(level.BaseAmount());
        out.value(level.Tolerance());
        out.endArray();
    }
    out.endArray();
}

void writeFilter(Writer& out, const CFilter& filter)
{
    out.key("scanFilter");
    out.beginObject();
    out.member("text", filter.FilterText());
    out.member("massPrecision", filter.FilterMassPrecision());
    out.endObject();
}

// An event is five values without names, in the order readEvents takes them. Swapping two of the
// numbers on one side only would go unnoticed when reading, as the types still fit.
void writeEvents(Writer& out, const CTirrelEventList& events)
{
    out.key("events");
    out.beginArray();
    for (const CTirrelEvent& e : events.Events()) {
        out.beginArray();
        out.value(e.OpCode);
        out.value(e.Timed);
        out.value(e.Time);
        out.value(e.Value);
        out.value(e.Value2);
        out.endArray();
    }
    out.endArray();
}

// The time is converted to UTC, so 14:30 at two hours ahead of UTC is written as 12:30 with a Z,
// and the file means the same moment in any time zone. An invalid date becomes an empty text,
// which readDate turns back into an invalid date.
QString dateText(const QDateTime& when)
{
    return when.isValid() ? when.toUTC().toString(Qt::ISODateWithMs) : QString();
}

}

// ---- reading ---------------------------------------------------------------------------------

// Reads members strictly and remembers the first failure with the path of the member.
class MethodJson::Reader
{
public:
    // Holds a reference to the caller's text, which must outlive the reader. It is cleared first,
    // so no message of an earlier read remains after a success.
    explicit Reader(CString& error) : m_error(error) { m_error.clear(); }

    bool ok() const { return m_failed == false; }

    // Only the first failure is kept, because later ones are often its consequences. The open
    // scopes form the path: a missing name in the third component gives "components[2].name:
    // missing", and a failure with no scope open is reported at "(top)".
    void fail(const QString& what)
    {
        if (m_failed)
            return;
        m_failed = true;
        QStringList path;
        for (const Segment& s : m_path)
            path << (s.index >= 0 ? QStringLiteral("%1[%2]").arg(QLatin1String(s.key)).arg(s.index) : QLatin1String(s.key));
        m_error = (path.isEmpty() ? QStringLiteral("(top)") : path.join(QLatin1Char('.'))) + QStringLiteral(": ") + what;
    }

    // Adds a segment to the path of the members read inside its lifetime.
    class Scope
    {
    public:
        // Pushing here and popping in the destructor keeps the path right on early returns as
        // well. A scope must not outlive its reader, and the key is kept as a pointer, so its text
        // has to last as long as the scope; string literals do.
        Scope(Reader& reader, const char* key, int index = -1) : m_reader(reader) { m_reader.m_path.push_back({key, index}); }
        ~Scope() { m_reader.m_path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Reader& m_reader;
    };

    // Every lookup by name goes through here, so no member is optional. The failure is recorded
    // here and an invalid value returned; the converting functions stay silent on an invalid value
    // and give zero or an empty text, so that the missing member is reported once.
    Value member(const Value& json, const char* key)
    {
        if (!json.isObject()) {
            fail(QStringLiteral("not an object"));
            return {};
        }
        const Value value = json.member(key);
        if (!value) {
            Scope scope(*this, key);
            fail(QStringLiteral("missing"));
        }
        return value;
    }

    // JSON has one number type, so whole values are recognised by comparing with their truncation:
    // 3.0 gives 3, 3.5 fails. The range is tested before the cast, because converting a double
    // outside the range of int is undefined; 2147483648 therefore fails instead of wrapping.
    int toInt(const Value& value, const char* key, int minimum = std::numeric_limits<int>::min(),
              int maximum = std::numeric_limits<int>::max())
    {
        const double d = value.number();
        if (!value.isNumber() || d != std::trunc(d) || d < minimum || d > maximum) {
            if (value) {
                Scope scope(*this, key);
                fail(QStringLiteral("not an integer in [%1, %2]").arg(minimum).arg(maximum));
            }
            return 0;
        }
        return int(d);
    }

    // JSON numbers cannot express NaN or the infinities, so these are taken as texts, and so is
    // negative zero. The spelling must match exactly: "nan" or a number in quotes such as "1.5" is
    // a failure.
    double toDouble(const Value& value, const char* key)
    {
        if (value.isNumber())
            return value.number();
        if (value.isString()) {
            const std::string_view text = value.utf8();
            if (text == "NaN")
                return std::numeric_limits<double>::quiet_NaN();
            if (text == "Infinity")
                return std::numeric_limits<double>::infinity();
            if (text == "-Infinity")
                return -std::numeric_limits<double>::infinity();
            if (text == "-0")
                return -0.0;
        }
        if (value) {
            Scope scope(*this, key);
            fail(QStringLiteral("not a number"));
        }
        return 0.0;
    }

    // Nothing is converted to text: a number where a text belongs is a failure, not its digits.
    QString toString(const Value& value, const char* key)
    {
        if (!value.isString()) {
            if (value) {
                Scope scope(*this, key);
                fail(QStringLiteral("not a text"));
            }
            return QString();
        }
        return value.string();
    }

    // The short forms below join lookup and conversion. They can be chained without testing ok()
    // in between, since an invalid value passes through quietly.
    int intOf(const Value& json, const char* key) { return toInt(member(json, key), key); }
    int intOf(const Value& json, const char* key, int minimum, int maximum)
    {
        return toInt(member(json, key), key, minimum, maximum);
    }
    double doubleOf(const Value& json, const char* key) { return toDouble(member(json, key), key); }
    QString stringOf(const Value& json, const char* key) { return toString(member(json, key), key); }

    Value objectOf(const Value& json, const char* key)
    {
        const Value value = member(json, key);
        if (value && !value.isObject()) {
            Scope scope(*this, key);
            fail(QStringLiteral("not an object"));
            return {};
        }
        return value;
    }

    // Gives back an invalid value when the member has another type, so callers handle a missing
    // and a wrong member alike.
    Value arrayOf(const Value& json, const char* key)
    {
        const Value value = member(json, key);
        if (value && !value.isArray()) {
            Scope scope(*this, key);
            fail(QStringLiteral("not a list"));
            return {};
        }
        return value;
    }

    // Calls each(element) for every element of the list member `key`; stops at the first failure.
    template <class Each>
    void forEach(const Value& json, const char* key, Each each)
    {
        const Value array = arrayOf(json, key);
        int i = 0;
        // ok() covers the whole reader, not just this list: after a failure anywhere earlier no
        // element is visited, and a failure inside each() ends the loop before the next one. The
        // index goes into the path, so trouble in the third element is reported under key[2].
        for (Value v = array.first(); v && ok(); v = v.next(), ++i) {
            Scope scope(*this, key, i);
            each(v);
        }
    }

    // A [low, high] pair.
    void pair(const Value& value, double& low, double& high)
    {
        // The size is tested first, so the second element surely exists below. When the test
        // fails, low and high keep the values the caller gave them.
        if (!value.isArray() || value.size() != 2) {
            fail(QStringLiteral("not a pair of numbers"));
            return;
        }
        low = toDouble(value.first(), "low");
        high = toDouble(value.first().next(), "high");
    }

    // The first element of a list of exactly `count` elements (invalid, after a failure, when
    // the value is no such list); the others follow with next().
    Value tuple(const Value& value, int count, const char* what)
    {
        // The exact count is demanded, so a longer list is refused as well as a shorter one.
        // `what` only names the expected values in the message.
        if (!value.isArray() || value.size() != count) {
            fail(QStringLiteral("not a list of %1 values (%2)").arg(count).arg(QLatin1String(what)));
            return {};
        }
        return value.first();
    }

private:
    struct Segment
    {
        // Not a copy, see Scope.
        const char* key;
        // Negative for a plain member; from 0 on it is the position in a list and is shown in
        // brackets.
        int index;
    };

    CString& m_error;
    // Never reset, so one reader serves one read call. Success is decided by this flag and not by
    // the error text.
    bool m_failed = false;
    // The open scopes, outermost first.
    std::vector<Segment> m_path;
};

namespace {

using Reader = MethodJson::Reader;

// The overloads let readRecord pick the conversion by the type of the field. A record field of a
// type other than int or double does not compile until it gets an overload here.
void readField(Reader& reader, const Value& json, const char* name, int& value) { value = reader.intOf(json, name); }
void readField(Reader& reader, const Value& json, const char* name, double& value) { value = reader.doubleOf(json, name); }

template <class Record>
void readRecord(Reader& reader, const Value& parent, Record& record)
{
    Reader::Scope scope(reader, "record");
    const Value json = reader.objectOf(parent, "record");
    // A failure in any earlier member ends it here too, leaving the record as it was.
    if (!reader.ok())
        return;
    // Fields are looked up by name, so their order in the file does not matter, and members the
    // record does not know are ignored. A field that fails is set to 0, while the ones after it
    // are still read.
    record.forEachField([&](const char* name, auto& value) { readField(reader, json, name, value); });
}

// A bad pair is still appended before the loop stops, so the list means something only while
// reader.ok() holds.
QList<CMassRange> readRanges(Reader& reader, const Value& json, const char* key)
{
    QList<CMassRange> ranges;
    reader.forEach(json, key, [&](const Value& v) {
        CMassRange r;
        reader.pair(v, r.Low, r.High);
        ranges.append(r);
    });
    return ranges;
}

// For a single pair instead of a list; when the member is missing, the default range is returned.
CMassRange readRange(Reader& reader, const Value& json, const char* key)
{
    CMassRange r;
    const Value value = reader.member(json, key);
    if (value) {
        Reader::Scope scope(reader, key);
        reader.pair(value, r.Low, r.High);
    }
    return r;
}

QList<CLevel> readLevels(Reader& reader, const Value& json, const char* key)
{
    QList<CLevel> levels;
    reader.forEach(json, key, [&](const Value& v) {
        Value e = reader.tuple(v, 3, "name, amount, tolerance");
        // Without this return a level made of empty values would be appended after a wrong element
        // count.
        if (!reader.ok())
            return;
        const QString name = reader.toString(e, "name");
        // The assignment inside the argument moves e from the name to the amount, so e.next() in
        // the following statement is the tolerance. Each value is reached from the one before it;
        // leaving out one step would read the same value twice.
        const double amount = reader.toDouble(e = e.next(), "amount");
        levels.append(CLevel(name, amount, reader.toDouble(e.next(), "tolerance")));
    });
    return levels;
}

CFilter readFilter(Reader& reader, const Value& json)
{
    Reader::Scope scope(reader, "scanFilter");
    const Value o = reader.objectOf(json, "scanFilter");
    if (!reader.ok())
        return CFilter();
    // Read in a statement of its own, because the order in which function arguments are evaluated
    // is unspecified and the first failure decides the message.
    const QString text = reader.stringOf(o, "text");
    return CFilter(text, reader.intOf(o, "massPrecision"));
}

CTirrelEventList readEvents(Reader& reader, const Value& json)
{
    CTirrelEventList events;
    reader.forEach(json, "events", [&](const Value& v) {
        Value x = reader.tuple(v, 5, "op code, timed, time, value, value 2");
        if (!reader.ok())
            return;
        CTirrelEvent e;
        // x steps through the five values in the order writeEvents wrote them; the last one needs
        // no assignment, as nothing follows it.
        e.OpCode = reader.toInt(x, "opCode");
        e.Timed = reader.toInt(x = x.next(), "timed");
        e.Time = reader.toDouble(x = x.next(), "time");
        e.Value = reader.toDouble(x = x.next(), "value");
        e.Value2 = reader.toDouble(x.next(), "value2");
        events.Add(e);
    });
    return events;
}

// An empty text is a valid entry and means that no date was set. Any other text has to parse as an
// ISO date and time, otherwise the read fails with the member's name in the path.
QDateTime readDate(Reader& reader, const Value& json, const char* key)
{
    const QString text = reader.stringOf(json, key);
    if (text.isEmpty())
        return QDateTime();
    const QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) {
        Reader::Scope scope(reader, key);
        reader.fail(QStringLiteral("not a date and time"));
    }
    return when;
}

}

// ---- header ----------------------------------------------------------------------------------

void MethodJson::write(Writer& out, const CHeader& h)
{
    // Names and nesting written here are the file format: readHeader asks for the same names and
    // fails on a missing one, so both have to change together. The same holds for each write and
    // read pair below.
    out.beginObject();
    out.member("fileType", h.FileType());
    out.member("formatVersion", h.FormatVersion());
    out.member("description", h.ReadDesc());
    out.member("whoCreatedLogon", h.WhoCreatedLogon());
    out.member("whoCreatedId", h.WhoCreatedId());
    out.member("whoChangedLogon", h.WhoChangedLogon());
    out.member("whoChangedId", h.WhoChangedId());
    out.member("created", dateText(h.CreationDate()));
    out.member("changed", dateText(h.DateTimeStamp()));
    out.member("counter1", int(h.Counter1()));
    out.member("counter2", int(h.Counter2()));
    out.endObject();
}

void MethodJson::readHeader(Reader& reader, const Value& json, CHeader& h)
{
    // No test of ok() between the members: after a failure the rest is still read, and the failed
    // member itself is stored as 0 or empty.
    h.FileType(reader.intOf(json, "fileType"));
    h.FormatVersion(reader.intOf(json, "formatVersion"));
    h.WriteDesc(reader.stringOf(json, "description"));
    h.WhoCreatedLogon(reader.stringOf(json, "whoCreatedLogon"));
    h.WhoCreatedId(reader.stringOf(json, "whoCreatedId"));
    h.WhoChangedLogon(reader.stringOf(json, "whoChangedLogon"));
    h.WhoChangedId(reader.stringOf(json, "whoChangedId"));
    h.CreationDate(readDate(reader, json, "created"));
    h.DateTimeStamp(readDate(reader, json, "changed"));
    // The range is checked before narrowing to 16 bits; without it 65536 would silently become 0
    // and -1 would become 65535.
    h.Counter1(quint16(reader.intOf(json, "counter1", 0, 0xFFFF)));
    h.Counter2(quint16(reader.intOf(json, "counter2", 0, 0xFFFF)));
}

// Checks the form only. Any whole number passes as file type or format version here; checkHeader
// judges them afterwards.
bool MethodJson::read(const Value& json, CHeader& header, CString& error)
{
    Reader reader(error);
    readHeader(reader, json, header);
    return reader.ok();
}

// ---- component -------------------------------------------------------------------------------

void MethodJson::write(Writer& out, const CComponentIO& c)
{
    // The reader finds members by name, so their order may change without harm, unlike the order
    // inside the unnamed arrays.
    out.beginObject();
    out.member("name", c.m_name);
    out.member("keys", c.m_keys);
    out.member("rtReference", c.m_rtReference);
    out.member("istdReference", c.m_istdReference);
    out.member("istdUnits", c.m_istdUnits);
    out.member("calibrationUnits", c.m_calibrationUnits);
    out.member("reportUnits", c.m_reportUnits);
    writeRecord(out, c.m_record);
    writeFilter(out, c.m_filter);
    writeRanges(out, "massRanges", c.m_ranges1);
    writeRanges(out, "massRanges2", c.m_ranges2);
    out.key("waveRange");
    writePair(out, c.m_waveRange.Low, c.m_waveRange.High);
    writeLevels(out, "calibrationLevels", c.m_calLevels);
    writeLevels(out, "qcLevels", c.m_qcLevels);
    writeLevels(out, "surrogateLevels", c.m_surrogateLevels);
    out.key("referenceSpectrum");
    out.beginArray();
    for (const CMIPair& p : c.m_miPairs)
        writePair(out, p.Mass, p.Intensity);
    out.endArray();
    out.key("qualifierIons");
    out.beginArray();
    for (const CIonRatioTest& ion : c.m_ions) {
        out.beginArray();
        out.value(ion.Mass);
        // Written although it is called reserved, so that a loaded value survives saving and the
        // array keeps its four elements.
        out.value(ion.Reserved);
        out.value(ion.TargetRatio);
        out.value(ion.Window);
        out.endArray();
    }
    out.endArray();
    writeEvents(out, c.m_events);
    out.endObject();
}

// Fills a component in place. Lists are replaced and not extended, so a component that already
// held data keeps none of its old entries.
void MethodJson::readComponent(Reader& reader, const Value& json, CComponentIO& c)
{
    c.m_name = reader.stringOf(json, "name");
    c.m_keys = reader.stringOf(json, "keys");
    c.m_rtReference = reader.stringOf(json, "rtReference");
    c.m_istdReference = reader.stringOf(json, "istdReference");
    c.m_istdUnits = reader.stringOf(json, "istdUnits");
    c.m_calibrationUnits = reader.stringOf(json, "calibrationUnits");
    c.m_reportUnits = reader.stringOf(json, "reportUnits");
    readRecord(reader, json, c.m_record);
    c.m_filter = readFilter(reader, json);
    c.m_ranges1 = readRanges(reader, json, "massRanges");
    c.m_ranges2 = readRanges(reader, json, "massRanges2");
    c.m_waveRange = readRange(reader, json, "waveRange");
    c.m_calLevels = readLevels(reader, json, "calibrationLevels");
    c.m_qcLevels = readLevels(reader, json, "qcLevels");
    c.m_surrogateLevels = readLevels(reader, json, "surrogateLevels");
    // Needed because the loop below appends; the lists read above are assigned whole and need no
    // clearing.
    c.m_miPairs.clear();
    reader.forEach(json, "referenceSpectrum", [&](const Value& v) {
        CMIPair p;
        reader.pair(v, p.Mass, p.Intensity);
        c.m_miPairs.append(p);
    });
    c.m_ions.clear();
    reader.forEach(json, "qualifierIons", [&](const Value& v) {
        // The text names the four values for the message only; their order must match the array
        // written for each ion.
        Value x = reader.tuple(v, 4, "m/z, reserved, target ratio, window");
        if (!reader.ok())
            return;
        CIonRatioTest ion;
        ion.Mass = reader.toDouble(x, "mz");
        ion.Reserved = reader.toDouble(x = x.next(), "reserved");
        ion.TargetRatio = reader.toDouble(x = x.next(), "targetRatio");
        ion.Window = reader.toDouble(x.next(), "window");
        c.m_ions.append(ion);
    });
    c.m_events = readEvents(reader, json);
}

bool MethodJson::read(const Value& json, CComponentIO& component, CString& error)
{
    Reader reader(error);
    readComponent(reader, json, component);
    return reader.ok();
}

// ---- options and qualitative settings -------------------------------------------------------

void MethodJson::write(Writer& out, const COptions& o)
{
    // Levels are unnamed arrays, but base amounts are written as objects with named members, so
    // readOptions finds their values by name and not by position.
    out.beginObject();
    writeRecord(out, o.m_record);
    writeLevels(out, "dilutionLevels", o.m_levels);
    out.key("baseAmounts");
    out.beginArray();
    for (const CDilBaseAmount& a : o.m_baseAmounts) {
        out.beginObject();
        out.member("componentName", a.ComponentName());
        out.member("amount", a.Amount());
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

void MethodJson::readOptions(Reader& reader, const Value& json, COptions& o)
{
    readRecord(reader, json, o.m_record);
    o.m_levels = readLevels(reader, json, "dilutionLevels");
    o.m_baseAmounts.clear();
    reader.forEach(json, "baseAmounts", [&](const Value& a) {
        // Kept in a local so that the name is read before the amount; inside one argument list the
        // order would be unspecified, and with it which failure is reported.
        const QString name = reader.stringOf(a, "componentName");
        o.m_baseAmounts.append(CDilBaseAmount(name, reader.doubleOf(a, "amount")));
    });
}

bool MethodJson::read(const Value& json, COptions& options, CString& error)
{
    Reader reader(error);
    readOptions(reader, json, options);
    return reader.ok();
}

void MethodJson::write(Writer& out, const CPeakDetection& p)
{
    out.beginObject();
    writeRecord(out, p.m_record);
    writeFilter(out, p.m_filter);
    writeRanges(out, "massRanges", p.m_ranges1);
    writeRanges(out, "massRanges2", p.m_ranges2);
    writeEvents(out, p.m_events);
    out.endObject();
}

// Filter, ranges and events have the same form and member names as in a component and go through
// the same helpers, so a change to a helper changes both formats.
void MethodJson::readPeakDetection(Reader& reader, const Value& json, CPeakDetection& p)
{
    readRecord(reader, json, p.m_record);
    p.m_filter = readFilter(reader, json);
    p.m_ranges1 = readRanges(reader, json, "massRanges");
    p.m_ranges2 = readRanges(reader, json, "massRanges2");
    p.m_events = readEvents(reader, json);
}

bool MethodJson::read(const Value& json, CPeakDetection& peakDetection, CString& error)
{
    Reader reader(error);
    readPeakDetection(reader, json, peakDetection);
    return reader.ok();
}

// ---- peaks and sample rows ------------------------------------------------------------------

void MethodJson::write(Writer& out, const CPeak& peak)
{
    // A peak has nothing beside its record, yet the record stays nested in an object, because
    // readRecord looks for a "record" member.
    out.beginObject();
    writeRecord(out, peak.Record());
    out.endObject();
}

bool MethodJson::read(const Value& json, CPeak& peak, CString& error)
{
    Reader reader(error);
    readRecord(reader, json, peak.Record());
    return reader.ok();
}

void MethodJson::write(Writer& out, const CSeqRow& row)
{
    // A row has no record: these four named members are all that is stored of it.
    out.beginObject();
    out.member("rawFile", row.RawFile());
    out.member("sampleName", row.SampleName());
    out.member("sampleId", row.SampleId());
    out.member("sampleType", row.SampleType());
    out.endObject();
}

bool MethodJson::read(const Value& json, CSeqRow& row, CString& error)
{
    Reader reader(error);
    // The setters are called even after a failure, then with an empty text or 0, so the row is to
    // be used only when the result is true.
    row.RawFile(reader.stringOf(json, "rawFile"));
    row.SampleName(reader.stringOf(json, "sampleName"));
    row.SampleId(reader.stringOf(json, "sampleId"));
    row.SampleType(reader.intOf(json, "sampleType"));
    return reader.ok();
}

// ---- the whole method -------------------------------------------------------------------------

void MethodJson::write(Writer& out, const CProcMethod& m)
{
    // Sections come first and components last. Every section is written, also when its lists are
    // empty, because readMethod treats an absent one as a failure.
    out.beginObject();
    out.member("rawFileName", m.m_rawFileName);

    out.key("options");
    write(out, m.m_options);
    out.key("qualPeakDetection");
    write(out, m.m_peakDetection);

    // The wave range is fetched through an accessor that fills two variables, and is stored beside
    // the record, not in it.
    double waveLow = 0.0, waveHigh = 0.0;
    m.m_peakPurity.GetWaveRange(waveLow, waveHigh);
    out.key("peakPurity");
    out.beginObject();
    writeRecord(out, m.m_peakPurity.Record());
    out.key("waveRange");
    writePair(out, waveLow, waveHigh);
    out.endObject();

    out.key("spectrumEnhancement");
    out.beginObject();
    writeRecord(out, m.m_specEnhance.Record());
    out.endObject();

    const CLibrarySearchOptions& search = m.m_librarySearch;
    // A copy, because the method is const here and only the written count is to be set. With three
    // libraries listed, 3 is written whatever the record holds, so the comparison in readMethod
    // succeeds when the file is loaded.
    LibrarySearchRecord searchRecord = search.m_record;
    searchRecord.SearchListCount = int(search.m_searchList.size());   // the list is what counts
    out.key("librarySearch");
    out.beginObject();
    writeRecord(out, searchRecord);
    out.member("userLibrary", search.m_userLibrary);
    out.key("searchList");
    out.beginArray();
    for (const QString& library : search.m_searchList)
        out.value(library);
    out.endArray();
    out.endObject();

    const CConstraints& k = m.m_constraints;
    out.key("constraints");
    out.beginObject();
    writeRecord(out, k.m_record);
    out.member("fragmentName", k.m_fragment);
    out.member("elementsInCompound", k.m_elements);
    out.key("elementConstraints");
    out.beginArray();
    // Constraints are objects with named members, unlike the positional ions and events of a
    // component.
    for (const CIndividualConstraint& e : k.m_individual) {
        out.beginObject();
        out.member("element", e.Element());
        out.member("condition", e.Condition);
        out.member("value", e.Value);
        out.endObject();
    }
    out.endArray();
    out.key("ionConstraints");
    out.beginArray();
    for (const CIonConstraint& i : k.m_ions) {
        out.beginObject();
        out.member("type", i.Type);
        out.member("mz", i.Mz);
        out.member("from", i.From);
        out.member("to", i.To);
        out.endObject();
    }
    out.endArray();
    out.endObject();

    out.key("programs");
    out.beginArray();
    for (const CProgram& p : m.m_programs) {
        out.beginObject();
        out.member("programName", p.ProgramName());
        out.member("parameters", p.Parameters());
        writeRecord(out, p.Record());
        out.endObject();
    }
    out.endArray();
    out.key("reports");
    out.beginArray();
    for (const CReport& r : m.m_reports) {
        out.beginObject();
        out.member("name", r.Name());
        writeRecord(out, r.Record());
        out.endObject();
    }
    out.endArray();
    out.key("summaryReports");
    out.beginArray();
    for (const CSummaryReport& r : m.m_summaryReports) {
        out.beginObject();
        out.member("name", r.Name());
        writeRecord(out, r.Record());
        out.endObject();
    }
    out.endArray();

    out.key("components");
    out.beginArray();
    // The list holds pointers to components, so none of them may be null when the method is
    // written.
    for (const auto& c : m.m_components)
        write(out, *c);
    out.endArray();
    out.endObject();
}

// Fills the method in place, section by section. Each block limits its Scope, so that the path is
// back at the top before the next section starts. After a failure the remaining sections keep
// their previous contents, while the lists further down are still cleared; a method whose read
// failed is therefore a mixture and must not be used.
void MethodJson::readMethod(Reader& reader, const Value& json, CProcMethod& m)
{
    m.m_rawFileName = reader.stringOf(json, "rawFileName");
    {
        Reader::Scope scope(reader, "options");
        const Value o = reader.objectOf(json, "options");
        // Skips the section after any failure so far, also one from an earlier section.
        if (reader.ok())
            readOptions(reader, o, m.m_options);
    }
    {
        Reader::Scope scope(reader, "qualPeakDetection");
        const Value o = reader.objectOf(json, "qualPeakDetection");
        if (reader.ok())
            readPeakDetection(reader, o, m.m_peakDetection);
    }
    {
        Reader::Scope scope(reader, "peakPurity");
        const Value o = reader.objectOf(json, "peakPurity");
        if (reader.ok()) {
            readRecord(reader, o, m.m_peakPurity.Record());
            const CMassRange wave = readRange(reader, o, "waveRange");
            // Goes through the setter, as the writer goes through GetWaveRange; the record is read
            // first, so the range is set on top of it.
            m.m_peakPurity.SetWaveRange(wave.Low, wave.High);
        }
    }
    {
        Reader::Scope scope(reader, "spectrumEnhancement");
        const Value o = reader.objectOf(json, "spectrumEnhancement");
        if (reader.ok())
            readRecord(reader, o, m.m_specEnhance.Record());
    }
    {
        Reader::Scope scope(reader, "librarySearch");
        const Value o = reader.objectOf(json, "librarySearch");
        CLibrarySearchOptions& search = m.m_librarySearch;
        if (reader.ok()) {
            readRecord(reader, o, search.m_record);
            search.m_userLibrary = reader.stringOf(o, "userLibrary");
            search.m_searchList.clear();
            // "entry" completes the path for an element without a name: a number as second library
            // gives "librarySearch.searchList[1].entry: not a text".
            reader.forEach(o, "searchList", [&](const Value& v) { search.m_searchList.append(reader.toString(v, "entry")); });
            // Compared only after a complete read, since a list cut short by a failure has no
            // meaningful length. A count of 2 with three libraries is refused even though each
            // part is valid by itself.
            if (reader.ok() && search.m_record.SearchListCount != search.m_searchList.size())
                reader.fail(QStringLiteral("SearchListCount %1 but %2 libraries listed")
                                .arg(search.m_record.SearchListCount)
                                .arg(search.m_searchList.size()));
        }
    }
    {
        Reader::Scope scope(reader, "constraints");
        const Value o = reader.objectOf(json, "constraints");
        CConstraints& k = m.m_constraints;
        if (reader.ok()) {
            readRecord(reader, o, k.m_record);
            k.m_fragment = reader.stringOf(o, "fragmentName");
            k.m_elements = reader.stringOf(o, "elementsInCompound");
            k.m_individual.clear();
            reader.forEach(o, "elementConstraints", [&](const Value& e) {
                // The length is tested on the text as read, before the item takes it, so an
                // overlong symbol fails the whole read.
                const QString symbol = reader.stringOf(e, "element");
                if (symbol.size() > CIndividualConstraint::MaxSymbolLength)
                    reader.fail(QStringLiteral("element symbol longer than %1").arg(CIndividualConstraint::MaxSymbolLength));
                CIndividualConstraint item;
                item.Element(symbol);
                item.Condition = reader.intOf(e, "condition");
                item.Value = reader.intOf(e, "value");
                k.m_individual.append(item);
            });
            // Cleared like the list above, so constraints from the file replace those already in
            // the method instead of joining them.
            k.m_ions.clear();
            reader.forEach(o, "ionConstraints", [&](const Value& e) {
                CIonConstraint item;
                item.Type = reader.intOf(e, "type");
                item.Mz = reader.intOf(e, "mz");
                item.From = reader.intOf(e, "from");
                item.To = reader.intOf(e, "to");
                k.m_ions.append(item);
            });
        }
    }
    // Outside the blocks above, so it happens even after a failure; the loop then adds nothing and
    // the list stays empty.
    m.m_programs.clear();
    reader.forEach(json, "programs", [&](const Value& o) {
        // A new object for each element, so no value of one program can carry over into the next.
        CProgram p;
        p.ProgramName(reader.stringOf(o, "programName"));
        p.Parameters(reader.stringOf(o, "parameters"));
        readRecord(reader, o, p.Record());
        m.m_programs.append(p);
    });
    m.m_reports.clear();
    reader.forEach(json, "reports", [&](const Value& o) {
        CReport r;
        r.Name(reader.stringOf(o, "name"));
        // Read inside the scope of the list element, so a bad field of the second report is
        // reported under "reports[1].record".
        readRecord(reader, o, r.Record());
        m.m_reports.append(r);
    });
    m.m_summaryReports.clear();
    reader.forEach(json, "summaryReports", [&](const Value& o) {
        CSummaryReport r;
        r.Name(reader.stringOf(o, "name"));
        readRecord(reader, o, r.Record());
        m.m_summaryReports.append(r);
    });

    m.m_components.clear();
    // Names seen so far. They are compared exactly, so two names that differ only in upper and
    // lower case count as different.
    QSet<QString> names;
    reader.forEach(json, "components", [&](const Value& o) {
        // Built apart from the method and handed over at the end, so a component whose own members
        // fail to read is destroyed here and never enters the list.
        auto component = std::make_unique<CComponentIO>();
        readComponent(reader, o, *component);
        if (!reader.ok())
            return;
        // Names must be present and unique within a method. With the names A, B, A the third
        // component fails as "components[2]: component name A given twice"; the loop then stops,
        // so components after it are not looked at.
        const QString name = component->ComponentName();
        if (name.isEmpty())
            reader.fail(QStringLiteral("component without a name"));
        else if (names.contains(name))
            reader.fail(QStringLiteral("component name %1 given twice").arg(name));
        names.insert(name);
        // Ownership passes to the method; `component` is null afterwards, which is why the name
        // was taken before.
        m.m_components.push_back(std::move(component));
    });
}

bool MethodJson::read(const Value& json, CProcMethod& method, CString& error)
{
    // One reader serves the whole method, so a failure deep inside a component carries its full
    // path and stops the reading of all later lists.
    Reader reader(error);
    readMethod(reader, json, method);
    return reader.ok();
}
