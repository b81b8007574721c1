#pragma once

#include "preview/CChroSpecView.h"

// The quantitation preview beside the quantitation pages with one, shown as a
// placeholder until the preview is built.
class CQuanChroSpecView : public CChroSpecView
{
protected:
    CString Caption() const override { return QStringLiteral("Quan"); }
};
