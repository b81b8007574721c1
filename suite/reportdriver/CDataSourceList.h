#pragma once

#include "framework/Types.h"

#include <QDateTime>
#include <QList>

#include <array>

// The data-source list ("DSList.txt") that the method report hands to its report engine: the
// files of the report, its signature lines and who created it. The file is UTF-8 text, every
// line ended by CR LF on every platform, in this order:
//
//   <REM  Start of Brennock Data Sample List file>
//   <REPORT_FILES>
//   SaveAs=<the PDF file to save>              only when there are signature captions
//   <the temporary method copy>
//   </REPORT_FILES>
//   <SIGNATURES>                               only when there are signature meanings
//   caption;meaning;signer;note                one line per caption; an empty text where a
//                                              shorter list has no entry (note included)
//   </SIGNATURES>
//   <CREATEDBY>
//   logon user;full name;date and time;
//   </CREATEDBY>
//
// Every field is escaped: "\" becomes "\\", ";" "\;", CR "\r" and LF "\n", so that no text (a
// user name, a signature caption, a path) can end its field or add a line.
class CDataSourceList
{
public:
    struct Signature
    {
        CString caption, meaning, signer, note;
        bool operator==(const Signature&) const = default;
    };
    // The signature lists as the rights service keeps them: captions, meanings, notes, signers.
    using SignatureLists = std::array<CStringArray, 4>;

    CString SaveAs;                  // the PDF file; empty: no "SaveAs=" line
    CString MethodCopy;              // the temporary method copy
    bool HasSignatureSection = false;
    QList<Signature> Signatures;     // the lines of the SIGNATURES section
    CString LogonUser, FullName, CreatedOn;

    // The list of one method report: the PDF path (when the captions are not empty) from the
    // data folder, the template's name and `now`; one signature line per caption, reading the
    // other lists only as far as they reach; the section when the meanings are not empty; the
    // creation line with `now` as the user's locale writes a date and time.
    static CDataSourceList Build(const CString& templatePath, const CString& dataFolder, const QDateTime& now,
                                 const SignatureLists& lists, const CString& methodCopyPath,
                                 const CString& logonUser, const CString& fullName);

    // <data folder>/<template name without folder and extension>_<yyMMddHHmmss>.pdf
    static CString PdfPath(const CString& dataFolder, const CString& templatePath, const QDateTime& now);

    // The lines of the file, without their line ends.
    CStringArray Lines() const;

    // Writes the file (replacing one that is there); FALSE with `error` when it cannot.
    BOOL Write(const CString& path, CString& error) const;
    // Reads a file written by Write (LF alone also ends a line); FALSE with `error` naming the
    // line for anything else. `out` is set only on success.
    static BOOL Read(const CString& path, CDataSourceList& out, CString& error);

    bool operator==(const CDataSourceList&) const = default;

    static CString Escape(const CString& field);
    static CString Unescape(const CString& field);
};
