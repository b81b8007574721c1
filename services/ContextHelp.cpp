/*
 * Maps a help kind and id to a context number and launches help on the given or suite file.
 */
#include "services/ContextHelp.h"

#include "framework/CHelpLauncher.h"
#include "suite/registry/KorvanePaths.h"

void ShowContextHelp(QWidget* owner, UINT kind, int id, const wchar_t* helpFile)
{
    ShowContextHelp(owner, kind, id, helpFile ? QString::fromWCharArray(helpFile) : CString());
}

void ShowContextHelp(QWidget*, UINT kind, int id, const CString& helpFile)
{
    int context = 0;
    switch (kind) {
    case 1: context = id; break;
    case 4: context = 1; break;
    case 11: context = 2; break;
    default: return;
    }
    CString file = helpFile;
    // The suite file is looked up only for an empty name; without one, nothing opens.
    if (file.isEmpty() && !GetKorvaneHTMLHelpFile(file))
        return;
    AfxLaunchHelp(file, context);
}
