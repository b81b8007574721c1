#pragma once

// A small, strict JSON reader and writer for the method and result files. Qt's JSON classes
// need several times the 100 ms a large method may take to open or save; this one reads a
// document into one flat array of nodes and writes straight into a byte array.
//
// Reading accepts exactly RFC 8259 JSON in UTF-8 (no comments, no trailing commas, no NaN
// literals, valid UTF-8 only) nested at most MaxDepth deep, so a hostile file can neither crash
// the reader nor exhaust its stack. Numbers are read and written with std::from_chars and
// std::to_chars: locale independent, and a double written is read back bit for bit.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace methodmodel::json {

enum class Type : std::uint8_t { Null, False, True, Number, String, Array, Object };

class Document;

// A handle to one value of a Document (which must outlive it). An invalid handle stands for a
// member or element that is not there.
class Value
{
public:
    Value() = default;

    bool isValid() const { return m_doc != nullptr; }
    explicit operator bool() const { return isValid(); }
    Type type() const;
    bool isNumber() const { return isValid() && type() == Type::Number; }
    bool isString() const { return isValid() && type() == Type::String; }
    bool isArray() const { return isValid() && type() == Type::Array; }
    bool isObject() const { return isValid() && type() == Type::Object; }

    double number() const;                 // 0 unless a number
    std::string_view utf8() const;         // empty unless a string
    QString string() const;                // empty unless a string
    std::string_view key() const;          // the member name of a value inside an object

    int size() const;                      // elements or members; 0 for other values
    Value first() const;                   // first element or member
    Value next() const;                    // the following sibling
    // The member of that name. Lookups in the order the members were written cost one
    // comparison each. When a name is given twice, which of the two is found depends on the
    // lookups before (always the same for the same sequence of lookups).
    Value member(std::string_view name) const;

private:
    friend class Document;
    Value(const Document* doc, std::uint32_t index) : m_doc(doc), m_index(index) {}

    const Document* m_doc = nullptr;
    std::uint32_t m_index = 0;
    mutable std::uint32_t m_hint = 0;   // where the next member lookup starts
};

class Document
{
public:
    static constexpr int MaxDepth = 64;
    // More values than a method of thousands of full components holds; a text with more is
    // refused before it takes much memory.
    static constexpr size_t MaxValues = 16 * 1024 * 1024;
    static constexpr size_t MaxKeyLength = 0xFFFF;

    // Parses the whole text; false with a message (and an empty document) when it is not JSON.
    // With `stopAfter`, parsing ends as soon as the root object's member of that name is read
    // (the rest of the text is neither read nor checked); when the root has no such member the
    // whole text is parsed.
    bool parse(const QByteArray& text, QString& error, std::string_view stopAfter = {});
    Value root() const { return m_nodes.empty() ? Value() : Value(this, 0); }
    // Whether the last parse ended at the `stopAfter` member.
    bool stoppedEarly() const { return m_stopped; }

private:
    friend class Value;
    friend class Parser;

    // 24 bytes: a hostile file of tiny values must not cost much more memory than a real one.
    struct Node
    {
        std::uint32_t next = 0;         // 0: none (the root is never a sibling)
        std::uint32_t firstChild = 0;   // 0: none
        std::uint32_t keyOffset = 0;
        std::uint16_t keyLength = 0;
        Type type = Type::Null;
        union {
            double number;
            struct {
                std::uint32_t offset, length;
            } text;
            std::uint32_t count;        // of an array or object
        };
        Node() : number(0.0) {}
    };

    std::vector<Node> m_nodes;
    std::string m_text;   // decoded strings and keys
    bool m_stopped = false;
};

// Writes JSON into a byte array. Containers down to PrettyDepth get one member per line, deeper
// ones stay on one line, which keeps files readable and small.
class Writer
{
public:
    static constexpr int PrettyDepth = 3;

    // Text goes to text(); with a sink it is handed to the sink in pieces of about
    // FlushSize bytes instead (the sink answers false to stop: the writer then drops the rest).
    using Sink = std::function<bool(const char* data, size_t size)>;
    static constexpr size_t FlushSize = 256 * 1024;

    explicit Writer(Sink sink = {}) : m_sink(std::move(sink)) { m_out.resize(m_sink ? FlushSize : 64 * 1024); }

    void beginObject() { open('{', true); }
    void endObject() { close('}'); }
    void beginArray() { open('[', false); }
    void endArray() { close(']'); }
    // A member name: plain ASCII without quotes, backslashes or control characters (our names).
    void key(std::string_view name);

    void value(int v);
    void value(double v);   // NaN, the infinities and -0 as the texts "NaN", "Infinity", "-Infinity", "-0"
    void value(const QString& text);
    void value(std::string_view utf8);

    // Shorthands for an object member.
    template <class T> void member(std::string_view name, const T& v) { key(name); value(v); }

    // The text written so far (without a sink).
    std::string_view text() const { return std::string_view(m_out.data(), m_length); }
    // Hands what is left to the sink; false when the sink refused any piece.
    bool finish();

private:
    void beforeValue();
    void open(char bracket, bool isObject);
    void close(char bracket);
    void newline(int depth);
    void escaped(std::string_view utf8);

    // Room for n more bytes at the end of the text; returns where they go.
    char* room(size_t n)
    {
        if (m_length + n > m_out.size())
            grow(n);
        return m_out.data() + m_length;
    }
    void put(char c) { *room(1) = c; ++m_length; }
    void put(const char* data, size_t n);
    void grow(size_t n);
    void flush();

    struct Level
    {
        bool isObject;
        bool empty;
    };

    Sink m_sink;
    bool m_sinkFailed = false;
    std::string m_out;       // the buffer; its first m_length bytes are text
    size_t m_length = 0;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

}
