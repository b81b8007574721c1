/*
 * Reads and changes the warning mask held by the registered session, and shows a warning's box
 * only while its bit is clear. Both public show functions end in ShowBox, which needs the factory
 * given to RegisterBoxes and turns the dialog's answer into accepted or cancelled.
 */
#include "services/CWarningService.h"

#include "framework/CDialog.h"
#include "services/CMevrickSession.h"
#include "services/WarningBits.h"

namespace {
CWarningService::BoxFactory& Factory()
{
    // Created on first use, so a factory can be registered even during static initialisation.
    static CWarningService::BoxFactory factory;
    return factory;
}

DWORD* Mask()
{
    CMevrickSession* session = GetMevrickSession();
    return session ? &session->WarningMask() : nullptr;
}
}

void CWarningService::RegisterBoxes(BoxFactory factory) { Factory() = std::move(factory); }

BOOL CWarningService::IsWarningBitSet(DWORD bits)
{
    const DWORD* m = Mask();
    return m && (*m & bits) != 0;
}

void CWarningService::SetWarningBits(DWORD bits)
{
    if (DWORD* m = Mask())
        *m |= bits;
}

void CWarningService::ToggleWarningBits(DWORD bits)
{
    if (DWORD* m = Mask())
        *m ^= bits;
}

void CWarningService::ClearWarningBits(DWORD bits)
{
    if (DWORD* m = Mask())
        *m &= ~bits;
}

void CWarningService::SetWarningBit(DWORD bits, BOOL on)
{
    if (on)
        SetWarningBits(bits);
    else
        ClearWarningBits(bits);
}

void CWarningService::ResetWarnings()
{
    // This bit stays set after a reset. AreAllWarningsEnabled compares with the same value, so the
    // two must change together.
    if (DWORD* m = Mask())
        *m = WARN_COMP_DATA_APPLY;
}

BOOL CWarningService::AreAllWarningsEnabled()
{
    const DWORD* m = Mask();
    return m && *m == WARN_COMP_DATA_APPLY;
}

int CWarningService::ShowBox(DWORD bit, const CString& text, QWidget* parent)
{
    // With several bits combined, one that is set is enough to suppress the box.
    if (IsWarningBitSet(bit) || !Factory())
        return WARNING_NOT_SHOWN;
    const std::unique_ptr<CDialog> box = Factory()(bit, text, parent);
    if (!box)
        return WARNING_NOT_SHOWN;
    return box->DoModal() == IDOK ? WARNING_ACCEPTED : WARNING_CANCELLED;
}

int CWarningService::ShowWarning(DWORD bit, const CString& text)
{
    return bit == WARN_SAVE_AS_DEFAULT ? int(WARNING_NOT_SHOWN) : ShowBox(bit, text, nullptr);
}

int CWarningService::ShowSaveAsDefaultWarning(QWidget* parent) { return ShowBox(WARN_SAVE_AS_DEFAULT, CString(), parent); }
