// mzml_conformance FOLDER...: reads every mzML file of the folders (*.mzML, *.mzML.gz, *.mzML.*.gz, *.raw;
// names matched without regard to case, folders searched recursively) with our reader and with
// the reference reader, and prints per file whether each reads it and whether the numbers agree,
// then a summary. A file that the reference refuses but ours reads is given to the reference
// again uncompressed and without its index (the faults the reference stumbles on most), so that
// ours can be compared on it too. Exits 1 when a file that the reference reads is refused by
// ours, or when the two disagree on a file both read.
#include "RunComparison.h"

#include "suite/rawfile/MzmlGzip.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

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

// The run of a file as plain mzML without the index around it, for the reference; empty when
// the file holds no whole <mzML> element.
QByteArray mended(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    if (mzml::isGzip(bytes.constData(), bytes.size())) {
        QByteArray plain;
        QString error;
        bool tooLarge = false;
        if (!mzml::gunzip(bytes.constData(), bytes.size(), qsizetype(1) << 34, plain, error, tooLarge))
            return {};
        bytes = plain;
    }
    const qsizetype from = bytes.indexOf("<mzML");
    const qsizetype to = bytes.lastIndexOf("</mzML>");
    if (from < 0 || to < from)
        return {};
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + bytes.mid(from, to - from + 7) + "\n";
}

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
    int mendedReads = 0, mendedAgree = 0;
    QTemporaryDir scratch;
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
        if (r.referenceRead || !r.oursRead)
            continue;
        const QString copy = scratch.filePath(QStringLiteral("mended.mzML"));
        QFile out(copy);
        const QByteArray run = mended(path);
        if (run.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(run) != run.size())
            continue;
        out.close();
        const RunComparison m = RunComparison::of(path, copy);
        if (!m.referenceRead) {
            print(QStringLiteral("  reference, uncompressed and without its index: refused (%1)").arg(m.referenceError));
            continue;
        }
        ++mendedReads;
        mendedAgree += m.agree;
        print(QStringLiteral("  reference, uncompressed and without its index: read; numbers %1")
                  .arg(m.agree ? QStringLiteral("agree") : QStringLiteral("disagree: %1").arg(m.difference)));
    }
    print(QStringLiteral("%1 files: the reference reads %2, ours reads %3 (%4 with a warning, %5 that the reference refuses, "
                         "of which it reads %6 uncompressed and without their index, with numbers that agree on %7); "
                         "refused by ours but read by the reference: %8; disagreements: %9")
              .arg(files).arg(referenceReads).arg(oursReads).arg(warned).arg(oursOnly).arg(mendedReads).arg(mendedAgree)
              .arg(refusedByOurs).arg(disagreements));
    return refusedByOurs > 0 || disagreements > 0 ? 1 : 0;
}
