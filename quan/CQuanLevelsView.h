#pragma once

#include "quan/CLevelGrid.h"
#include "quan/CQuanPageBase.h"
#include "resources/QuanControlIds.h"

#include <memory>

class CCmdUI;
class QPoint;

// The "Levels" tab of the Quan page group (template 6592): a target compound's calibration and
// QC levels, or a surrogate's levels with the amount spiked into unknowns and its recovery
// limits; an internal standard has none. The page edits a copy of its own of the working
// component; its grid edits are batched as history records that OK writes and Cancel drops.
class CQuanLevelsView : public CQuanPageBase, public QuanLevelsViewIds
{
public:
    enum ContextGrid { CONTEXT_CALIBRATION = 1, CONTEXT_QC = 2, CONTEXT_SURROGATE = 3 };

    CQuanLevelsView();
    ~CQuanLevelsView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    BOOL AreControlsValid() override;
    QWidget* GetInvalidControl() override;

    void OnStandardDilution();
    void OnUpdateStandardDilution(CCmdUI* ui);

    CLevelGrid& CalGrid() { return m_calGrid; }
    CLevelGrid& QCGrid() { return m_qcGrid; }
    CLevelGrid& SurrogateGrid() { return m_surrogateGrid; }

protected:
    bool DoDataExchange(bool save) override;
    void OnAccept() override;
    void OnDiscard() override;
    void InitializeEdits() override;
    void ClearModified() override;

private:
    void TakeCopy();
    int ComponentType() const;
    void SetupGrids();
    void SetupGrid(CLevelGrid& grid, int id, int mode);
    void WireGridEvents(CLevelGrid& grid, CLevelGrid* other);
    void ApplyLayout();
    void PointGridsAtCopy();
    void InitSpikeEdits();
    void ShowNoLevelsWarning();
    bool CheckLevelCount();
    bool CheckNames(CLevelGrid& grid, UINT notUnique, UINT newOrBlank);
    void EmptyBatch();

    void OnKillFocusLowerRecovery();
    void OnContextMenu(CLevelGrid& grid, const QPoint& globalPos);
    void OnCopyLevelsToAll();
    void OnGridDeleteRows();
    void OnGridInsertRow();
    CLevelGrid* ContextGrid();

    std::unique_ptr<CComponentIO> m_pCopy;
    CLevelGrid m_calGrid;
    CLevelGrid m_qcGrid;
    CLevelGrid m_surrogateGrid;
    int m_nContextGrid = CONTEXT_CALIBRATION;
    BOOL m_bGridsReady = false;
    BOOL m_bLoaded = false;
    BOOL m_bGridEdited = false;
};
