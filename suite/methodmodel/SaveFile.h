#pragma once

#include "framework/Types.h"

#include <QString>

// Writes a file whole or not at all: the text goes to a temporary file beside it,
// "<name>.mevrick-save-XXXXXX", which is synced and then renamed over the file (a link is
// followed to the file it names; the file keeps its permissions). A process killed during a
// save leaves the old file whole and, at worst, its temporary: the next save into the folder
// removes the temporaries of ours that no live save holds (each save holds a lock on its own).
// Errors are MethodFileError codes with the system's reason.
class SaveFile
{
public:
    explicit SaveFile(const CString& path);
    ~SaveFile();   // an uncommitted temporary is removed
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool open();
    bool write(const char* data, size_t size);
    bool commit();

    int errorCode() const { return m_error; }
    CString errorText() const { return m_errorText; }

    // Removes the stale temporaries of ours in `folder`: files of this user named
    // "*.mevrick-save-XXXXXX" that no save holds. The number removed.
    static int RemoveStaleTemporaries(const CString& folder);

private:
    // Records why; a file that cannot even be made is FILE_ERROR_CANNOT_WRITE (a full disk
    // is said as such in every step).
    bool fail(int error, const QString& doing, bool creating = false);
    void discard();

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    int m_mode = -1;   // the permissions of the file replaced, -1 for a new file
    int m_error = 0;
    CString m_errorText;
};
