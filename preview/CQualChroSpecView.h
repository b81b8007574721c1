#pragma once

#include "preview/CChroSpecView.h"

// The qualitative preview beside the qualitative pages with one, shown as a
// placeholder until the preview is built.
class CQualChroSpecView : public CChroSpecView
{
protected:
    CString Caption() const override { return QStringLiteral("Qual"); }
};
