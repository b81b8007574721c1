#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The layers of the source tree and the includes they may make. Every folder has a rank:
// framework < the suite's libraries < resources < services < document < the pages (quan, qual,
// programs_reports, preview) < frame < app. A file may include its own folder and any folder of a
// lower rank; the pages do not include each other; the suite's libraries may include each other
// as long as no two of them do so both ways round.
class IncludeOrder
{
public:
    // The folder a source path (relative to the root) belongs to: "quan", "suite/plot", ...; an
    // empty text for files outside the layers (tests, benchmarks, tools).
    static QString FolderOf(const QString& relativePath);
    // The folder an include line names ("#include \"frame/CMainFrame.h\"" names "frame"); empty
    // for a system include or a file of no layer.
    static QString IncludedFolder(const QString& line);

    // Records one include line of a file; false when the edge goes against the order (the edges
    // between the suite's libraries are judged by Cycles).
    bool Add(const QString& relativePath, int lineNumber, const QString& line);
    // Reads every .h and .cpp file of the layers under root.
    void AddTree(const QString& root);

    // "file:line: text" for each include against the order.
    const QStringList& Violations() const { return m_violations; }
    // "a <-> b" for each pair of suite libraries that include each other.
    QStringList Cycles() const;
    int FilesRead() const { return m_files; }

private:
    static int Rank(const QString& folder);

    QStringList m_violations;
    QMap<QString, QSet<QString>> m_suiteEdges;
    int m_files = 0;
};
