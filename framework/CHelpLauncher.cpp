#include "framework/CHelpLauncher.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
HelpLauncher& launcher()
{
    // The help file is a local HTML page; a context is the anchor "#<id>" in it.
    static HelpLauncher l = [](const CString& file, int id) {
        QUrl url = QUrl::fromLocalFile(file);
        if (id != 0)
            url.setFragment(QString::number(id));
        QDesktopServices::openUrl(url);
    };
    return l;
}
}

void AfxSetHelpLauncher(HelpLauncher l) { launcher() = std::move(l); }

void AfxLaunchHelp(const CString& helpFile, int contextId) { launcher()(helpFile, contextId); }
