/*
 * Stores defaults as complete method files and reads them back. Both savers build a CProcMethod in
 * memory, let the caller's callback edit it and pass it to Write, which does the disk work and
 * reports a failure. They differ in where the callback starts: SaveDefault from a new method,
 * UpdateDefault from the saved one if it loads.
 */
#include "suite/shareddialogs/DefaultFiles.h"

#include "suite/shareddialogs/DefaultSettings.h"

#include "framework/CPromptService.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodStrings.h"

#include <QDir>
#include <QFileInfo>

namespace {
BOOL Write(CProcMethod& method, const CString& path)
{
    // SaveToDisk takes no path, so the target must be set on the method first.
    method.FileName(path);
    if (QDir().mkpath(DefaultSettingsFolder()) && method.SaveToDisk())
        return true;
    AfxMessageBox(QStringLiteral("The default could not be saved to %1: %2")
                      .arg(QDir::toNativeSeparators(path), MethodFileErrorText(method.GetErrorCode())),
                  MB_OK | MB_ICONERROR);
    return false;
}
}

CString DefaultFileOf(const char* name) { return DefaultSettingsFolder() + '/' + QString::fromLatin1(name); }

std::optional<CProcMethod> LoadDefault(const CString& path)
{
    // A default that was never saved is normal, so it returns here before the warning below can
    // appear.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    CProcMethod method(path, CProcMethod::OPEN_READ_ONLY);
    if (method.IsError()) {
        AfxMessageBox(QStringLiteral("The saved default %1 cannot be read: %2\nThe built-in defaults are used instead.")
                          .arg(QDir::toNativeSeparators(path), MethodFileErrorText(method.GetErrorCode())),
                      MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    return method;
}

BOOL SaveDefault(const CString& path, const std::function<void(CProcMethod&)>& fill)
{
    CProcMethod method;
    fill(method);
    return Write(method, path);
}

BOOL UpdateDefault(const CString& path, const std::function<void(CProcMethod&)>& change)
{
    CProcMethod method;
    if (QFileInfo::exists(path)) {
        // A damaged file is replaced only by a successful write, so it stays on disk until then.
        CProcMethod saved(path, CProcMethod::OPEN_READ_ONLY);
        // A load error shows no message here; change then works on the new method.
        if (!saved.IsError())
            method = saved;
    }
    change(method);
    return Write(method, path);
}
