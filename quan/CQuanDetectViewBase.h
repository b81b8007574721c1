#pragma once

#include "quan/CQuanPageBase.h"
#include "document/CTirrelDlg.h"
#include "suite/methodmodel/CTirrelEventDefinitions.h"


#include <map>
#include <memory>

class CListCtrl;
class CRawfile;
class CTirrelEventList;
struct ComponentRecord;
struct PeakDetectionRecord;

// What the GC and the LC detection pages share: the "Detection" tab of the Quan page group,
// which edits the parameters of the current component's detection algorithm (Halvard, Ondrel or
// Merrow, the event-driven integrator; the algorithm itself is chosen on the identification
// page) and its peak identification.
//
// The page edits a copy of its own of the document's working component, taken anew at every
// load, commit and Cancel. A hint that arrives while changes are pending leaves them alone,
// except the hints of a new method or component, which drop them. OK commits the copy, records
// every changed field and re-detects on an attached raw file; the advanced dialogs, the data
// flags, the event-list dialog and the initial events commit only their own fields, at once.
//
// The parameter edits of the algorithms overlap; one algorithm's set is on show. Each edit has
// a pair of pictures, shown in the "Min" and "Max" boxes while it has the focus. The number of
// smoothing points must be odd: OK says so, leaving the edit says so unless the focus goes to
// Cancel, a tab or page switch refuses silently.
class CQuanDetectViewBase : public CQuanPageBase, public CTirrelDlg::Owner
{
public:
    enum : int {
        IDC_FLAGS = 6027,
        IDC_VALLEY_DETECTION = 6028,
        IDC_SMOOTHING = 6029,
        IDC_SN_THRESHOLD = 6030,
        IDC_EXPECTED_WIDTH = 6031,
        IDC_CONSTRAIN_WIDTH = 6032,
        IDC_PEAK_HEIGHT = 6033,
        IDC_TAILING = 6034,
        IDC_HIGHEST_PEAK = 6036,
        IDC_NEAREST_RT = 6037,
        IDC_MIN_PEAK_HEIGHT = 6039,
        IDC_ADVANCED = 6893,
        IDC_BASELINE_WINDOW = 6898,
        IDC_AREA_NOISE_FACTOR = 6899,
        IDC_PEAK_NOISE_FACTOR = 6900,
        IDC_ONDREL_PEAK_HEIGHT = 6901,
        IDC_ONDREL_TAILING = 6902,
        IDC_ONDREL_CONSTRAIN_WIDTH = 6903,
        IDC_EVENT_LIST = 6930,
        IDC_AUTO_INITIAL_EVENTS = 6972,
    };

    // What differs between the two pages besides their own controls.
    struct PageTexts
    {
        int integrationGroup;            // group boxes whose captions name the algorithm
        int detectionGroup;
        int eventListMode;               // CTirrelDlg::Mode
        int ondrelOwner;                 // COndrelPeakDetectionDlg::Owner
        const char* valleyLabel;         // the item of the valley detection check box
        const char* savedAsDefaultEvent;
        const char* autoInitialEventsEvent;
        const char* ondrelLabels[6];     // noise method, RMS, min width, multiplet, tail, scan window
    };

    CQuanDetectViewBase(UINT templateId, const PageTexts& texts, std::vector<QuanAuditField> pageFields);
    ~CQuanDetectViewBase() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    // The odd number of smoothing points, without a message.
    BOOL ValidatePage() override { return CheckSmoothingOdd(false); }

    // The event-list dialog's owner.
    bool CommitEventList(const CTirrelEventList& events) override;
    int EventTimeDecimals() const override;
    // A time picked in the preview goes into the open event list's time field.
    void OnRetentionTimePicked(double minutes) override;

protected:
    // The page's own part.
    // Controls of its identification, read from or shown into the record.
    virtual void ExchangeIdentification(ComponentRecord& r, bool save) = 0;
    // Further controls of the page (thresholds, ion ratio); false when one cannot be read.
    virtual bool ExchangePageFields(ComponentRecord&, bool) { return true; }
    // The identification layout of the copy, then the algorithm's.
    virtual void SetIdentificationControls() { SetAlgorithmControls(Algorithm()); }
    // Grids: set up once, pointed at every new copy, checked before a commit, their batch of
    // records written by OK and dropped by Cancel.
    virtual void SetupGrids() {}
    virtual void PointGridsAtCopy() {}
    virtual void FillGrids() {}
    virtual bool CheckGridsBeforeCommit() { return true; }
    virtual void FlushGridRecords() {}
    virtual void DropGridRecords() {}
    // A reference spectrum picked in the preview (hint 16).
    virtual void OnPickSpectrum() {}

    bool DoDataExchange(bool save) override;
    void OnAccept() override;
    // Cancel, and the "No" of the leave question: the copy taken anew.
    void OnDiscard() override;
    void UpdateEnabling() override;
    void InitializeEdits() override;
    void ClearModified() override;
    CString AuditValue(const QuanAuditField& field) const override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Marks the page pending; the initial events cannot be calculated meanwhile.
    void SetModified();
    int Algorithm() const;
    CRawfile* RawFile() const;
    CListCtrl* EventList() const;
    // The copy: a new one of the document's working component (pairs sorted by m/z).
    void TakeCopy();
    void SetAlgorithmControls(int algorithm);
    void EnableConstrainControls(bool mark);
    void EnableValleyControls(bool mark);
    bool CheckSmoothingOdd(bool message);
    BOOL EditsValid(std::initializer_list<int> ids) { return ValidateEdits(ids); }
    // The page's list and an open event-list dialog show the copy's events.
    void RefreshEventList();
    // A control of the page got the focus; false drops the focus change (GC: an open cell edit).
    virtual bool OnControlFocus(QWidget*) { return true; }

    std::unique_ptr<CComponentIO> m_pCopy;
    CTirrelEventDefinitions m_definitions;
    BOOL m_bInLayout = false;

private:
    void FillEventList();
    void Reload();
    void ReinitializeExpectedWidth();
    void CommitCopy();
    void ShowIllustration(QWidget* edit, bool show);
    void OnKillFocusSmoothing(QWidget* newFocus);
    void OnSmoothingChanged();
    void OnRefreshLayout();
    void SetHelpId();

    void OnAdvanced();
    void OnHalvardAdvanced(const CComponentIO& working);
    void OnOndrelAdvanced(const CComponentIO& working);
    void OnOpenEventList();
    void OnFlags();
    void OnAutoCalculateInitialEvents();
    void LogOndrelAdvancedChanges(const PeakDetectionRecord& settings);
    void LogEventListChanges(bool assign);

    PageTexts m_texts;
    CStringArray m_oldEventRows;
    // The text each double edit showed at the last load: a text left as it is keeps its value.
    std::map<int, CString> m_shownTexts;
};
