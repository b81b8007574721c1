#include "suite/methodmodel/CRsltFile.h"

#include <QJsonArray>
#include <QSet>

#include "suite/methodmodel/MethodDocument.h"
#include "suite/methodmodel/MethodJson.h"

using namespace methodmodel;

namespace {

const char* const kBody = "result";

bool readBody(const QJsonObject& body, CProcMethod& method, CSeqRow& row, CString& rawFile,
              QMap<int, QList<std::pair<CString, CPeak>>>& peaks, CString& detail)
{
    const QJsonValue methodValue = body.value(QLatin1String("method"));
    if (!methodValue.isObject()) {
        detail = QStringLiteral("method: missing or not an object");
        return false;
    }
    if (!MethodJson::read(methodValue.toObject(), method, detail)) {
        detail = QStringLiteral("method.") + detail;
        return false;
    }
    const QJsonValue headerValue = body.value(QLatin1String("methodHeader"));
    CHeader methodHeader;
    if (!headerValue.isObject() || !MethodJson::read(headerValue.toObject(), methodHeader, detail)) {
        detail = QStringLiteral("methodHeader: ") + (headerValue.isObject() ? detail : QStringLiteral("missing or not an object"));
        return false;
    }
    method.Header() = methodHeader;
    const QJsonValue rowValue = body.value(QLatin1String("sampleRow"));
    if (!rowValue.isObject() || !MethodJson::read(rowValue.toObject(), row, detail)) {
        detail = QStringLiteral("sampleRow: ") + (rowValue.isObject() ? detail : QStringLiteral("missing or not an object"));
        return false;
    }
    const QJsonValue rawValue = body.value(QLatin1String("rawFileName"));
    if (!rawValue.isString()) {
        detail = QStringLiteral("rawFileName: missing or not a text");
        return false;
    }
    rawFile = rawValue.toString();

    const QJsonValue peaksValue = body.value(QLatin1String("peaks"));
    if (!peaksValue.isArray()) {
        detail = QStringLiteral("peaks: missing or not a list");
        return false;
    }
    const QJsonArray list = peaksValue.toArray();
    QSet<std::pair<int, QString>> seen;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject entry = list.at(i).toObject();
        const QJsonValue order = entry.value(QLatin1String("order"));
        const QJsonValue key = entry.value(QLatin1String("key"));
        const double orderValue = order.toDouble(-1.0);
        CPeak peak;
        CString peakError;
        if (!list.at(i).isObject() || !order.isDouble() || orderValue != int(orderValue) || orderValue < 0
            || orderValue > 1000 || !key.isString() || !MethodJson::read(entry, peak, peakError)) {
            detail = QStringLiteral("peaks[%1]: not a peak with order, key and record %2").arg(i).arg(peakError);
            return false;
        }
        const std::pair<int, QString> id {int(orderValue), key.toString()};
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

CRsltFile::CRsltFile(const CString& path, int openMode) : CRsltFile()
{
    FileName(path);
    CHeader header;
    QJsonObject body;
    CString detail;
    int error = loadDocument(path, openMode != CProcMethod::OPEN_READ_ONLY, FILE_TYPE_RESULT,
                             CProcMethod::CurrentFormatVersion, kBody, header, body, detail);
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
            for (auto it = peaks.cbegin(); it != peaks.cend(); ++it)
                for (const auto& [key, peak] : it.value())
                    m_peaks[it.key()].append({key, peak});
        } else {
            error = FILE_ERROR_DAMAGED;
        }
    }
    SetError(error, detail);
}

int CRsltFile::SaveToDisk()
{
    QJsonArray peaks;
    for (auto it = m_peaks.cbegin(); it != m_peaks.cend(); ++it) {
        for (const KeyedPeak& p : it.value()) {
            QJsonObject entry = MethodJson::write(p.peak);
            entry.insert(QLatin1String("order"), it.key());
            entry.insert(QLatin1String("key"), p.key);
            peaks.append(entry);
        }
    }
    const QJsonObject body {{"method", MethodJson::write(m_method)},
                            {"methodHeader", MethodJson::write(m_method.Header())},
                            {"sampleRow", MethodJson::write(m_sampleRow)},
                            {"rawFileName", m_rawFileName},
                            {"peaks", peaks}};
    CHeader header = m_header;
    if (!header.CreationDate().isValid())
        header.StampChange(currentLogonName(), header.WhoCreatedId());
    CString detail;
    const int error = saveDocument(FileName(), header, FILE_TYPE_RESULT, CProcMethod::CurrentFormatVersion, kBody, body, detail);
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

int CRsltFile::NumPeaks(int order) const { return int(m_peaks.value(order).size()); }

POSITION CRsltFile::GetStartPosition(int order) const
{
    return NumPeaks(order) > 0 ? POSITION(qsizetype(0)) : POSITION();
}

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

const CPeak* CRsltFile::GetPeak(int order, const CString& key) const
{
    return const_cast<CRsltFile*>(this)->GetPeak(order, key);
}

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
            if (it->isEmpty())
                m_peaks.erase(it);
            return true;
        }
    }
    return false;
}

void CRsltFile::RemoveAllPeaks() { m_peaks.clear(); }

bool CRsltFile::operator==(const CRsltFile& o) const
{
    return m_header == o.m_header && m_method.SameContent(o.m_method) && m_sampleRow == o.m_sampleRow
        && m_rawFileName == o.m_rawFileName && m_peaks == o.m_peaks;
}
