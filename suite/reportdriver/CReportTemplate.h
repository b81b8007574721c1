#pragma once

#include "framework/Types.h"
#include "suite/reportdriver/CReportValues.h"

#include <memory>
#include <vector>

// A report template: HTML text with fields that are filled from CReportValues.
//
//   {{name}}              the field's text, escaped as HTML text (a value can never add
//                         markup); a line break in the value becomes a line break of the report
//   {{#name}} ... {{/name}}  a section: repeated once for each entry of the list `name`, each
//                         time with that entry's names in reach (inner names hide outer ones);
//                         for a field, shown once when its text is not empty
//   {{^name}} ... {{/name}}  shown once when the list is empty or the field's text is empty
//   {{! any text }}       a comment, left out of the report
//
// Names are made of letters, digits, "_" and "."; blanks inside the braces are ignored. A name
// is looked up from the innermost section outward; a name found nowhere is an error, so that a
// misspelt field never prints as nothing. There is no way to output a value unescaped.
class CReportTemplate
{
public:
    CReportTemplate();
    ~CReportTemplate();
    CReportTemplate(CReportTemplate&&) noexcept;
    CReportTemplate& operator=(CReportTemplate&&) noexcept;

    // FALSE with `error` (naming the line) for an unclosed "{{", an empty or invalid name, or
    // sections that do not nest.
    BOOL Parse(const CString& text, CString& error);
    // FALSE with `error` for a name that is not in the values.
    BOOL Render(const CReportValues& values, CString& html, CString& error) const;

    struct Node;

private:
    std::vector<std::unique_ptr<Node>> m_nodes;
};
