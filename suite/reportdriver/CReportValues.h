#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The data a report template is filled from: named texts (fields) and named lists of nested
// values (sections). A name is either a field or a section of one level, never both.
struct CReportValues
{
    QHash<QString, QString> fields;
    QHash<QString, QList<CReportValues>> sections;

    void Set(const QString& name, const QString& value) { fields.insert(name, value); }
    CReportValues& Append(const QString& section) { return sections[section].emplace_back(); }
    // Makes the section exist (empty), so that a template may name it.
    QList<CReportValues>& Section(const QString& name) { return sections[name]; }
};
