#pragma once

// The JSON form of the method model, as the method (*.pmd) and result (*.rst) files hold it.
// Other libraries may use it to keep parts of a method elsewhere (saved defaults).
//
// Doubles are written so that reading gives the identical value, bit for bit: finite numbers as
// JSON numbers in their shortest exact form; NaN, the infinities and negative zero, which JSON
// numbers cannot carry, as the strings "NaN", "Infinity", "-Infinity" and "-0". Ints are JSON
// numbers. Texts are JSON strings (UTF-8 in the file). Unknown members are ignored.
//
// Readers are strict: a missing member or one of the wrong type, a value out of the range of its
// type, a duplicate component name or a count that disagrees with its list makes the whole read
// fail, with `error` naming the member. The object read into is then left unspecified; the file
// classes read into a scratch object and keep the old one on failure.
#include "framework/Types.h"

#include <QJsonObject>

class CComponentIO;
class CHeader;
class COptions;
class CPeak;
class CPeakDetection;
class CProcMethod;
class CSeqRow;

class MethodJson
{
public:
    static QJsonObject write(const CHeader& header);
    static QJsonObject write(const CProcMethod& method);      // the method without its header
    static QJsonObject write(const CComponentIO& component);
    static QJsonObject write(const COptions& options);
    static QJsonObject write(const CPeakDetection& peakDetection);
    static QJsonObject write(const CPeak& peak);
    static QJsonObject write(const CSeqRow& row);

    static bool read(const QJsonObject& json, CHeader& header, CString& error);
    static bool read(const QJsonObject& json, CProcMethod& method, CString& error);
    static bool read(const QJsonObject& json, CComponentIO& component, CString& error);
    static bool read(const QJsonObject& json, COptions& options, CString& error);
    static bool read(const QJsonObject& json, CPeakDetection& peakDetection, CString& error);
    static bool read(const QJsonObject& json, CPeak& peak, CString& error);
    static bool read(const QJsonObject& json, CSeqRow& row, CString& error);

    // The strict member reader of MethodJson.cpp.
    class Reader;

private:
    static void readComponent(Reader& reader, const QJsonObject& json, CComponentIO& component);
    static void readOptions(Reader& reader, const QJsonObject& json, COptions& options);
    static void readPeakDetection(Reader& reader, const QJsonObject& json, CPeakDetection& peakDetection);
};
