#pragma once

#include "framework/CDialog.h"

class CCFRUtil;
class QListWidget;

// The study (data set) selection dialog. The studies are kept in the audit database; the New
// button adds one there (when the caller allows it).
class CDataSetListDlg : public CDialog
{
public:
    enum : UINT { IDD = 20100, IDC_STUDY_LIST = 20101, IDC_NEW_STUDY = 20102 };

    explicit CDataSetListDlg(QWidget* parent, CCFRUtil* audit = nullptr);

    void SetNewButton(bool enable, bool hide) { m_bNewEnabled = enable; m_bNewHidden = hide; }
    void LaunchedFromMenu(bool fromMenu) { m_bFromMenu = fromMenu; }
    void SetSelectedName(const CString& name) { m_strSelected = name; }
    CString GetSelectedName() const { return m_strSelected; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;

private:
    void OnNewStudy();
    void FillList();
    QListWidget* List() const;

    CCFRUtil* m_pAudit;
    bool m_bNewEnabled = true;
    bool m_bNewHidden = false;
    bool m_bFromMenu = false;
    CString m_strSelected;
};

// The name dialog behind the New button.
class CNewStudyDlg : public CDialog
{
public:
    enum : UINT { IDD = 20110, IDC_STUDY_NAME = 20111 };
    CNewStudyDlg(QWidget* parent) : CDialog(IDD, parent) {}
    CString m_strName;

protected:
    bool DoDataExchange(bool save) override;
};

// Initialises the study-list library once at start-up.
void DL_Init();
