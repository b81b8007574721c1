/*
 * Turns a template text into a tree of nodes once, then fills that tree from report values. Parse
 * cuts the text at the double braces, keeps a stack of open sections while it builds the tree, and
 * stores the tree only when the whole text was accepted. Render walks the stored tree with a stack
 * of value scopes, on which a list entry lies while its section body is written. Both hand
 * failures back as an error text that names the template line.
 */
#include "suite/reportdriver/CReportTemplate.h"

#include <QRegularExpression>

struct CReportTemplate::Node
{
    enum Kind { Text, Field, Section, Inverted } kind = Text;
    QString text;   // the text, or the name
    int line = 0;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {
using Nodes = std::vector<std::unique_ptr<CReportTemplate::Node>>;
using Node = CReportTemplate::Node;

int lineOf(const QString& text, qsizetype offset) { return int(QStringView(text).left(offset).count(u'\n')) + 1; }

QString escaped(const QString& value)
{
    // Escaping comes first, or the break tags added below would be escaped too. The CR LF pair is
    // reduced before a lone CR, so that it gives one line break and not two.
    QString html = value.toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    html.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return html;
}

// The innermost values that know the name, or nullptr.
const CReportValues* find(const std::vector<const CReportValues*>& scopes, const QString& name)
{
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        if ((*it)->fields.contains(name) || (*it)->sections.contains(name))
            return *it;
    }
    return nullptr;
}

// Appends the nodes to `out` and stops at the first error. What was written before the error stays
// in `out`, so the caller must drop it on false. `scopes` ends as it began in both cases.
bool render(const Nodes& nodes, std::vector<const CReportValues*>& scopes, QString& out, QString& error)
{
    for (const auto& node : nodes) {
        if (node->kind == Node::Text) {
            out += node->text;
            continue;
        }
        const CReportValues* scope = find(scopes, node->text);
        if (!scope) {
            error = QStringLiteral("Line %1 of the template: there is no field \"%2\".").arg(node->line).arg(node->text);
            return false;
        }
        const auto section = scope->sections.constFind(node->text);
        const bool isList = section != scope->sections.cend();
        const QString value = isList ? QString() : scope->fields.value(node->text);
        switch (node->kind) {
        case Node::Field:
            if (isList) {
                error = QStringLiteral("Line %1 of the template: \"%2\" is a section, not a field.")
                            .arg(node->line)
                            .arg(node->text);
                return false;
            }
            out += escaped(value);
            break;
        case Node::Section:
            if (!isList) {
                // A field used as a section adds no scope: its body is written once, with the same
                // names in reach as around it.
                if (!value.isEmpty() && !render(node->children, scopes, out, error))
                    return false;
                break;
            }
            for (const CReportValues& entry : *section) {
                scopes.push_back(&entry);
                const bool ok = render(node->children, scopes, out, error);
                // Popped before the result is looked at, so that the scope stack is balanced after
                // a failure too.
                scopes.pop_back();
                if (!ok)
                    return false;
            }
            break;
        case Node::Inverted:
            if ((isList ? section->isEmpty() : value.isEmpty()) && !render(node->children, scopes, out, error))
                return false;
            break;
        case Node::Text:
            break;
        }
    }
    return true;
}
}

CReportTemplate::CReportTemplate() = default;
CReportTemplate::~CReportTemplate() = default;
CReportTemplate::CReportTemplate(CReportTemplate&&) noexcept = default;
CReportTemplate& CReportTemplate::operator=(CReportTemplate&&) noexcept = default;

BOOL CReportTemplate::Parse(const CString& text, CString& error)
{
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9_.]+$"));
    Nodes root;
    // The open sections, innermost last; each collects its children.
    std::vector<Node*> open;
    // Evaluated anew at each call, because the innermost open section changes as sections begin
    // and end.
    auto target = [&]() -> Nodes& { return open.empty() ? root : open.back()->children; };
    auto fail = [&](qsizetype offset, const QString& why) {
        error = QStringLiteral("Line %1 of the template: %2").arg(lineOf(text, offset)).arg(why);
        return false;
    };

    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype start = text.indexOf(QLatin1String("{{"), pos);
        const qsizetype textEnd = start < 0 ? text.size() : start;
        if (textEnd > pos) {
            auto node = std::make_unique<Node>();
            node->text = text.mid(pos, textEnd - pos);
            target().push_back(std::move(node));
        }
        if (start < 0)
            break;
        const qsizetype end = text.indexOf(QLatin1String("}}"), start + 2);
        if (end < 0)
            return fail(start, QStringLiteral("a field opened with \"{{\" is not closed with \"}}\"."));
        pos = end + 2;
        QString tag = text.mid(start + 2, end - start - 2).trimmed();
        // A comment ends at the first closing braces like any other tag, so its text cannot
        // contain them.
        if (tag.startsWith(QLatin1Char('!')))
            continue;
        // Stays null for a plain field, which the choice of the node kind below takes as Field.
        QChar sigil;
        if (!tag.isEmpty() && QStringLiteral("#^/").contains(tag.front())) {
            sigil = tag.front();
            tag = tag.mid(1).trimmed();
        }
        if (!validName.match(tag).hasMatch())
            return fail(start, QStringLiteral("\"%1\" is not a field name.").arg(tag));
        if (sigil == u'/') {
            if (open.empty() || open.back()->text != tag)
                return fail(start, open.empty() ? QStringLiteral("\"{{/%1}}\" closes no section.").arg(tag)
                                                : QStringLiteral("\"{{/%1}}\" closes the section \"%2\" opened on line %3.")
                                                      .arg(tag, open.back()->text)
                                                      .arg(open.back()->line));
            open.pop_back();
            continue;
        }
        auto node = std::make_unique<Node>();
        node->kind = sigil == u'#' ? Node::Section : sigil == u'^' ? Node::Inverted : Node::Field;
        node->text = tag;
        node->line = lineOf(text, start);
        // The address stays good after the move and when the vector grows, because the node itself
        // lives on the heap.
        Node* raw = node.get();
        target().push_back(std::move(node));
        if (raw->kind != Node::Field)
            open.push_back(raw);
    }
    if (!open.empty()) {
        error = QStringLiteral("Line %1 of the template: the section \"%2\" is not closed.")
                    .arg(open.back()->line)
                    .arg(open.back()->text);
        return false;
    }
    // Reached only when the whole text was accepted, so a failed Parse keeps the tree of an
    // earlier one.
    m_nodes = std::move(root);
    return true;
}

BOOL CReportTemplate::Render(const CReportValues& values, CString& html, CString& error) const
{
    // The outermost scope stays at the bottom of the stack throughout. The text is built in a
    // local, so a failure leaves `html` untouched.
    std::vector<const CReportValues*> scopes {&values};
    QString out;
    if (!render(m_nodes, scopes, out, error))
        return false;
    html = out;
    return true;
}
