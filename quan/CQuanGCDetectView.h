#pragma once

#include "quan/CIRCGrid.h"
#include "quan/CMassIntGrid.h"
#include "quan/CQuanDetectViewBase.h"

class QPoint;

// The "Detection" tab of the Quan page group for a GC method (template 6148). Besides the
// parameters of the detection algorithm it identifies the peak by Spectrum (a reference
// spectrum of up to 50 m/z-intensity pairs, typed or taken from the attached raw file, and three
// search thresholds), by Highest peak or by Nearest RT, then for an MS detector with ion ratio
// confirmation by up to five qualifier ions. The grids' edits are batched as history records
// that OK writes and Cancel drops; while a cell edit is open the focus stays in its grid.
class CQuanGCDetectView : public CQuanDetectViewBase
{
public:
    enum : int {
        IDC_SPECTRUM = 6035,
        IDC_FORWARD = 6040,
        IDC_REVERSE = 6041,
        IDC_MATCH = 6042,
        IDC_COELUTION = 6052,
        IDC_IRC_ENABLE = 6099,
        IDC_TARGET_WEIGHTED = 6100,   // 6103, 6104, 6105: the other target methods
        IDC_WINDOW_ABSOLUTE = 6106,
        IDC_WINDOW_RELATIVE = 6107,
        IDC_STANDARD_LEVEL = 6108,
        IDC_SPECTRUM_GRID = 6140,
        IDC_ION_GRID_HIDDEN = 6141,
        IDC_IRC_UNAVAILABLE = 6494,
        IDC_RESPONSE = 6548,
        IDC_ION_GRID = 6752,
    };
    // The grid of the last context menu.
    enum ContextGrid { CONTEXT_SPECTRUM = 0, CONTEXT_ION_HIDDEN = 1, CONTEXT_ION = 2, CONTEXT_NONE = 3 };

    CQuanGCDetectView();
    ~CQuanGCDetectView() override;

    BOOL AreControlsValid() override;
    // The grid whose cell edit is open.
    QWidget* GetInvalidControl() override;

    CMassIntGrid& SpectrumGrid() { return m_spectrumGrid; }
    CIRCGrid& IonGrid() { return m_ionGrid; }

protected:
    void ExchangeIdentification(ComponentRecord& r, bool save) override;
    bool ExchangePageFields(ComponentRecord& r, bool save) override;
    void SetIdentificationControls() override;
    void SetupGrids() override;
    void PointGridsAtCopy() override;
    void FillGrids() override;
    bool CheckGridsBeforeCommit() override;
    void FlushGridRecords() override;
    void DropGridRecords() override;
    void OnPickSpectrum() override;
    void InitializeEdits() override;
    CString AuditValue(const QuanAuditField& field) const override;
    bool OnControlFocus(QWidget* control) override;

private:
    void ShowIdentification(int type, bool ionRatioOn);
    void OnIdentificationRadio(int type);
    void OnEnableIonRatio();
    void SetupGridColumns();
    void WireGrid(COcxGrid& grid, BYTE& editing, int context);
    COcxGrid* ContextGrid();
    int ContextEntries() const;
    void OnContextMenu(int context, const QPoint& globalPos);
    void OnGridDeleteRows();
    void OnGridInsertRow();
    void OnGridKeyUp(COcxGrid& grid, int entries, short& key, short shift);
    void ResizeGrids();
    void BatchReferenceSpectrum(const std::vector<CMIPair>& before, const std::vector<CMIPair>& after);

    CMassIntGrid m_spectrumGrid;
    CIRCGrid m_ionGrid;         // 6752: m/z, target ratio, window
    CIRCGrid m_ionGridHidden;   // 6141: m/z, window
    int m_nContextGrid = CONTEXT_NONE;
    bool m_bGridsReady = false;
    int m_nShownType = -1;      // the identification the layout shows
    CString m_coelutionText;    // the coelution as last shown: left so, it keeps its value
};
