#pragma once

#include "suite/controls/CKC_Dialog.h"
#include "suite/methodmodel/CComponentIO.h"

#include <array>

// "Data Flags" (template 6582): the area and height thresholds that flag a detected peak of one
// component. The two percentage thresholds are kept with the component but not offered. It
// edits a copy of its own: OK leaves the accepted values there and the caller commits them
// (CopyFlags) and then records them with LogChanges. Save As Default does what OK does and also
// stores the component as the default of new components; when OK is refused it stores nothing.
class CDetectionDataFlags : public CKC_Dialog
{
public:
    enum : int {
        IDC_HELP_BUTTON = 9,
        IDC_SAVE_AS_DEFAULT = 6025,
        IDC_AREA_THRESHOLD = 6197,
        IDC_AREA_PERCENT = 6198,
        IDC_HEIGHT_THRESHOLD = 6199,
        IDC_HEIGHT_PERCENT = 6200,
    };

    explicit CDetectionDataFlags(const CComponentIO& component, QWidget* parent = nullptr);

    const CComponentIO& GetComponent() const { return m_component; }
    // The four data-flag fields, from one component into another.
    static void CopyFlags(const CComponentIO& from, CComponentIO& to);
    // One history record per threshold whose text changed since the dialog opened.
    void LogChanges();

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;

private:
    bool Accept();
    void OnSaveAsDefault();
    void OnHelp();

    CComponentIO m_component;
    std::array<CString, 2> m_oldValues;   // area, height
};
