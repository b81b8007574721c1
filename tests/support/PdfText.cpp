/*
 * Runs pdftotext with its output sent to stdout, waits at most 60 seconds, and returns stderr text
 * on failure.
 */
#include "support/PdfText.h"

#include <QProcess>

QString PdfText(const QString& pdfPath)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdfPath, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return "pdftotext failed: " + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}
