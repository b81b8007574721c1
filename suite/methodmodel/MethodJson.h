#pragma once

// The JSON form of the method model, as the method (*.pmd) and result (*.rst) files hold it.
// Other libraries may use the text form to keep parts of a method elsewhere (saved defaults).
//
// Doubles are written so that reading gives the identical value, bit for bit: finite numbers as
// JSON numbers in their shortest exact form; NaN, the infinities and negative zero, which JSON
// numbers cannot carry, as the texts "NaN", "Infinity", "-Infinity" and "-0". Ints are JSON
// numbers. Texts are JSON strings (UTF-8). Members the reader does not know are ignored.
// Records are objects keyed by field name; the many small entries of the lists are positional:
// ranges and spectrum pairs [low, high], levels [name, amount, tolerance], events [op code,
// timed, time, value, value 2], qualifier ions [m/z, reserved, target ratio, window].
//
// Readers are strict: a missing member or one of the wrong type, a value out of the range of its
// type, a duplicate or empty component name or a count that disagrees with its list makes the
// whole read fail, with `error` naming the member. The object read into is then left
// unspecified; the file classes read into a scratch object and keep the old one on failure.
#include "framework/Types.h"
#include "suite/methodmodel/JsonText.h"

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
    using Writer = methodmodel::json::Writer;
    using Value = methodmodel::json::Value;

    static void write(Writer& out, const CHeader& header);
    static void write(Writer& out, const CProcMethod& method);   // the method without its header
    static void write(Writer& out, const CComponentIO& component);
    static void write(Writer& out, const COptions& options);
    static void write(Writer& out, const CPeakDetection& peakDetection);
    static void write(Writer& out, const CPeak& peak);
    static void write(Writer& out, const CSeqRow& row);

    static bool read(const Value& json, CHeader& header, CString& error);
    static bool read(const Value& json, CProcMethod& method, CString& error);
    static bool read(const Value& json, CComponentIO& component, CString& error);
    static bool read(const Value& json, COptions& options, CString& error);
    static bool read(const Value& json, CPeakDetection& peakDetection, CString& error);
    static bool read(const Value& json, CPeak& peak, CString& error);
    static bool read(const Value& json, CSeqRow& row, CString& error);

    // The text form of one object (a JSON document of its own).
    template <class T>
    static QByteArray toText(const T& object)
    {
        Writer out;
        write(out, object);
        return QByteArray(out.text().data(), qsizetype(out.text().size()));
    }
    template <class T>
    static bool fromText(const QByteArray& text, T& object, CString& error)
    {
        methodmodel::json::Document document;
        return document.parse(text, error) && read(document.root(), object, error);
    }

    // The strict member reader of MethodJson.cpp.
    class Reader;

private:
    static void readComponent(Reader& reader, const Value& json, CComponentIO& component);
    static void readOptions(Reader& reader, const Value& json, COptions& options);
    static void readPeakDetection(Reader& reader, const Value& json, CPeakDetection& peakDetection);
    static void readMethod(Reader& reader, const Value& json, CProcMethod& method);
    static void readHeader(Reader& reader, const Value& json, CHeader& header);
};
