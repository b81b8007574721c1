#pragma once

#include "document/PageCheck.h"
#include "document/PreviewState.h"
#include "framework/CDocument.h"
#include "suite/methodmodel/MethodTypes.h"

#include <array>
#include <functional>
#include <memory>

class CAnalysis;
class CComponentIO;
class CConstraints;
class CLibrarySearchOptions;
class CMevrickDocCommands;
class CMevrickFormView;
class COptions;
class CPeakDetection;
class CPeakOptions;
class CProcMethod;
class CRawfile;
class CRsltFile;
class CSpecEnhanceOptions;
class CView;
class QComboBox;

// The program's single document: the one processing method being edited, the raw file attached
// to it, the default component, the stored and working copies of the current component, and the
// values the pages and previews share. It lives from start-up to exit; New, Open and Import
// reuse it.
//
// Its state is its own: the pages, bars and previews read it through the accessors and change it
// through its operations; only the document creates and deletes the objects it owns. The method
// itself is reached through GetProcMethod and is null until the first New or Open has run.
class CMevrickDoc : public CDocument
{
public:
    CMevrickDoc();
    ~CMevrickDoc() override;

    // --- life cycle -----------------------------------------------------------------------
    bool OnNewDocument() override;
    bool OnOpenDocument(const CString& path) override;
    // Writes the method to the path; TRUE when written. The modified flag is the caller's.
    bool OnSaveDocument(const CString& path) override;
    CString GetSaveErrorText() const override;
    void OnCloseDocument() override;
    void DeleteContents() override;
    // The close question; FALSE keeps the method open.
    bool SaveModified() override;
    // An empty path saves as, any other saves; TRUE when the method was written.
    bool DoSave(const CString& path, bool replace = true) override;
    void SetTitle(const CString& title) override;

    // File > Save (57603) and File > Save As (57604); TRUE when the method was written.
    BOOL OnFileSave();
    BOOL OnFileSaveAs();
    // File > Import Method (6310).
    void ImportMethodFromResultFile();
    // The raw file the method names, attached when the start page is first shown after an open.
    void OpenMethodRawFile();

    // Mass settings for the whole method and its copies (File > New, Options > Masses).
    void ApplyMassSettings(int precision, double tolerance, int unit);
    static void ApplyMassSettingsToComponent(CComponentIO* component, int precision, double tolerance, int unit);
    static void ApplyMassSettingsToPeakDetection(CPeakDetection* peakDetection, int precision, double tolerance,
                                                 int unit);

    // --- the method and its parts (null or 0 without a method) ------------------------------
    CProcMethod* GetProcMethod() const { return m_pMethod.get(); }
    COptions* GetOptions() const;
    CSpecEnhanceOptions* GetSpecEnhanceOptions() const;
    CConstraints* GetConstraints() const;
    CLibrarySearchOptions* GetLibrarySearchOptions() const;
    CPeakDetection* GetQualPeakDetection() const;
    BOOL IsInternalStandardMethod() const;
    int NumComponents() const;
    POSITION GetStartComponentPos() const;
    CComponentIO* GetNextComponent(POSITION& pos) const;
    CComponentIO* GetComponent(const CString& name) const;
    CPeakOptions* GetPeakOptions() const { return m_pPeakOptions; }

    // --- current component, its copies, the default component -------------------------------
    CComponentIO* GetCurrentComponent() const { return m_pCurrentComponent; }
    CComponentIO* GetWorkingComponent() const { return m_pWorkingComponent; }
    // A new stored copy when the component is another one (null: none); with makeWorkingCopy a
    // new working copy of the stored one.
    void SetCurrentComponent(const CComponentIO* component, BOOL makeWorkingCopy);
    CComponentIO* SelectComponentByName(const CString& name, BOOL makeWorkingCopy);
    // Renews only the working copy; returns it.
    CComponentIO* ResetWorkingComponent();
    // Writes the working copy into the method's component of the same name; nothing when the
    // method has none of that name. Neither marks the method modified nor broadcasts.
    void CommitWorkingComponent();
    // Applies one change to the method's component of the working copy's name, to the stored
    // copy and to the working copy itself: a dialog of a page commits its own fields so, while
    // the page's other pending values stay pending. Neither marks the method modified nor
    // broadcasts.
    void CommitToCurrentComponent(const std::function<void(CComponentIO&)>& change);
    void DeleteComponent(const CString& name);
    // Re-reads the user's saved default component into the default component and returns it.
    CComponentIO* MakeDefaultComponent();
    // The default component as it is (reading it changes nothing).
    CComponentIO* GetDefaultComponent() const { return m_pDefaultComponent; }
    // The peak purity tab of the Quan pages: only for a PDA component of a method with components.
    BOOL HasPurityTab(const CComponentIO* component) const;
    // Fills a combo with component names in retention-time order. Kind -1 every component; 0, 1
    // and 4 those of that type; 3 the retention-time references; any other kind none. With
    // addNoneEntry the entry "<None>" comes first. Entry 0 is selected.
    void FillComponentCombo(QComboBox* combo, int kind, BOOL addNoneEntry) const;

    // --- view set and page ------------------------------------------------------------------
    int GetViewSet() const { return m_nViewSet; }
    // Broadcasts hint 10 with the new view set.
    void SetViewSet(int viewSet);
    void SetCurrentPage(int page) { m_nCurrentPage = page; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetRTPrecision() const { return m_nRTPrecision; }
    // The page on show: the last of the document's views that is a page; nullptr without one.
    CMevrickFormView* GetPageOnShow() const;
    // The one check of every way of leaving the page on show or committing the method
    // (CMevrickFormView::CheckBeforeLeaving); true without a page.
    BOOL CheckPageOnShow(PageCheck check) const;

    // --- values shared with the previews ----------------------------------------------------
    void SetSpectrumTime(double time) { m_preview.m_dSpectrumTime = time; }
    double GetSpectrumTime() const { return m_preview.m_dSpectrumTime; }
    void SetPickedRanges(double a, double b, double c, double d);
    // The range picked on the spectrum axis (m/z or nm), kept within the spectral limits of the
    // attached raw file's current detector and ordered low to high.
    void SetRawTimeRange(double low, double high);
    // Keeps low and high within [limitLow, limitHigh] and orders them; limits given the wrong
    // way round are ordered first.
    static void ClampToSpectralLimits(double& low, double& high, double limitLow, double limitHigh);
    void SaveChroZoomRange(double low, double high);
    void SaveSpecZoomRange(double low, double high);
    // Every preview forgets its picks and marker actions.
    void ResetChroSpecViews();

    // --- broadcast --------------------------------------------------------------------------
    // Every view but the sender gets OnUpdate(sender, hint, hintObject).
    void UpdateViews(CView* sender, long hint, QObject* hintObject = nullptr);
    // The main window's title follows the document (title, view set, page, read-only).
    static void UpdateFrameTitle();

    // --- method checks and level copying ----------------------------------------------------
    BOOL CheckIstdReferences();
    void FixUndefinedComponents();
    static int GetMinCalibrationLevels(const CComponentIO* component);
    // Warns about the first component with too few levels; never refuses.
    BOOL CheckCalibrationLevels();
    void CopyCalLevelsToAll(const CComponentIO* source);
    void CopyQCLevelsToAll(const CComponentIO* source);
    void CopySurrogateLevelsToAll(const CComponentIO* source);

    // --- raw file and detection runners (CMevrickDocRunners.cpp) -----------------------------
    // Opens and decodes the raw file, runs test processing on a copy of the method without
    // components, makes it the document's raw file with its result file and scan filters,
    // detects the current component and broadcasts HINT_RAW_FILE_CHANGED. FALSE with the message
    // prefix in errorText (empty when the page on show refused: it has the focus) and the
    // document as it was.
    BOOL AttachRawFile(const CString& path, CString& errorText);
    // File > Open Raw File (6306).
    void OnFileOpenRawFile();
    // A result file (owned by the caller) of the raw file processed with the method (loaded from
    // methodPath when null), with the detection of the view set on show; null when the raw file
    // or the method cannot be read. Sets the pending-detection flags.
    CRsltFile* RunTestProcessing(const CString& rawFileName, const CString& methodPath, CString& resultFileName,
                                 CProcMethod* method);
    // The same on a raw file already open (attach decodes the run once, not twice).
    CRsltFile* RunTestProcessing(CRawfile& raw, const CString& methodPath, CString& resultFileName,
                                 CProcMethod* method);
    // The runners, under the wait cursor; each does nothing without an attached raw file. The
    // engine writes its results into the result file (keyed by component) and the components.
    // The working component, after its retention-time reference when it adjusts by one.
    void DetectCurrentComponent();
    // Only for a component of the event-driven integrator.
    void AutoDetectTirrelInitialValuesCurrentComponent(CComponentIO* component);
    void DetectComponents();
    // The qualitative detection by the method's PeakDetectionType.
    void DetectGenerics();
    // Only when the qualitative detection is the event-driven integrator.
    void AutoDetectTirrelInitialValuesGenerics();

private:
    // m_saFilters from the raw file's MS scans, at the run's filter mass precision.
    void ReadScanFilters();
    // The faults the attached raw file was read despite, in the status bar ("Ready" without).
    void ShowRawFileWarning() const;
    CString m_strRawFileError;   // why the last attach refused its file, as the reader says it
    // Points an engine at the raw file, the method and the result file; false without them.
    bool PrepareEngine(CAnalysis& engine) const;

public:

    // --- the switchable-warning mask of the application (usable before a document exists) -----
    static BOOL IsWarningBitSet(DWORD bits);
    static void SetWarningBits(DWORD bits);
    static void ToggleWarningBits(DWORD bits);
    static void ClearWarningBits(DWORD bits);
    static void SetWarningBit(DWORD bits, BOOL on);
    static void ResetWarnings();
    static BOOL AreAllWarningsEnabled();
    // The one dispatcher of the switchable warnings: 0 shown and accepted, 1 shown and
    // cancelled, 2 not shown (the warning service, with the boxes the frame registered).
    static int ShowWarning(DWORD bit, const CString& text = CString());
    // "Apply changes?" for a page with pending changes, unless it is switched off, then the
    // remembered answer: apply or discard; cancel when the user cancelled the question.
    enum ApplyChangesAnswer { ANSWER_CANCEL, ANSWER_APPLY, ANSWER_DISCARD };
    static ApplyChangesAnswer AnswerApplyChanges();

    // Options > Chromatography By and Calibration By: the method-wide setting and what follows
    // from it for every component (the calibration mode asks first).
    void SetChromatographyType(int type);
    void SetCalibrationMode(int mode);

    // --- menu commands ----------------------------------------------------------------------
    // The document's menu commands (File, View, Options, GoTo, Help) live in a command target
    // it owns; the router offers a command to the document, which passes it on.
    bool OnCmdMsg(UINT id) override;
    bool OnUpdateCmdUI(CCmdUI* ui) override;
    bool HasCommand(UINT id) const override;
    CMevrickDocCommands& Commands() { return *m_pCommands; }
    // The signature record of the rights service for the print right: four lists, copied one
    // to one at File > Print. The application sets the source; without one the lists stay
    // empty.
    using SignatureSource = std::function<std::array<CStringArray, 4>()>;
    static void SetSignatureSource(SignatureSource source);
    static const SignatureSource& GetSignatureSource();
    // The method report dialog, run modally once File > Print's checks have passed. It lives
    // with the pages, above the document, so the application sets it; without one File > Print
    // ends after its checks.
    using MethodReport = std::function<void()>;
    static void SetMethodReport(MethodReport report);
    static const MethodReport& GetMethodReport();

    // --- the state the pages, bars and previews read -----------------------------------------
    CRawfile* GetRawFile() const { return m_pRawFile; }
    CRsltFile* GetResultFile() const { return m_pResultFile; }
    CProcMethod* GetTestMethod() const { return m_pTestMethod; }
    const CStringArray& GetScanFilters() const { return m_saFilters; }
    int GetQuanDetectionPending() const { return m_bQuanDetectionPending; }
    int GetQualDetectionPending() const { return m_bQualDetectionPending; }
    int GetPeakDetectionAlgorithm() const { return m_nPeakDetectionAlgorithm; }
    int GetMassPrecision() const { return m_nMassPrecision; }
    double GetMassResolution() const { return m_dMassResolution; }
    int GetMassResolutionUnit() const { return m_nMassResolutionUnit; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    // 0 after File > New found no saved chromatography default, until the identification page
    // has asked for it.
    BYTE IsChromatographyKnown() const { return m_bChromatographyKnown; }
    void SetChromatographyKnown(BYTE known) { m_bChromatographyKnown = known; }
    // The qualitative identification page's working copy (not owned), so that Options > Masses
    // reaches it; null while that page is not on show.
    CPeakDetection* GetQualPeakDetectionCopy() const { return m_pQualPeakDetectionCopy; }
    void SetQualPeakDetectionCopy(CPeakDetection* copy) { m_pQualPeakDetectionCopy = copy; }
    // Set after an open: true once, for the start page, which then attaches the method's raw file.
    bool TakeOpenRawFilePending();
    // 1 while the component list gives the keyboard focus back to the page.
    int IsFocusFromComponentList() const { return m_bFocusFromComponentList; }
    void SetFocusFromComponentList(int on) { m_bFocusFromComponentList = on; }
    // The four signature lists File > Print took from the rights service (n = 1 to 4).
    const CStringArray& GetSignatureList(int n) const;
    // What the previews keep here and their picks hand to the pages.
    PreviewState& GetPreviewState() { return m_preview; }
    const PreviewState& GetPreviewState() const { return m_preview; }

private:
    bool SaveAs();
    void RequestDiscardOfPendingRecords() { m_bDiscardRecordsOnReplace = true; }
    void KeepPendingRecords() { m_bDiscardRecordsOnReplace = false; }
    // Drops the audit records the user chose not to save, once their method is gone.
    void DiscardRecordsOfReplacedMethod();
    void MakeUntitled();
    CString DefaultTitle() const;
    void ApplyNewMethodSettings();
    bool SelectFirstComponentByRT();

    std::unique_ptr<CProcMethod> m_pMethod;
    // Set when the user chose not to save (or may not save) at the close question: the pending
    // audit records are dropped when the method is replaced or closed, and kept when it stays.
    bool m_bDiscardRecordsOnReplace = false;

    // The commands are the document's own; tests set up states the program reaches only
    // through files and runs.
    friend class CMevrickDocCommands;
    friend struct CMevrickDocTestAccess;

    std::unique_ptr<CMevrickDocCommands> m_pCommands;

    CRawfile* m_pRawFile = nullptr;
    CRsltFile* m_pResultFile = nullptr;
    CProcMethod* m_pTestMethod = nullptr;
    CComponentIO* m_pDefaultComponent = nullptr;
    CComponentIO* m_pCurrentComponent = nullptr;
    CComponentIO* m_pWorkingComponent = nullptr;
    CPeakDetection* m_pQualPeakDetectionCopy = nullptr;   // not owned
    CStringArray m_saFilters;
    int m_bQualDetectionPending = 1;
    int m_bQuanDetectionPending = 1;
    BYTE m_bChromatographyKnown = 1;
    int m_nViewSet = 0;
    int m_nCurrentPage = 0;
    CPeakOptions* m_pPeakOptions = nullptr;
    int m_bOpenRawFilePending = 0;
    int m_nPeakDetectionAlgorithm = 0;
    int m_nRTPrecision = 2;
    int m_nMassPrecision = 2;
    double m_dMassResolution = 0.0;
    int m_nMassResolutionUnit = 0;
    PreviewState m_preview;
    int m_bFocusFromComponentList = 0;
    BOOL m_bReadOnly = false;
    CStringArray m_saSignatureList1, m_saSignatureList2, m_saSignatureList3, m_saSignatureList4;
};

// The session's document (the one the program edits), or nullptr before it exists.
CMevrickDoc* GetMevrickDoc();
