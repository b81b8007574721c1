/*
 * Rebuilds the heading from nothing, so a null raw file leaves it empty; sample and time get a
 * line only when present.
 */
#include "suite/plot/CtextBlock.h"

#include "suite/rawfile/CRawfile.h"

#include <QFileInfo>

void RawFillHeading(CtextBlock& block, const CRawfile* rawfile)
{
    block.Clear();
    if (!rawfile)
        return;
    block.AddLine(QFileInfo(rawfile->FileName()).fileName());
    if (!rawfile->SampleName().isEmpty())
        block.AddLine(QStringLiteral("Sample: ") + rawfile->SampleName());
    if (!rawfile->StartTimeStamp().isEmpty())
        block.AddLine(rawfile->StartTimeStamp());
}
