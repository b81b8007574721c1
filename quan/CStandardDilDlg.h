#pragma once

#include "quan/CBaseGrid.h"
#include "quan/CDilutionGrid.h"
#include "resources/QuanControlIds.h"
#include "suite/controls/CKC_Dialog.h"

#include <QStringList>

class COptions;
class CProcMethod;
class QPoint;

// "Standard Dilution" (template 6593): a base amount per target compound and a list of
// dilution levels. On OK every target compound's calibration levels are replaced by one level
// per dilution level, its amount the base amount times the factor. The dialog edits the options
// copy it is given; the caller puts that copy into the method on OK.
class CStandardDilDlg : public CKC_Dialog, public StandardDilDlgIds
{
public:
    CStandardDilDlg(COptions* options, CProcMethod* method, QWidget* parent);

    CDilutionGrid& DilutionGrid() { return m_dilutionGrid; }
    CBaseGrid& BaseGrid() { return m_baseGrid; }
    void OnDeleteRows();
    void OnInsertRow();

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void LoadBaseAmounts();
    double GetBaseAmount(const CString& name) const;
    void SetupGrids();
    void WireEvents();
    void UpdateCounts();
    void FillBaseGrid();
    QStringList BaseTexts() const;
    QStringList DilutionTexts() const;
    void SaveOldValues();
    void LogChanges();
    void LogGridChanges(const QStringList& oldTexts, const QStringList& newTexts, const char* label);
    void StoreBaseAmounts();
    void GenerateCalibrationLevels();
    void OnContextMenu(const QPoint& globalPos);

    CDilutionGrid m_dilutionGrid;
    CBaseGrid m_baseGrid;
    COptions* m_pOptions;
    CProcMethod* m_pMethod;
    BYTE m_bInitialised = 0;
    int m_nRowCount = 0;
    CBaseGrid::Targets m_targets;
    QStringList m_oldBase;
    QStringList m_oldDilution;
};
