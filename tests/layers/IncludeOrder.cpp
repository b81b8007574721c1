/*
 * Judges includes by the folders at both ends. AddTree feeds the lines of each layer file to Add,
 * which turns file and include into folders and compares their ranks. An edge that does not lead
 * downwards becomes a violation at once, except between two suite libraries: those edges are
 * stored, and Cycles walks them later. Cycles therefore has to be called after the lines have been
 * added.
 */
#include "IncludeOrder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <functional>

namespace {
// The program's folders, bottom up; the pages share one rank.
const QMap<QString, int>& ProgramRanks()
{
    // Ranks 0 and 1 belong to the framework and the suite. Equal ranks bar an include between
    // different folders, so the shared 5 keeps the pages apart.
    static const QMap<QString, int> ranks = {
        {"resources", 2}, {"services", 3}, {"document", 4}, {"quan", 5},  {"qual", 5},
        {"programs_reports", 5}, {"preview", 5}, {"frame", 6}, {"app", 7},
    };
    return ranks;
}
constexpr int kFrameworkRank = 0;
constexpr int kSuiteRank = 1;
}

QString IncludeOrder::FolderOf(const QString& relativePath)
{
    const QStringList parts = relativePath.split('/');
    if (parts.size() < 2)
        return {};
    // A library needs a file below it: "suite/plot/Cgrid.h" gives "suite/plot", while a file
    // directly in suite belongs to no layer.
    if (parts[0] == "suite")
        return parts.size() >= 3 ? "suite/" + parts[1] : QString();
    if (parts[0] == "framework" || ProgramRanks().contains(parts[0]))
        return parts[0];
    return {};
}

QString IncludeOrder::IncludedFolder(const QString& line)
{
    static const QRegularExpression include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const QRegularExpressionMatch m = include.match(line);
    return m.hasMatch() ? FolderOf(m.captured(1)) : QString();
}

int IncludeOrder::Rank(const QString& folder)
{
    if (folder == "framework")
        return kFrameworkRank;
    if (folder.startsWith("suite/"))
        return kSuiteRank;
    return ProgramRanks().value(folder, -1);
}

bool IncludeOrder::Add(const QString& relativePath, int lineNumber, const QString& line)
{
    const QString from = FolderOf(relativePath);
    const QString to = IncludedFolder(line);
    // An end outside the layers has no rank to compare, so the line passes, as does an include
    // within one folder.
    if (from.isEmpty() || to.isEmpty() || from == to)
        return true;
    const int fromRank = Rank(from);
    const int toRank = Rank(to);
    // Has to come before the rank comparison, which would refuse these edges because both ends
    // have rank 1.
    if (fromRank == kSuiteRank && toRank == kSuiteRank) {
        m_suiteEdges[from].insert(to);
        return true;
    }
    if (toRank < fromRank)
        return true;
    // The last three texts go in with one arg call, so a "%4" inside the source line is not taken
    // for a placeholder.
    m_violations << QStringLiteral("%1:%2: %3 (%4 may not include %5)")
                        .arg(relativePath)
                        .arg(lineNumber)
                        .arg(line.trimmed(), from, to);
    return false;
}

void IncludeOrder::AddTree(const QString& root)
{
    QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (FolderOf(relative).isEmpty())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        ++m_files;
        QTextStream in(&file);
        for (int number = 1; !in.atEnd(); ++number)
            Add(relative, number, in.readLine());
    }
}

QStringList IncludeOrder::Cycles() const
{
    // Any cycle among the libraries, not only pairs: a walk that meets a library still on its path.
    QStringList cycles;
    QMap<QString, int> state;   // 0 unseen, 1 on the path, 2 done
    QStringList path;
    std::function<void(const QString&)> visit = [&](const QString& lib) {
        state[lib] = 1;
        path << lib;
        for (const QString& next : m_suiteEdges.value(lib)) {
            // The library is still on the path, so the loop is closed. Cutting the path at its
            // first occurrence drops the libraries that merely led there: a, b, c meeting b gives
            // "b -> c -> b".
            if (state.value(next) == 1)
                cycles << (path.mid(path.indexOf(next)) << next).join(" -> ");
            else if (state.value(next) == 0)
                visit(next);
        }
        path.removeLast();
        state[lib] = 2;
    };
    for (const QString& lib : m_suiteEdges.keys())
        if (state.value(lib) == 0)
            visit(lib);
    return cycles;
}
