#include "suite/methodmodel/MethodJson.h"

#include <QJsonArray>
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

namespace {

// ---- writing ---------------------------------------------------------------------------------

QJsonValue toJson(int value) { return QJsonValue(value); }

QJsonValue toJson(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0.0 && std::signbit(value))
        return QStringLiteral("-0");
    return QJsonValue(value);
}

template <class Record>
QJsonObject writeRecord(const Record& record)
{
    QJsonObject json;
    record.forEachField([&](const char* name, const auto& value) { json.insert(QLatin1String(name), toJson(value)); });
    return json;
}

QJsonArray writeRange(double low, double high) { return QJsonArray {toJson(low), toJson(high)}; }

QJsonArray writeRanges(const QList<CMassRange>& ranges)
{
    QJsonArray json;
    for (const CMassRange& r : ranges)
        json.append(writeRange(r.Low, r.High));
    return json;
}

QJsonArray writeLevels(const QList<CLevel>& levels)
{
    QJsonArray json;
    for (const CLevel& level : levels)
        json.append(QJsonObject {{"name", level.LevelName()},
                                 {"amount", toJson(level.BaseAmount())},
                                 {"tolerance", toJson(level.Tolerance())}});
    return json;
}

QJsonObject writeFilter(const CFilter& filter)
{
    return {{"text", filter.FilterText()}, {"massPrecision", filter.FilterMassPrecision()}};
}

QJsonArray writeEvents(const CTirrelEventList& events)
{
    QJsonArray json;
    for (const CTirrelEvent& e : events.Events())
        json.append(QJsonObject {{"opCode", e.OpCode}, {"timed", e.Timed}, {"time", toJson(e.Time)},
                                 {"value", toJson(e.Value)}, {"value2", toJson(e.Value2)}});
    return json;
}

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
    explicit Reader(CString& error) : m_error(error) { m_error.clear(); }

    bool ok() const { return m_error.isEmpty(); }

    void fail(const QString& what)
    {
        if (ok())
            m_error = (m_path.isEmpty() ? QStringLiteral("(top)") : m_path.join(QLatin1Char('.'))) + QStringLiteral(": ") + what;
    }

    // Adds a segment to the path of the members read inside its lifetime.
    class Scope
    {
    public:
        Scope(Reader& reader, const QString& segment) : m_reader(reader) { m_reader.m_path.append(segment); }
        ~Scope() { m_reader.m_path.removeLast(); }
    private:
        Reader& m_reader;
    };

    QJsonValue member(const QJsonObject& json, const char* key)
    {
        const QJsonValue value = json.value(QLatin1String(key));
        if (value.isUndefined()) {
            Scope scope(*this, QLatin1String(key));
            fail(QStringLiteral("missing"));
        }
        return value;
    }

    int toInt(const QJsonValue& value, const char* key, int minimum = std::numeric_limits<int>::min(),
              int maximum = std::numeric_limits<int>::max())
    {
        const double d = value.toDouble();
        if (!value.isDouble() || d != std::trunc(d) || d < minimum || d > maximum) {
            Scope scope(*this, QLatin1String(key));
            fail(QStringLiteral("not an integer in [%1, %2]").arg(minimum).arg(maximum));
            return 0;
        }
        return int(d);
    }

    double toDouble(const QJsonValue& value, const char* key)
    {
        if (value.isDouble())
            return value.toDouble();
        if (value.isString()) {
            const QString text = value.toString();
            if (text == QLatin1String("NaN"))
                return std::numeric_limits<double>::quiet_NaN();
            if (text == QLatin1String("Infinity"))
                return std::numeric_limits<double>::infinity();
            if (text == QLatin1String("-Infinity"))
                return -std::numeric_limits<double>::infinity();
            if (text == QLatin1String("-0"))
                return -0.0;
        }
        Scope scope(*this, QLatin1String(key));
        fail(QStringLiteral("not a number"));
        return 0.0;
    }

    QString toString(const QJsonValue& value, const char* key)
    {
        if (!value.isString()) {
            Scope scope(*this, QLatin1String(key));
            fail(QStringLiteral("not a text"));
        }
        return value.toString();
    }

    int intOf(const QJsonObject& json, const char* key) { return toInt(member(json, key), key); }
    int intOf(const QJsonObject& json, const char* key, int minimum, int maximum)
    {
        return toInt(member(json, key), key, minimum, maximum);
    }
    double doubleOf(const QJsonObject& json, const char* key) { return toDouble(member(json, key), key); }
    QString stringOf(const QJsonObject& json, const char* key) { return toString(member(json, key), key); }

    QJsonObject objectOf(const QJsonObject& json, const char* key)
    {
        const QJsonValue value = member(json, key);
        if (!value.isObject()) {
            Scope scope(*this, QLatin1String(key));
            fail(QStringLiteral("not an object"));
        }
        return value.toObject();
    }

    QJsonArray arrayOf(const QJsonObject& json, const char* key)
    {
        const QJsonValue value = member(json, key);
        if (!value.isArray()) {
            Scope scope(*this, QLatin1String(key));
            fail(QStringLiteral("not a list"));
        }
        return value.toArray();
    }

    QJsonObject elementObject(const QJsonValue& value)
    {
        if (!value.isObject())
            fail(QStringLiteral("not an object"));
        return value.toObject();
    }

    // A [low, high] pair.
    void pair(const QJsonValue& value, double& low, double& high)
    {
        const QJsonArray array = value.toArray();
        if (!value.isArray() || array.size() != 2) {
            fail(QStringLiteral("not a pair of numbers"));
            return;
        }
        low = toDouble(array.at(0), "0");
        high = toDouble(array.at(1), "1");
    }

private:
    CString& m_error;
    QStringList m_path;
};


namespace {

using Reader = MethodJson::Reader;

void readField(Reader& reader, const QJsonObject& json, const char* name, int& value)
{
    value = reader.intOf(json, name);
}

void readField(Reader& reader, const QJsonObject& json, const char* name, double& value)
{
    value = reader.doubleOf(json, name);
}

template <class Record>
void readRecord(Reader& reader, const QJsonObject& parent, Record& record)
{
    Reader::Scope scope(reader, QStringLiteral("record"));
    const QJsonObject json = reader.objectOf(parent, "record");
    if (!reader.ok())
        return;
    record.forEachField([&](const char* name, auto& value) { readField(reader, json, name, value); });
}

// Calls `each(element)` for every element of the list member `key`, with the element's index in
// the error path; stops at the first failure.
template <class Each>
void readList(Reader& reader, const QJsonObject& json, const char* key, Each each)
{
    const QJsonArray array = reader.arrayOf(json, key);
    for (qsizetype i = 0; i < array.size() && reader.ok(); ++i) {
        Reader::Scope scope(reader, QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i));
        each(array.at(i));
    }
}

QList<CMassRange> readRanges(Reader& reader, const QJsonObject& json, const char* key)
{
    QList<CMassRange> ranges;
    readList(reader, json, key, [&](const QJsonValue& v) {
        CMassRange r;
        reader.pair(v, r.Low, r.High);
        ranges.append(r);
    });
    return ranges;
}

CMassRange readRange(Reader& reader, const QJsonObject& json, const char* key)
{
    Reader::Scope scope(reader, QLatin1String(key));
    CMassRange r;
    reader.pair(reader.member(json, key), r.Low, r.High);
    return r;
}

QList<CLevel> readLevels(Reader& reader, const QJsonObject& json, const char* key)
{
    QList<CLevel> levels;
    readList(reader, json, key, [&](const QJsonValue& v) {
        const QJsonObject o = reader.elementObject(v);
        if (!reader.ok())
            return;
        levels.append(CLevel(reader.stringOf(o, "name"), reader.doubleOf(o, "amount"), reader.doubleOf(o, "tolerance")));
    });
    return levels;
}

CFilter readFilter(Reader& reader, const QJsonObject& json)
{
    Reader::Scope scope(reader, QStringLiteral("scanFilter"));
    const QJsonObject o = reader.objectOf(json, "scanFilter");
    if (!reader.ok())
        return CFilter();
    return CFilter(reader.stringOf(o, "text"), reader.intOf(o, "massPrecision"));
}

CTirrelEventList readEvents(Reader& reader, const QJsonObject& json)
{
    CTirrelEventList events;
    readList(reader, json, "events", [&](const QJsonValue& v) {
        const QJsonObject o = reader.elementObject(v);
        if (!reader.ok())
            return;
        CTirrelEvent e;
        e.OpCode = reader.intOf(o, "opCode");
        e.Timed = reader.intOf(o, "timed");
        e.Time = reader.doubleOf(o, "time");
        e.Value = reader.doubleOf(o, "value");
        e.Value2 = reader.doubleOf(o, "value2");
        events.Add(e);
    });
    return events;
}

QDateTime readDate(Reader& reader, const QJsonObject& json, const char* key)
{
    const QString text = reader.stringOf(json, key);
    if (text.isEmpty())
        return QDateTime();
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) {
        Reader::Scope scope(reader, QLatin1String(key));
        reader.fail(QStringLiteral("not a date and time"));
    }
    return when;
}

}

// ---- header ----------------------------------------------------------------------------------

QJsonObject MethodJson::write(const CHeader& h)
{
    return {{"fileType", h.FileType()},
            {"formatVersion", h.FormatVersion()},
            {"description", h.ReadDesc()},
            {"whoCreatedLogon", h.WhoCreatedLogon()},
            {"whoCreatedId", h.WhoCreatedId()},
            {"whoChangedLogon", h.WhoChangedLogon()},
            {"whoChangedId", h.WhoChangedId()},
            {"created", dateText(h.CreationDate())},
            {"changed", dateText(h.DateTimeStamp())},
            {"counter1", int(h.Counter1())},
            {"counter2", int(h.Counter2())}};
}

bool MethodJson::read(const QJsonObject& json, CHeader& h, CString& error)
{
    Reader reader(error);
    h.FileType(reader.intOf(json, "fileType"));
    h.FormatVersion(reader.intOf(json, "formatVersion"));
    h.WriteDesc(reader.stringOf(json, "description"));
    h.WhoCreatedLogon(reader.stringOf(json, "whoCreatedLogon"));
    h.WhoCreatedId(reader.stringOf(json, "whoCreatedId"));
    h.WhoChangedLogon(reader.stringOf(json, "whoChangedLogon"));
    h.WhoChangedId(reader.stringOf(json, "whoChangedId"));
    h.CreationDate(readDate(reader, json, "created"));
    h.DateTimeStamp(readDate(reader, json, "changed"));
    h.Counter1(quint16(reader.intOf(json, "counter1", 0, 0xFFFF)));
    h.Counter2(quint16(reader.intOf(json, "counter2", 0, 0xFFFF)));
    return reader.ok();
}

// ---- component -------------------------------------------------------------------------------

QJsonObject MethodJson::write(const CComponentIO& c)
{
    QJsonArray pairs;
    for (const CMIPair& p : c.m_miPairs)
        pairs.append(writeRange(p.Mass, p.Intensity));
    QJsonArray ions;
    for (const CIonRatioTest& ion : c.m_ions)
        ions.append(QJsonObject {{"mz", toJson(ion.Mass)}, {"reserved", toJson(ion.Reserved)},
                                 {"targetRatio", toJson(ion.TargetRatio)}, {"window", toJson(ion.Window)}});
    return {{"name", c.m_name},
            {"keys", c.m_keys},
            {"rtReference", c.m_rtReference},
            {"istdReference", c.m_istdReference},
            {"istdUnits", c.m_istdUnits},
            {"calibrationUnits", c.m_calibrationUnits},
            {"reportUnits", c.m_reportUnits},
            {"record", writeRecord(c.m_record)},
            {"scanFilter", writeFilter(c.m_filter)},
            {"massRanges", writeRanges(c.m_ranges1)},
            {"massRanges2", writeRanges(c.m_ranges2)},
            {"waveRange", writeRange(c.m_waveRange.Low, c.m_waveRange.High)},
            {"calibrationLevels", writeLevels(c.m_calLevels)},
            {"qcLevels", writeLevels(c.m_qcLevels)},
            {"surrogateLevels", writeLevels(c.m_surrogateLevels)},
            {"referenceSpectrum", pairs},
            {"qualifierIons", ions},
            {"events", writeEvents(c.m_events)}};
}

void MethodJson::readComponent(Reader& reader, const QJsonObject& json, CComponentIO& c)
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
    c.m_miPairs.clear();
    readList(reader, json, "referenceSpectrum", [&](const QJsonValue& v) {
        CMIPair p;
        reader.pair(v, p.Mass, p.Intensity);
        c.m_miPairs.append(p);
    });
    c.m_ions.clear();
    readList(reader, json, "qualifierIons", [&](const QJsonValue& v) {
        const QJsonObject o = reader.elementObject(v);
        if (!reader.ok())
            return;
        CIonRatioTest ion;
        ion.Mass = reader.doubleOf(o, "mz");
        ion.Reserved = reader.doubleOf(o, "reserved");
        ion.TargetRatio = reader.doubleOf(o, "targetRatio");
        ion.Window = reader.doubleOf(o, "window");
        c.m_ions.append(ion);
    });
    c.m_events = readEvents(reader, json);
}

bool MethodJson::read(const QJsonObject& json, CComponentIO& component, CString& error)
{
    Reader reader(error);
    readComponent(reader, json, component);
    return reader.ok();
}

// ---- options and qualitative settings -------------------------------------------------------

QJsonObject MethodJson::write(const COptions& o)
{
    QJsonArray amounts;
    for (const CDilBaseAmount& a : o.m_baseAmounts)
        amounts.append(QJsonObject {{"componentName", a.ComponentName()}, {"amount", toJson(a.Amount())}});
    return {{"record", writeRecord(o.m_record)}, {"dilutionLevels", writeLevels(o.m_levels)}, {"baseAmounts", amounts}};
}

void MethodJson::readOptions(Reader& reader, const QJsonObject& json, COptions& o)
{
    readRecord(reader, json, o.m_record);
    o.m_levels = readLevels(reader, json, "dilutionLevels");
    o.m_baseAmounts.clear();
    readList(reader, json, "baseAmounts", [&](const QJsonValue& v) {
        const QJsonObject a = reader.elementObject(v);
        if (reader.ok())
            o.m_baseAmounts.append(CDilBaseAmount(reader.stringOf(a, "componentName"), reader.doubleOf(a, "amount")));
    });
}

bool MethodJson::read(const QJsonObject& json, COptions& options, CString& error)
{
    Reader reader(error);
    readOptions(reader, json, options);
    return reader.ok();
}

QJsonObject MethodJson::write(const CPeakDetection& p)
{
    return {{"record", writeRecord(p.m_record)},
            {"scanFilter", writeFilter(p.m_filter)},
            {"massRanges", writeRanges(p.m_ranges1)},
            {"massRanges2", writeRanges(p.m_ranges2)},
            {"events", writeEvents(p.m_events)}};
}

void MethodJson::readPeakDetection(Reader& reader, const QJsonObject& json, CPeakDetection& p)
{
    readRecord(reader, json, p.m_record);
    p.m_filter = readFilter(reader, json);
    p.m_ranges1 = readRanges(reader, json, "massRanges");
    p.m_ranges2 = readRanges(reader, json, "massRanges2");
    p.m_events = readEvents(reader, json);
}

bool MethodJson::read(const QJsonObject& json, CPeakDetection& peakDetection, CString& error)
{
    Reader reader(error);
    readPeakDetection(reader, json, peakDetection);
    return reader.ok();
}

// ---- peaks and sample rows ------------------------------------------------------------------

QJsonObject MethodJson::write(const CPeak& peak) { return {{"record", writeRecord(peak.Record())}}; }

bool MethodJson::read(const QJsonObject& json, CPeak& peak, CString& error)
{
    Reader reader(error);
    readRecord(reader, json, peak.Record());
    return reader.ok();
}

QJsonObject MethodJson::write(const CSeqRow& row)
{
    return {{"rawFile", row.RawFile()}, {"sampleName", row.SampleName()}, {"sampleId", row.SampleId()},
            {"sampleType", row.SampleType()}};
}

bool MethodJson::read(const QJsonObject& json, CSeqRow& row, CString& error)
{
    Reader reader(error);
    row.RawFile(reader.stringOf(json, "rawFile"));
    row.SampleName(reader.stringOf(json, "sampleName"));
    row.SampleId(reader.stringOf(json, "sampleId"));
    row.SampleType(reader.intOf(json, "sampleType"));
    return reader.ok();
}

// ---- the whole method -------------------------------------------------------------------------

QJsonObject MethodJson::write(const CProcMethod& m)
{
    QJsonArray components;
    for (const auto& c : m.m_components)
        components.append(write(*c));

    const CPeakPurity& purity = m.m_peakPurity;
    double waveLow = 0.0, waveHigh = 0.0;
    purity.GetWaveRange(waveLow, waveHigh);

    const CLibrarySearchOptions& search = m.m_librarySearch;
    LibrarySearchRecord searchRecord = search.m_record;
    searchRecord.SearchListCount = int(search.m_searchList.size());   // the list is what counts

    const CConstraints& k = m.m_constraints;
    QJsonArray elements;
    for (const CIndividualConstraint& e : k.m_individual)
        elements.append(QJsonObject {{"element", e.Element()}, {"condition", e.Condition}, {"value", e.Value}});
    QJsonArray ionConstraints;
    for (const CIonConstraint& i : k.m_ions)
        ionConstraints.append(QJsonObject {{"type", i.Type}, {"mz", i.Mz}, {"from", i.From}, {"to", i.To}});

    QJsonArray programs;
    for (const CProgram& p : m.m_programs)
        programs.append(QJsonObject {{"programName", p.ProgramName()}, {"parameters", p.Parameters()},
                                     {"record", writeRecord(p.Record())}});
    QJsonArray reports;
    for (const CReport& r : m.m_reports)
        reports.append(QJsonObject {{"name", r.Name()}, {"record", writeRecord(r.Record())}});
    QJsonArray summaryReports;
    for (const CSummaryReport& r : m.m_summaryReports)
        summaryReports.append(QJsonObject {{"name", r.Name()}, {"record", writeRecord(r.Record())}});

    return {{"rawFileName", m.m_rawFileName},
            {"options", write(m.m_options)},
            {"qualPeakDetection", write(m.m_peakDetection)},
            {"peakPurity", QJsonObject {{"record", writeRecord(purity.Record())}, {"waveRange", writeRange(waveLow, waveHigh)}}},
            {"spectrumEnhancement", QJsonObject {{"record", writeRecord(m.m_specEnhance.Record())}}},
            {"librarySearch", QJsonObject {{"record", writeRecord(searchRecord)},
                                           {"userLibrary", search.m_userLibrary},
                                           {"searchList", QJsonArray::fromStringList(search.m_searchList)}}},
            {"constraints", QJsonObject {{"record", writeRecord(k.m_record)},
                                         {"fragmentName", k.m_fragment},
                                         {"elementsInCompound", k.m_elements},
                                         {"elementConstraints", elements},
                                         {"ionConstraints", ionConstraints}}},
            {"programs", programs},
            {"reports", reports},
            {"summaryReports", summaryReports},
            {"components", components}};
}

bool MethodJson::read(const QJsonObject& json, CProcMethod& m, CString& error)
{
    Reader reader(error);
    m.m_rawFileName = reader.stringOf(json, "rawFileName");
    {
        Reader::Scope scope(reader, QStringLiteral("options"));
        readOptions(reader, reader.objectOf(json, "options"), m.m_options);
    }
    {
        Reader::Scope scope(reader, QStringLiteral("qualPeakDetection"));
        readPeakDetection(reader, reader.objectOf(json, "qualPeakDetection"), m.m_peakDetection);
    }
    {
        Reader::Scope scope(reader, QStringLiteral("peakPurity"));
        const QJsonObject o = reader.objectOf(json, "peakPurity");
        readRecord(reader, o, m.m_peakPurity.Record());
        const CMassRange wave = readRange(reader, o, "waveRange");
        m.m_peakPurity.SetWaveRange(wave.Low, wave.High);
    }
    {
        Reader::Scope scope(reader, QStringLiteral("spectrumEnhancement"));
        readRecord(reader, reader.objectOf(json, "spectrumEnhancement"), m.m_specEnhance.Record());
    }
    {
        Reader::Scope scope(reader, QStringLiteral("librarySearch"));
        const QJsonObject o = reader.objectOf(json, "librarySearch");
        CLibrarySearchOptions& search = m.m_librarySearch;
        readRecord(reader, o, search.m_record);
        search.m_userLibrary = reader.stringOf(o, "userLibrary");
        search.m_searchList.clear();
        readList(reader, o, "searchList", [&](const QJsonValue& v) { search.m_searchList.append(reader.toString(v, "entry")); });
        if (reader.ok() && search.m_record.SearchListCount != search.m_searchList.size())
            reader.fail(QStringLiteral("SearchListCount %1 but %2 libraries listed")
                            .arg(search.m_record.SearchListCount).arg(search.m_searchList.size()));
    }
    {
        Reader::Scope scope(reader, QStringLiteral("constraints"));
        const QJsonObject o = reader.objectOf(json, "constraints");
        CConstraints& k = m.m_constraints;
        readRecord(reader, o, k.m_record);
        k.m_fragment = reader.stringOf(o, "fragmentName");
        k.m_elements = reader.stringOf(o, "elementsInCompound");
        k.m_individual.clear();
        readList(reader, o, "elementConstraints", [&](const QJsonValue& v) {
            const QJsonObject e = reader.elementObject(v);
            if (!reader.ok())
                return;
            const QString symbol = reader.stringOf(e, "element");
            if (symbol.size() > CIndividualConstraint::MaxSymbolLength)
                reader.fail(QStringLiteral("element symbol longer than %1").arg(CIndividualConstraint::MaxSymbolLength));
            CIndividualConstraint item;
            item.Element(symbol);
            item.Condition = reader.intOf(e, "condition");
            item.Value = reader.intOf(e, "value");
            k.m_individual.append(item);
        });
        k.m_ions.clear();
        readList(reader, o, "ionConstraints", [&](const QJsonValue& v) {
            const QJsonObject e = reader.elementObject(v);
            if (!reader.ok())
                return;
            CIonConstraint item;
            item.Type = reader.intOf(e, "type");
            item.Mz = reader.intOf(e, "mz");
            item.From = reader.intOf(e, "from");
            item.To = reader.intOf(e, "to");
            k.m_ions.append(item);
        });
    }
    m.m_programs.clear();
    readList(reader, json, "programs", [&](const QJsonValue& v) {
        const QJsonObject o = reader.elementObject(v);
        if (!reader.ok())
            return;
        CProgram p;
        p.ProgramName(reader.stringOf(o, "programName"));
        p.Parameters(reader.stringOf(o, "parameters"));
        readRecord(reader, o, p.Record());
        m.m_programs.append(p);
    });
    m.m_reports.clear();
    readList(reader, json, "reports", [&](const QJsonValue& v) {
        const QJsonObject o = reader.elementObject(v);
        if (!reader.ok())
            return;
        CReport r;
        r.Name(reader.stringOf(o, "name"));
        readRecord(reader, o, r.Record());
        m.m_reports.append(r);
    });
    m.m_summaryReports.clear();
    readList(reader, json, "summaryReports", [&](const QJsonValue& v) {
        const QJsonObject o = reader.elementObject(v);
        if (!reader.ok())
            return;
        CSummaryReport r;
        r.Name(reader.stringOf(o, "name"));
        readRecord(reader, o, r.Record());
        m.m_summaryReports.append(r);
    });

    m.m_components.clear();
    QSet<QString> names;
    readList(reader, json, "components", [&](const QJsonValue& v) {
        const QJsonObject o = reader.elementObject(v);
        if (!reader.ok())
            return;
        auto component = std::make_unique<CComponentIO>();
        readComponent(reader, o, *component);
        if (!reader.ok())
            return;
        const QString name = component->ComponentName();
        if (name.isEmpty())
            reader.fail(QStringLiteral("component without a name"));
        else if (names.contains(name))
            reader.fail(QStringLiteral("component name %1 given twice").arg(name));
        names.insert(name);
        m.m_components.push_back(std::move(component));
    });
    return reader.ok();
}
