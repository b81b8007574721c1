// mzml_conformance FOLDER...: reads every mzML file of the folders (*.mzML, *.mzML.gz, *.mzML.*.gz, *.raw;
// names matched without regard to case, folders searched recursively) with our reader and with
// the reference reader, and prints per file whether each reads it and whether the numbers agree,
// then a summary. Exits 1 when a file that the reference reads is refused by ours, or when the
// two disagree on a file both read.
#include "RunComparison.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QStringList>

#include <cstdio>

namespace {

QStringList mzmlFiles(const QStringList& folders)
{
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.mzML"), QStringLiteral("*.mzML.gz"), QStringLiteral("*.mzML.*.gz"), QStringLiteral("*.raw")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

void print(const QString& line) { std::printf("%s\n", qPrintable(line)); }

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList folders = app.arguments().mid(1);
    if (folders.isEmpty()) {
        std::fprintf(stderr, "usage: mzml_conformance FOLDER...\n");
        return 2;
    }
    int files = 0, referenceReads = 0, oursReads = 0, oursOnly = 0, refusedByOurs = 0, disagreements = 0, warned = 0;
    for (const QString& path : mzmlFiles(folders)) {
        ++files;
        const RunComparison r = RunComparison::of(path);
        referenceReads += r.referenceRead;
        oursReads += r.oursRead;
        oursOnly += r.oursRead && !r.referenceRead;
        refusedByOurs += r.referenceRead && !r.oursRead;
        disagreements += r.referenceRead && r.oursRead && !r.agree;
        warned += r.oursRead && !r.oursWarning.isEmpty();
        print(path);
        print(QStringLiteral("  reference: %1").arg(r.referenceRead ? QStringLiteral("read") : QStringLiteral("refused (%1)").arg(r.referenceError)));
        print(QStringLiteral("  ours:      %1").arg(r.oursRead ? QStringLiteral("read, %1 spectra, %2 chromatograms").arg(r.spectra).arg(r.chromatograms)
                                                            : QStringLiteral("refused (%1)").arg(r.oursError)));
        if (r.oursRead && !r.oursWarning.isEmpty())
            print(QStringLiteral("  warning:   %1").arg(r.oursWarning));
        if (r.referenceRead && r.oursRead)
            print(QStringLiteral("  numbers:   %1").arg(r.agree ? QStringLiteral("agree") : QStringLiteral("disagree: %1").arg(r.difference)));
    }
    print(QStringLiteral("%1 files: the reference reads %2, ours reads %3 (%4 with a warning, %5 that the reference refuses); "
                         "refused by ours but read by the reference: %6; disagreements: %7")
              .arg(files).arg(referenceReads).arg(oursReads).arg(warned).arg(oursOnly).arg(refusedByOurs).arg(disagreements));
    return refusedByOurs > 0 || disagreements > 0 ? 1 : 0;
}
