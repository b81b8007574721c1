/*
 * Loads, edits and saves a result file. The loading constructor passes the body found by
 * loadDocument to readBody and takes the parsed parts over once the whole body has been read, so a
 * failed load leaves the defaults in place beside the path and the error. SaveToDisk writes the
 * member names that readBody looks up, so the two must change together. Peaks sit in a map from
 * order to list, and an order without peaks has no entry in it.
 */
#include "suite/methodmodel/CRsltFile.h"

#include <QSet>

#include "suite/methodmodel/MethodDocument.h"
#include "suite/methodmodel/MethodJson.h"

using namespace methodmodel;

namespace {

// Names the body for both loading and saving; changing it would stop existing files from being
// found readable.
const char* const kBody = "result";

using methodmodel::json::Value;
using methodmodel::json::Writer;

// Fills the caller's objects as it goes, so after false they may be half read and must be dropped.
// The peaks are appended, so the map has to come in empty. On failure detail names the place, with
// the outer member put in front of the inner message.
bool readBody(const Value& body, CProcMethod& method, CSeqRow& row, CString& rawFile,
              QMap<int, QList<std::pair<CString, CPeak>>>& peaks, CString& detail)
{
    if (!MethodJson::read(body.member("method"), method, detail)) {
        detail = QStringLiteral("method.") + detail;
        return false;
    }
    CHeader methodHeader;
    if (!MethodJson::read(body.member("methodHeader"), methodHeader, detail)) {
        detail = QStringLiteral("methodHeader.") + detail;
        return false;
    }
    // The header is stored beside the method as a member of its own and is joined to it here,
    // after the method has been read.
    method.Header() = methodHeader;
    if (!MethodJson::read(body.member("sampleRow"), row, detail)) {
        detail = QStringLiteral("sampleRow.") + detail;
        return false;
    }
    const Value rawValue = body.member("rawFileName");
    if (!rawValue.isString()) {
        detail = QStringLiteral("rawFileName: missing or not a text");
        return false;
    }
    rawFile = rawValue.string();

    const Value list = body.member("peaks");
    if (!list.isArray()) {
        detail = QStringLiteral("peaks: missing or not a list");
        return false;
    }
    QSet<std::pair<int, QString>> seen;
    int i = 0;
    for (Value entry = list.first(); entry; entry = entry.next(), ++i) {
        const Value order = entry.member("order");
        const Value key = entry.member("key");
        const double orderValue = order.number();
        CPeak peak;
        CString peakError;
        // The order must be a whole number from 0 to 1000: 1 passes, 1.5 and -1 are refused. The
        // peak is read last, so peakError stays empty when the order or the key is what failed.
        if (!order.isNumber() || orderValue != int(orderValue) || orderValue < 0 || orderValue > 1000
            || !key.isString() || !MethodJson::read(entry.member("peak"), peak, peakError)) {
            detail = QStringLiteral("peaks[%1]: not a peak with order, key and record %2").arg(i).arg(peakError);
            return false;
        }
        // A key is unique within its order, not across orders: "A" may stand in order 0 and in
        // order 1, but twice in order 0 refuses the file, since GetPeak would find just the first.
        const std::pair<int, QString> id {int(orderValue), key.string()};
        if (seen.contains(id)) {
            detail = QStringLiteral("peaks[%1]: key %2 given twice in order %3").arg(i).arg(id.second).arg(id.first);
            return false;
        }
        seen.insert(id);
        peaks[id.first].append({id.second, peak});
    }
    return true;
}

}

CRsltFile::CRsltFile()
{
    m_header.FileType(FILE_TYPE_RESULT);
    m_header.FormatVersion(CProcMethod::CurrentFormatVersion);
}

CRsltFile::CRsltFile(const CString& path, int) : CRsltFile()
{
    FileName(path);
    methodmodel::json::Document document;
    CHeader header;
    Value body;
    CString detail;
    int error = loadDocument(path, false, FILE_TYPE_RESULT,
                             CProcMethod::CurrentFormatVersion, kBody, document, header, body, detail);
    if (error == FILE_ERROR_NONE) {
        CProcMethod method;
        CSeqRow row;
        CString rawFile;
        QMap<int, QList<std::pair<CString, CPeak>>> peaks;
        if (readBody(body, method, row, rawFile, peaks, detail)) {
            m_header = header;
            m_method = method;
            m_sampleRow = row;
            m_rawFileName = rawFile;
            // readBody collects plain pairs because KeyedPeak is private to the class; they are
            // turned into entries here with their sequence kept.
            for (auto it = peaks.cbegin(); it != peaks.cend(); ++it)
                for (const auto& [key, peak] : it.value())
                    m_peaks[it.key()].append({key, peak});
        } else {
            // The file opened as a document but its body did not fit, which counts as damage.
            error = FILE_ERROR_DAMAGED;
        }
    }
    SetError(error, detail);
}

// Returns 1 on success and 0 on failure, with the reason left in the error. It works on a copy of
// the header, so a failed save does not alter the one in memory.
int CRsltFile::SaveToDisk()
{
    auto writeBody = [this](Writer& out) {
        out.beginObject();
        out.key("method");
        MethodJson::write(out, m_method);
        out.key("methodHeader");
        MethodJson::write(out, m_method.Header());
        out.key("sampleRow");
        MethodJson::write(out, m_sampleRow);
        out.member("rawFileName", m_rawFileName);
        out.key("peaks");
        out.beginArray();
        // Flattens the map into one list, orders ascending: A and B in order 0 and P in order 1
        // give three entries, each carrying its order so that loading can regroup them.
        for (auto it = m_peaks.cbegin(); it != m_peaks.cend(); ++it) {
            for (const KeyedPeak& p : it.value()) {
                out.beginObject();
                out.member("order", it.key());
                out.member("key", p.key);
                out.key("peak");
                MethodJson::write(out, p.peak);
                out.endObject();
            }
        }
        out.endArray();
        out.endObject();
    };
    CHeader header = m_header;
    // A header that already has a valid creation date is not stamped here.
    if (!header.CreationDate().isValid())
        header.StampChange(currentLogonName(), header.WhoCreatedId());
    CString detail;
    const int error = saveDocument(FileName(), header, FILE_TYPE_RESULT, CProcMethod::CurrentFormatVersion, kBody,
                                   writeBody, detail);
    SetError(error, detail);
    if (error != FILE_ERROR_NONE)
        return 0;
    m_header = header;
    m_header.FileType(FILE_TYPE_RESULT);
    m_header.FormatVersion(CProcMethod::CurrentFormatVersion);
    return 1;
}

void CRsltFile::SetProcMethod(const CProcMethod& method)
{
    // Only the content: the result file's method has no file of its own.
    const CString name = m_method.FileName();
    m_method = method;
    m_method.FileName(name);
}

// value() yields an empty list for an unknown order without adding it to the map, as operator[]
// would.
int CRsltFile::NumPeaks(int order) const { return int(m_peaks.value(order).size()); }

POSITION CRsltFile::GetStartPosition(int order) const
{
    return NumPeaks(order) > 0 ? POSITION(qsizetype(0)) : POSITION();
}

// A position is an index into the order's list, so the list should not shrink during a walk. With
// A, B, C, after A was returned the position is 1; removing A then moves B to 0 and the next call
// gives C.
void CRsltFile::GetNextAssoc(int order, POSITION& pos, CString& key, CPeak*& peak)
{
    auto it = m_peaks.find(order);
    if (it == m_peaks.end() || pos.index < 0 || pos.index >= it->size()) {
        pos = POSITION();
        key.clear();
        peak = nullptr;
        return;
    }
    KeyedPeak& entry = (*it)[pos.index];
    key = entry.key;
    peak = &entry.peak;
    pos = pos.index + 1 < it->size() ? POSITION(pos.index + 1) : POSITION();
}

CPeak* CRsltFile::GetPeak(int order, const CString& key)
{
    auto it = m_peaks.find(order);
    if (it == m_peaks.end())
        return nullptr;
    for (KeyedPeak& entry : *it)
        if (entry.key == key)
            return &entry.peak;
    return nullptr;
}

// The search itself modifies no peak, so the const form can share it.
const CPeak* CRsltFile::GetPeak(int order, const CString& key) const
{
    return const_cast<CRsltFile*>(this)->GetPeak(order, key);
}

// Replacing assigns into the existing entry, so its place in the list is kept; a new key goes to
// the end and creates the order if needed.
void CRsltFile::SetPeak(int order, const CString& key, const CPeak& peak)
{
    if (CPeak* existing = GetPeak(order, key))
        *existing = peak;
    else
        m_peaks[order].append({key, peak});
}

BOOL CRsltFile::RemovePeak(int order, const CString& key)
{
    auto it = m_peaks.find(order);
    if (it == m_peaks.end())
        return false;
    for (qsizetype i = 0; i < it->size(); ++i) {
        if (it->at(i).key == key) {
            it->removeAt(i);
            // An empty list left in the map would make this object unequal to one that never had
            // the order. The iterator is dead after the erase, hence the immediate return.
            if (it->isEmpty())
                m_peaks.erase(it);
            return true;
        }
    }
    return false;
}

void CRsltFile::RemoveAllPeaks() { m_peaks.clear(); }

// The method is compared by SameContent, and the result's own file name and error are left out.
// The sequence of peaks counts: A, B differs from B, A.
bool CRsltFile::operator==(const CRsltFile& o) const
{
    return m_header == o.m_header && m_method.SameContent(o.m_method) && m_sampleRow == o.m_sampleRow
        && m_rawFileName == o.m_rawFileName && m_peaks == o.m_peaks;
}
