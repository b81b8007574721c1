#pragma once

#include "framework/Types.h"

#include <functional>
#include <memory>

class CDialog;
class QWidget;

// The switchable warnings: the session's mask (a set bit means the warning is not shown) and
// the one dispatcher of their boxes. The boxes themselves belong to the frame, which registers
// the factory that makes them; without one, no box is shown.
class CWarningService
{
public:
    // The box of a bit with the caller's text and parent, or nullptr for a bit without a box.
    using BoxFactory = std::function<std::unique_ptr<CDialog>(DWORD bit, const CString& text, QWidget* parent)>;

    static void RegisterBoxes(BoxFactory factory);

    // The mask (usable before a document exists; all false or no-ops without a session).
    static BOOL IsWarningBitSet(DWORD bits);
    static void SetWarningBits(DWORD bits);
    static void ToggleWarningBits(DWORD bits);
    static void ClearWarningBits(DWORD bits);
    static void SetWarningBit(DWORD bits, BOOL on);
    static void ResetWarnings();
    static BOOL AreAllWarningsEnabled();

    // The dispatcher: 0 shown and accepted, 1 shown and cancelled, 2 not shown (switched off, no
    // box for the bit, a combination of bits, or the Save As Default bit, shown below).
    static int ShowWarning(DWORD bit, const CString& text = CString());
    // "Save As Default" with changes not yet applied, over parent, while its bit is clear.
    static int ShowSaveAsDefaultWarning(QWidget* parent);

private:
    static int ShowBox(DWORD bit, const CString& text, QWidget* parent);
};
