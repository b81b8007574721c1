#pragma once

#include "framework/Types.h"
#include "suite/methodmodel/MethodTypes.h"

// What every file object of the method model shares: its file name, the error code of its last
// read or write (MethodFileError; 0 = fine) and two file-state settings.
class CBaseIO
{
public:
    // Files larger than this are refused before they are read: no method or result file of
    // this system comes near it, and a huge file must not exhaust the memory.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    CBaseIO() = default;
    CBaseIO(const CBaseIO&) = default;
    CBaseIO& operator=(const CBaseIO&) = default;
    virtual ~CBaseIO() = default;

    CString FileName() const { return m_fileName; }
    void FileName(const CString& path) { m_fileName = path; }

    BOOL IsError() const { return m_error != FILE_ERROR_NONE; }
    int GetErrorCode() const { return m_error; }
    // Which field or check failed, for a log; empty when there is nothing to add.
    CString GetErrorDetail() const { return m_errorDetail; }

    // Writes the object to FileName() atomically: the old file stays whole when the write fails.
    // Non-zero when written; on failure the error code says why. Objects that cannot be saved
    // answer 0 with FILE_ERROR_CANNOT_WRITE.
    virtual int SaveToDisk();

    // Two file-state settings that callers set around a save and before deleting the object
    // (1 and 0 for a freshly saved file). They are carried only: nothing here writes a file
    // except SaveToDisk, in particular never a destructor.
    int FileState(int which) const { return which == 0 ? m_fileState[0] : which == 1 ? m_fileState[1] : 0; }
    void SetFileState(int first, int second) { m_fileState[0] = first; m_fileState[1] = second; }

protected:
    void SetError(int code, const CString& detail = CString())
    {
        m_error = code;
        m_errorDetail = detail;
    }

private:
    CString m_fileName;
    int m_error = FILE_ERROR_NONE;
    CString m_errorDetail;
    int m_fileState[2] = {0, 0};
};
