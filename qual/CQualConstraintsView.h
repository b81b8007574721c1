#pragma once

#include "qual/CElementConstGrid.h"
#include "qual/CIonConstGrid.h"
#include "qual/CQualPageBase.h"
#include "qual/ElementSymbolSet.h"
#include "suite/methodmodel/KI_RngStruct.h"

#include <memory>

class CConstraints;

// The "Library Search Constraints" tab of the Qual page group (template 6591): what narrows the
// hits of a library search: a molecular-weight range, a fragment of the compound name, other
// databases, element constraints (a grid of element conditions and the elements in the
// compound, all or some of them) and mass spectral peak constraints (a grid, absolute or
// relative). It edits a working copy of the method's constraints; the grids change the copy at
// once and queue their records. OK checks the copy, writes the queued and the page's records and
// copies it into the method; Cancel and "No" to the leave question drop both. No detection.
class CQualConstraintsView : public CQualPageBase, public QualConstraintsViewIds
{
public:
    CQualConstraintsView();
    ~CQualConstraintsView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    BOOL AreControlsValid() override;
    BOOL ValidatePage() override;
    QWidget* GetInvalidControl() override;
    void OnOK() override;

    const CConstraints* GetWorkingCopy() const { return m_pWorking.get(); }
    CElementConstGrid& ElementGrid() { return m_elementGrid; }
    CIonConstGrid& AbsoluteGrid() { return m_absoluteGrid; }
    CIonConstGrid& RelativeGrid() { return m_relativeGrid; }

protected:
    bool DoDataExchange(bool save) override;
    void DropPendingChanges() override;
    CString AuditValue(size_t row) const override;
    void ReloadFromMethod() override;

private:
    enum MenuGrid { MENU_NONE = 0, MENU_ELEMENTS = 1, MENU_IONS = 2 };

    void NewWorkingCopy();
    void SetupGrids();
    void SetupElementGrid();
    void SetupIonGrid(CIonConstGrid& grid, int id, int offeredTypes);
    void WireGrid(COcxGrid& grid, BYTE& editing, bool elements);
    void ShowModelInGrids();
    void ShowPeakGridOfType();
    void ApplyMolecularWeightAvailability();
    CIonConstGrid& PeakGrid();

    void RunRules();
    void ApplyMolecularWeightRule(bool byUser);
    void ApplyFragmentRule(bool byUser);
    void ApplyClearAllRule(bool byUser);
    void ApplyDatabasesRule(bool byUser);
    void ApplyElementsRule(bool byUser);
    void ApplyClearRule(bool markModified);
    void ApplyPeaksRule(bool byUser);
    void OnClearAllDatabases();
    void OnClearElements();
    void OnKillFocusElements();
    BOOL CheckElementList(BOOL showMessage, CString* normalised);

    void OnDeleteKey(COcxGrid& grid, int count, short& key, short shift);
    void OnContextMenu(COcxGrid& grid, const QPoint& globalPos);
    void OnDeleteConstraintRows();
    void OnInsertConstraintRow();
    void OnPeakTypeClicked(bool absolute);
    void SwitchMsPeakConstraintMode(bool toAbsolute);

    BOOL PassesRowChecks();
    void FocusCell(COcxGrid& grid, long row, long col);
    void OnCancel();
    void OnSaveAsDefault();

    CElementConstGrid m_elementGrid;
    CIonConstGrid m_absoluteGrid;
    CIonConstGrid m_relativeGrid;
    std::unique_ptr<CConstraints> m_pWorking;
    KI_RngStruct<double> m_range;
    ElementSymbolSet m_symbols;
    MenuGrid m_nMenuGrid = MENU_NONE;
    bool m_bGridsReady = false;
};
