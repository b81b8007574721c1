#pragma once

#include "document/CMevrickDoc.h"

// States of the document that the program reaches only through files, runs and page commands,
// set directly for tests that are about what follows from them.
struct CMevrickDocTestAccess
{
    // The view set, without the broadcast of hint 10.
    static void SetViewSet(CMevrickDoc& doc, int viewSet) { doc.m_nViewSet = viewSet; }
    static void SetReadOnly(CMevrickDoc& doc, BOOL readOnly) { doc.m_bReadOnly = readOnly; }
    // The raw file, without attaching it: the document owns what it is given, so a caller that
    // keeps the file hands over nullptr again before the document goes.
    static void SetRawFile(CMevrickDoc& doc, CRawfile* raw) { doc.m_pRawFile = raw; }
    static void SetDetectionPending(CMevrickDoc& doc, int quan, int qual)
    {
        doc.m_bQuanDetectionPending = quan;
        doc.m_bQualDetectionPending = qual;
    }
};
