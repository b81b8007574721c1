#include "document/CMevrickDoc.h"

#include "app/CMevrickApp.h"
#include "suite/methodmodel/CProcMethod.h"

namespace {
DWORD* Mask()
{
    CMevrickApp* app = GetMevrickApp();
    return app ? &app->m_dwWarningMask : nullptr;
}
}

CMevrickDoc::CMevrickDoc() : m_pMethod(std::make_unique<CProcMethod>())
{
    if (CMevrickApp* app = GetMevrickApp())
        app->m_pDoc = this;
}

CMevrickDoc::~CMevrickDoc()
{
    if (CMevrickApp* app = GetMevrickApp(); app && app->m_pDoc == this)
        app->m_pDoc = nullptr;
}

bool CMevrickDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    m_pMethod = std::make_unique<CProcMethod>();
    m_bReadOnly = false;
    return true;
}

bool CMevrickDoc::OnOpenDocument(const CString& path)
{
    CMevrickApp* app = GetMevrickApp();
    auto method = std::make_unique<CProcMethod>(path, 0);
    const bool ok = !method->IsError();
    if (app)
        app->m_bLastOpenSucceeded = ok;
    if (!ok)
        return false;
    DeleteContents();
    m_pMethod = std::move(method);
    SetModifiedFlag(false);
    return true;
}

void CMevrickDoc::OnCloseDocument()
{
    if (CMevrickApp* app = GetMevrickApp(); app && IsModified())
        app->m_CFRUtil.DiscardAllRecords();
    CDocument::OnCloseDocument();
}

void CMevrickDoc::DeleteContents() { m_pMethod = std::make_unique<CProcMethod>(); }

BOOL CMevrickDoc::IsWarningBitSet(DWORD bits)
{
    const DWORD* m = Mask();
    return m && (*m & bits) != 0;
}

void CMevrickDoc::SetWarningBits(DWORD bits)
{
    if (DWORD* m = Mask())
        *m |= bits;
}

void CMevrickDoc::ToggleWarningBits(DWORD bits)
{
    if (DWORD* m = Mask())
        *m ^= bits;
}

void CMevrickDoc::ClearWarningBits(DWORD bits)
{
    if (DWORD* m = Mask())
        *m &= ~bits;
}

void CMevrickDoc::SetWarningBit(DWORD bits, BOOL on)
{
    if (on)
        SetWarningBits(bits);
    else
        ClearWarningBits(bits);
}

void CMevrickDoc::ResetWarnings()
{
    if (DWORD* m = Mask())
        *m = 0x1;
}

BOOL CMevrickDoc::AreAllWarningsEnabled()
{
    const DWORD* m = Mask();
    return m && *m == 0x1;
}
