#pragma once

#include "framework/CDialog.h"

class CHeader;

// File > Summary Information and the first step of File > Save As: shows a method file's header
// (the file named by the caller's text, its dates and who changed it last) and lets the user
// edit its description and creator. The header itself is not changed: the caller reads
// GetDescription and GetCreator after OK and decides.
class CSummaryInfoDlg : public CDialog
{
public:
    enum : UINT {
        IDD = 29100,
        IDC_FILE = 29101,
        IDC_DESCRIPTION = 29102,
        IDC_CREATOR = 29103,
        IDC_CREATED = 29104,
        IDC_CHANGED = 29105,
        IDC_CHANGED_BY = 29106,
    };
    // The longest description and creator kept: longer input is cut.
    static constexpr int MaxDescriptionLength = 4000;
    static constexpr int MaxCreatorLength = 256;

    CSummaryInfoDlg(const CHeader* header, QWidget* parent = nullptr, const CString& text = CString());

    CString GetDescription() const { return m_strDescription; }
    CString GetCreator() const { return m_strCreator; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    CString m_strText;
    CString m_strDescription;
    CString m_strCreator;
    CString m_strCreated;
    CString m_strChanged;
    CString m_strChangedBy;
};
