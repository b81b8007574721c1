// The document's menu commands: the view sets, File > Summary Information, Print, Audit Trail
// and Change Study Name, the GoTo programs, help, and the Options menu with component deletion.
#include "document/CMevrickDoc.h"

#include "app/AuditLog.h"
#include "app/AuditTexts.h"
#include "app/CMevrickApp.h"
#include "app/CStartupOptionsDlg.h"
#include "app/ContextHelp.h"
#include "app/RightIds.h"
#include "app/SecurityHelpers.h"
#include "document/CCalibrationOptions.h"
#include "document/CChromatographyOptions.h"
#include "document/CLowIntensityOptions.h"
#include "document/CMevrickFormView.h"
#include "document/CPreviewDisplay.h"
#include "document/DocumentTexts.h"
#include "document/Hints.h"
#include "document/OptionsTexts.h"
#include "frame/CMainFrame.h"
#include "frame/CViewBar.h"
#include "frame/WarningBits.h"
#include "framework/CPromptService.h"
#include "framework/CStringTable.h"
#include "framework/CWaitCursor.h"
#include "framework/CWndHelpers.h"
#include "resources/CommandIds.h"
#include "resources/FrameIds.h"
#include "resources/OptionsTemplates.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/plot/DisplayOptions.h"
#include "suite/registry/CKRegKey.h"
#include "suite/registry/KorvanePaths.h"
#include "suite/shareddialogs/CIdentOptionsDlg.h"
#include "suite/shareddialogs/CMassesOptions.h"
#include "suite/shareddialogs/CSummaryInfoDlg.h"
#include "suite/shareddialogs/KCFileDialog.h"
#include "suite/shareddialogs/LaunchProgram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QWhatsThis>

namespace {
constexpr DWORD kSaveBeforePrintFlags = 6;
constexpr int kHowToHelpKind = 4;

CMainFrame* Frame()
{
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

void PostToFrame(UINT id)
{
    if (CMainFrame* frame = Frame())
        frame->PostCommand(id);
}

void CheckViewButton(int buttonId)
{
    if (CMainFrame* frame = Frame(); frame && frame->m_wndViewBar)
        frame->m_wndViewBar->CheckViewButton(buttonId);
}

bool IsRadioSet(const CMevrickDoc& doc, int id)
{
    const CMevrickFormView* page = doc.GetPageOnShow();
    auto* button = page ? GetDlgItemAs<QAbstractButton>(page, id) : nullptr;
    return button && button->isChecked();
}

// Stands in for the method report of the report subsystem, which is not built yet: File >
// Print runs all its checks and then tells the user that no report is produced.
void MethodReportStandIn() { AfxMessageBox(QString::fromUtf8(OptionsText::ReportNotBuilt), MB_OK | MB_ICONINFORMATION); }

CMevrickDoc::SignatureSource& Signatures()
{
    static CMevrickDoc::SignatureSource source;
    return source;
}

constexpr int kSpectrumIdentificationRadio = 6035;
}

// --- the command map ------------------------------------------------------------------------------

void CMevrickDoc::MapMenuCommands()
{
    const auto always = [](CCmdUI* ui) { ui->Enable(true); };
    OnCommand(ID_FILE_SUMMARY_INFO, [this] { OnFileSummaryInfo(); });
    OnCommand(ID_FILE_AUDIT_TRAIL, [this] { OnFileAuditTrail(); });
    OnUpdateCommand(ID_FILE_AUDIT_TRAIL, always);
    OnCommand(ID_FILE_CHANGE_STUDY_NAME, [this] { OnFileChangeStudyName(); });
    OnUpdateCommand(ID_FILE_CHANGE_STUDY_NAME, [](CCmdUI* ui) {
        CMevrickApp* app = GetMevrickApp();
        if (!app || !app->m_bAuditOn) {
            ui->Enable(false);
            return;
        }
        CString word;
        CKRegKey key;
        if (!key.Open(HKEY_LOCAL_MACHINE, OptionsText::StudyWordKey) || !key.ReadStr(OptionsText::StudyWordValue, word) ||
            word.isEmpty())
            word = OptionsText::DefaultStudyWord;
        ui->SetText(QString::fromUtf8(OptionsText::ChangeStudyNameMenu).arg(word));
    });
    OnCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    OnCommand(ID_VIEW_QUAN, [this] { OnViewQuan(); });
    OnCommand(ID_VIEW_QUAL, [this] { OnViewQual(); });
    OnCommand(ID_VIEW_REPORTS, [this] { OnViewReports(); });
    OnCommand(ID_VIEW_PROGRAMS, [this] { OnViewPrograms(); });
    OnCommand(ID_OPTIONS_IDENTIFICATION, [this] { OnOptionsIdentification(); });
    OnCommand(ID_OPTIONS_DELETE_COMPONENT, [this] { OnOptionsDeleteComponent(); });
    OnUpdateCommand(ID_OPTIONS_DELETE_COMPONENT, [this](CCmdUI* ui) {
        const CString name = m_pCurrentComponent ? m_pCurrentComponent->ComponentName() : CString();
        const bool none = !m_pCurrentComponent || name == AfxLoadString(IDS_COMPONENT_NONE_ENTRY);
        ui->SetText(none ? QString::fromUtf8(OptionsText::DeleteComponentMenu)
                         : QString::fromUtf8(OptionsText::DeleteNamedMenu).arg(name));
        ui->Enable(!none);
    });
    OnCommand(ID_OPTIONS_DISPLAY, [this] { OnOptionsDisplay(); });
    OnUpdateCommand(ID_OPTIONS_DISPLAY, [this](CCmdUI* ui) {
        if (m_nViewSet != VIEWSET_QUAN && m_nViewSet != VIEWSET_QUAL)
            return;
        for (CView* view : GetViews()) {
            auto* preview = dynamic_cast<CPreviewDisplay*>(view);
            const int mode = preview ? preview->GetPlotMode() : CPreviewDisplay::PLOT_NONE;
            if (mode == CPreviewDisplay::PLOT_NONE)
                continue;
            if (mode == CPreviewDisplay::PLOT_CHROMATOGRAM) {
                ui->Enable(preview->GetDetectorOK() == 1);
            } else if (mode == CPreviewDisplay::PLOT_SPECTRUM) {
                // Reads the default component; rebuilding it here would undo the mass settings
                // the open applied to it.
                const CComponentIO* component = m_pWorkingComponent ? m_pWorkingComponent : GetDefaultComponent();
                const int detector = component ? component->DetectorType() : -1;
                ui->Enable((detector == 0 || detector == 3) && preview->GetDetectorOK() != 0);
            }
        }
    });
    OnCommand(ID_OPTIONS_ENABLE_WARNINGS, [this] { OnOptionsEnableWarnings(); });
    OnUpdateCommand(ID_OPTIONS_ENABLE_WARNINGS, [](CCmdUI* ui) { ui->Enable(!AreAllWarningsEnabled()); });
    OnCommand(ID_OPTIONS_CHROMATOGRAPHY, [this] { OnOptionsChromatography(); });
    OnUpdateCommand(ID_OPTIONS_CHROMATOGRAPHY, always);
    OnCommand(ID_OPTIONS_CALIBRATION, [this] { OnOptionsCalibration(); });
    OnCommand(ID_OPTIONS_SPECTRUM, [this] { OnOptionsSpectrum(); });
    OnUpdateCommand(ID_OPTIONS_SPECTRUM,
                    [this](CCmdUI* ui) { ui->Enable(IsRadioSet(*this, kSpectrumIdentificationRadio)); });
    OnCommand(ID_OPTIONS_SETTINGS, [this] { OnOptionsSettings(); });
    OnUpdateCommand(ID_OPTIONS_SETTINGS, always);
    OnCommand(ID_OPTIONS_MASSES, [this] { OnOptionsMasses(); });
    OnCommand(ID_OPTIONS_GOTO_TAMBERLY, [this] { OnOptionsGoToTamberly(); });
    OnCommand(ID_OPTIONS_GOTO_BRENNOCK, [this] { OnOptionsGoToBrennock(); });
    OnCommand(ID_OPTIONS_GOTO_TESSALY, [this] { OnOptionsGoToTessaly(); });
    OnCommand(ID_OPTIONS_GOTO_ORVISH, [this] { OnOptionsGoToOrvish(); });
    OnCommand(ID_OPTIONS_GOTO_HOME_PAGE, [this] { OnOptionsGoToHomePage(); });
    OnCommand(ID_HELP_HOW_TO, [this] { OnHelpHowTo(); });
    OnCommand(ID_CONTEXT_HELP_MODE, [this] { OnContextHelpMode(); });
}

// --- view sets -------------------------------------------------------------------------------------

void CMevrickDoc::CheckViewButtonOfViewSet(int viewSet) { CheckViewButton(CViewBar::ButtonOfViewSet(viewSet)); }

namespace {
// A switch of view set, from the View menu or the view bar, may go on: the page on show agreed
// to be left and, when Quan is left, the method's internal standards and levels pass. Nothing
// changes before: a refusal only checks the view bar's button of the view set on show again.
bool MayShowViewSet(CMevrickDoc& doc, int viewSet)
{
    const bool leavesQuan = doc.GetViewSet() == VIEWSET_QUAN && viewSet != VIEWSET_QUAN;
    if (doc.CheckPageOnShow(PageCheck::Leave) &&
        (!leavesQuan || (doc.CheckIstdReferences() && doc.CheckCalibrationLevels())))
        return true;
    doc.CheckViewButtonOfViewSet(doc.GetViewSet());
    return false;
}

// The previews of the view set to come start unzoomed, without picks.
void ResetPreviewRanges(CMevrickDoc& doc)
{
    if (CMevrickApp* app = GetMevrickApp()) {
        app->ResetChroZoomRange();
        app->ResetSpecZoomRange();
    }
    doc.SaveChroZoomRange(0.0, 0.0);
    doc.SaveSpecZoomRange(0.0, 0.0);
    doc.m_bPreviewPickMode = 0;
}
}

void CMevrickDoc::OnViewQuan()
{
    if (!MayShowViewSet(*this, VIEWSET_QUAN))
        return;
    ResetPreviewRanges(*this);
    if (CMainFrame* frame = Frame())
        frame->ResetQuanPageState();
    CheckViewButton(IDC_VIEW_QUAN);
    SetViewSet(VIEWSET_QUAN);
    if (m_pRawFile && m_bQuanDetectionPending == 1) {
        DetectComponents();
        m_bQuanDetectionPending = 0;
    }
    PostToFrame(ID_PAGE_QUAN_START);
}

void CMevrickDoc::OnViewQual()
{
    if (!MayShowViewSet(*this, VIEWSET_QUAL))
        return;
    ResetPreviewRanges(*this);
    if (CMainFrame* frame = Frame())
        frame->ResetQualPageState();
    CheckViewButton(IDC_VIEW_QUAL);
    SetViewSet(VIEWSET_QUAL);
    if (m_pRawFile && m_bQualDetectionPending == 1) {
        DetectGenerics();
        m_bQualDetectionPending = 0;
    }
    PostToFrame(ID_PAGE_QUAL_IDENTIFICATION);
}

void CMevrickDoc::OnViewReports()
{
    if (!MayShowViewSet(*this, VIEWSET_REPORTS))
        return;
    CheckViewButton(IDC_VIEW_REPORTS);
    CWaitCursor wait;
    SetViewSet(VIEWSET_REPORTS);
    PostToFrame(ID_PAGE_REPORTS);
}

void CMevrickDoc::OnViewPrograms()
{
    if (!MayShowViewSet(*this, VIEWSET_PROGRAMS))
        return;
    CheckViewButton(IDC_VIEW_PROGRAMS);
    CWaitCursor wait;
    SetViewSet(VIEWSET_PROGRAMS);
    PostToFrame(ID_PAGE_PROGRAMS);
}

// --- File ----------------------------------------------------------------------------------------------

void CMevrickDoc::OnFileSummaryInfo()
{
    if (!m_pMethod || !CheckPageOnShow(PageCheck::Input))
        return;
    CHeader& header = m_pMethod->Header();
    CSummaryInfoDlg dlg(&header, nullptr, GetPathName());
    if (dlg.DoModal() != IDOK || m_bReadOnly)
        return;
    CString oldDescription = header.ReadDesc();
    LogHistoryChange(&oldDescription, dlg.GetDescription(), DocText::SummaryInfoItem, AuditText::Edit, false, 0, 0);
    // The creator is saved with the method too: a new one alone is a change to be saved.
    if (dlg.GetCreator() != header.WhoCreatedId())
        SetModifiedFlag(true);
    header.WriteDesc(dlg.GetDescription());
    header.WhoCreatedId(dlg.GetCreator());
}

void CMevrickDoc::SetSignatureSource(SignatureSource source) { Signatures() = std::move(source); }

void CMevrickDoc::CopySignatureLists()
{
    CStringArray* lists[] = {&m_saSignatureList1, &m_saSignatureList2, &m_saSignatureList3, &m_saSignatureList4};
    for (CStringArray* list : lists)
        list->clear();
    CMevrickApp* app = GetMevrickApp();
    if (!app || !app->m_pSecurityCheck || !Signatures())
        return;
    const std::array<CStringArray, 4> record = Signatures()();
    for (size_t i = 0; i < record.size(); ++i)
        *lists[i] = record[i];
}

BOOL CMevrickDoc::SaveBeforePrint()
{
    const QFileInfo file(m_pMethod ? m_pMethod->FileName() : CString());
    CString folder;
    GetKorvaneMethodPath(folder);
    KCFileDialog dlg(false, OptionsText::MethodExtension, file.completeBaseName(), kSaveBeforePrintFlags,
                     OptionsText::MethodFilter);
    dlg.SetInitialFolder(folder);
    dlg.SetTitle(OptionsText::SaveMethodTitle);
    if (dlg.DoModal() != IDOK)
        return false;
    const CString path = dlg.GetPathName();
    if (!OnSaveDocument(path))
        return false;
    // The method now lives in the file just written: later saves and the title follow it.
    SetPathName(path, true);
    return true;
}

void CMevrickDoc::OnFilePrint()
{
    // The page is checked before anything is saved: a refused page saves nothing.
    if (!m_pMethod || !IsOperationAllowed(RIGHT_FILE_PRINT, OptionsText::AuthorizePrint) ||
        !CheckPageOnShow(PageCheck::Input))
        return;
    CopySignatureLists();
    if (!m_saSignatureList2.isEmpty() && IsModified()) {
        if (!SaveBeforePrint())
            return;
        SetModifiedFlag(false);
    }
    if (CheckPageOnShow(PageCheck::Leave)) {
        if (!CheckIstdReferences() || !CheckCalibrationLevels())
            return;
        UpdateViews(nullptr, HINT_METHOD_CHANGED);
    }
    MethodReportStandIn();
}

void CMevrickDoc::OnFileAuditTrail()
{
    CMevrickApp* app = GetMevrickApp();
    CString name = app ? app->GetSessionAppName() : CString();
    if (name.isEmpty())
        name = OptionsText::DefaultAppName;
    // The application's name goes to the viewer as one argument, whatever it holds.
    InvokeApp(OptionsText::AuditViewer, CStringArray{QStringLiteral("/App"), name});
}

void CMevrickDoc::OnFileChangeStudyName()
{
    CMevrickApp* app = GetMevrickApp();
    if (app && CheckOperationRights(RIGHT_CHANGE_STUDY_NAME, true, app->m_strExeName, app->m_pSecurityCheck))
        app->SelectStudy(true);
}

// --- GoTo and help ---------------------------------------------------------------------------------------

void CMevrickDoc::OnOptionsGoToTamberly() { InvokeApp(PROGRAM_TAMBERLY, 0, nullptr, nullptr); }
void CMevrickDoc::OnOptionsGoToBrennock() { InvokeApp(PROGRAM_BRENNOCK, 0, nullptr, nullptr); }
void CMevrickDoc::OnOptionsGoToTessaly() { InvokeApp(PROGRAM_TESSALY, 0, nullptr, nullptr); }
void CMevrickDoc::OnOptionsGoToOrvish() { InvokeApp(PROGRAM_ORVISH, 0, nullptr, nullptr); }
void CMevrickDoc::OnOptionsGoToHomePage() { InvokeApp(PROGRAM_HOME_PAGE, 0, nullptr, nullptr); }

void CMevrickDoc::OnHelpHowTo()
{
    if (CheckPageOnShow(PageCheck::Input))
        ShowContextHelp(Frame(), kHowToHelpKind, 0);
}

void CMevrickDoc::OnContextHelpMode() { QWhatsThis::enterWhatsThisMode(); }

// --- Options: identification and masses ------------------------------------------------------------------

void CMevrickDoc::FormatVoidTime(int mode, double value, CString& text)
{
    if (mode == 0)
        text = QString::asprintf(OptionsText::VoidTimeValue, value);
    else if (mode == 1)
        text = OptionsText::VoidTimeFirstPeak;
    else
        text.clear();
}

void CMevrickDoc::LogIdentificationOptionChanges(const COptions& oldOptions, const COptions& newOptions)
{
    const OptionsRecord& o = oldOptions.Record();
    const OptionsRecord& n = newOptions.Record();
    CString oldVoid;
    CString newVoid;
    FormatVoidTime(o.VoidTimeMode, o.VoidTime, oldVoid);
    FormatVoidTime(n.VoidTimeMode, n.VoidTime, newVoid);
    LogHistoryChange(&oldVoid, newVoid, OptionsText::VoidTimeItem, AuditText::Edit, false, 0, 0);
    LogHistoryChangeDouble(o.BaselineWindow, n.BaselineWindow, OptionsText::BaselineWindowItem, AuditText::Edit, 0, 0);
    LogHistoryChangeDouble(o.NoiseTolerance * 100.0, n.NoiseTolerance * 100.0, OptionsText::NoiseToleranceItem,
                           AuditText::Edit, 0, 0);
    LogHistoryChangeInt(o.MinBaselineScans, n.MinBaselineScans, OptionsText::MinBaselineScansItem, AuditText::Edit, 0,
                        0);
}

void CMevrickDoc::OnOptionsIdentification()
{
    COptions* options = GetOptions();
    if (!options || !CheckPageOnShow(PageCheck::Input))
        return;
    const COptions before(*options);
    CIdentOptionsDlg dlg(options);
    if (dlg.DoModal() != IDOK || *options == before)
        return;
    if (m_pRawFile) {
        if (ShowWarning(WARN_REPROCESSING_QUAN_AND_QUAL) == WARNING_CANCELLED) {
            *options = before;
            return;
        }
        if (m_nViewSet == VIEWSET_QUAN) {
            DetectComponents();
            m_bQualDetectionPending = 1;
        } else {
            DetectGenerics();
            m_bQuanDetectionPending = 1;
        }
        UpdateViews(nullptr, HINT_REPLOT);
    }
    LogIdentificationOptionChanges(before, *options);
}

void CMevrickDoc::LogMassOptionChanges(int precision, double tolerance, int unit)
{
    const auto unitText = [](int u) {
        return u >= 0 && u < 3 ? CString(OptionsText::MassUnits[u]) : CString::number(u);
    };
    LogHistoryChangeDouble(m_dMassResolution, tolerance, OptionsText::MassToleranceItem, AuditText::Edit, 0, 0);
    if (unit != m_nMassResolutionUnit) {
        CString oldUnit = unitText(m_nMassResolutionUnit);
        LogHistoryChange(&oldUnit, unitText(unit), OptionsText::MassToleranceUnitsItem, AuditText::Modify, false, 0, 0);
    }
    LogHistoryChangeInt(m_nMassPrecision, precision, OptionsText::MassPrecisionItem, AuditText::Edit, 0, 0);
}

void CMevrickDoc::OnOptionsMasses()
{
    if (!m_pMethod)
        return;
    CMassesOptions dlg;
    dlg.m_nMassPrecision = m_nMassPrecision;
    dlg.m_dMassTolerance = m_dMassResolution;
    dlg.m_nMassToleranceUnit = m_nMassResolutionUnit;
    // The new masses reload every page: the page on show deals with its pending changes first.
    if (dlg.DoModal() != IDOK || ShowWarning(WARN_MASS_PRECISION_CHANGE) == WARNING_CANCELLED ||
        !CheckPageOnShow(PageCheck::Leave))
        return;
    LogMassOptionChanges(dlg.m_nMassPrecision, dlg.m_dMassTolerance, dlg.m_nMassToleranceUnit);
    m_nMassPrecision = dlg.m_nMassPrecision;
    m_dMassResolution = dlg.m_dMassTolerance;
    m_nMassResolutionUnit = dlg.m_nMassToleranceUnit;
    if (CMevrickApp* app = GetMevrickApp())
        app->SaveSpecLabelDecimals(m_nMassPrecision);
    ApplyMassSettings(m_nMassPrecision, m_dMassResolution, m_nMassResolutionUnit);
}

// --- Options: spectrum, chromatography, calibration, settings ---------------------------------------------

void CMevrickDoc::OnOptionsSpectrum()
{
    COptions* options = GetOptions();
    if (!options || !CheckPageOnShow(PageCheck::Input))
        return;
    CLowIntensityOptions dlg(options);
    if (dlg.DoModal() == IDOK)
        SetModifiedFlag(true);
}

void CMevrickDoc::SetChromatographyType(int type)
{
    COptions* options = GetOptions();
    if (!options)
        return;
    options->Record().Chromatography = type;
    if (type == 1) {
        const auto toChromatogramIdentification = [](CComponentIO* c) {
            if (c && c->Record().IdentificationType == 0)
                c->Record().IdentificationType = 1;
        };
        toChromatogramIdentification(m_pDefaultComponent);
        toChromatogramIdentification(m_pWorkingComponent);
        POSITION pos = GetStartComponentPos();
        while (pos)
            toChromatogramIdentification(GetNextComponent(pos));
    } else {
        MakeDefaultComponent();
    }
    SetModifiedFlag(true);
    if (m_nCurrentPage == PAGE_QUAN_DETECTION)
        PostToFrame(ID_PAGE_QUAN_DETECTION);
}

void CMevrickDoc::OnOptionsChromatography()
{
    if (!GetOptions() || !IsOperationAllowed(RIGHT_CHROMATOGRAPHY_OPTIONS, OptionsText::AuthorizeChromatography) ||
        !CheckPageOnShow(PageCheck::Input))
        return;
    CChromatographyOptions dlg;
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.m_nChromatography == GetOptions()->Record().Chromatography || !CheckPageOnShow(PageCheck::Leave))
        return;
    SetChromatographyType(dlg.m_nChromatography);
    SetModifiedFlag(true);
    dlg.LogChanges();
    if (m_pRawFile && ShowWarning(WARN_REPROCESS_ALL_COMPONENTS) != WARNING_CANCELLED) {
        DetectComponents();
        UpdateViews(nullptr, HINT_REPLOT);
    }
}

void CMevrickDoc::SetCalibrationMode(int mode)
{
    COptions* options = GetOptions();
    if (!options)
        return;
    if (mode == 0 || mode == 1) {
        const UINT question = mode == 0 ? IDS_CONFIRM_INTERNAL_STANDARD : IDS_CONFIRM_EXTERNAL_STANDARD;
        if (AfxMessageBox(question, MB_OKCANCEL) != IDOK)
            return;
    }
    OptionsRecord& r = options->Record();
    r.CalibrationMode = mode;
    r.CalModeFlagA = 1;
    r.CalModeFlagB = 1;
    POSITION pos = GetStartComponentPos();
    while (pos) {
        CComponentIO* c = GetNextComponent(pos);
        c->ClearAllCalLevels();
        c->ISTDReference(CString());
        if (mode == 1 && c->Record().ComponentType == COMPONENT_ISTD) {
            c->CalDeleteAll();
            c->QCDeleteAll();
            c->ISTDUnits(CString());
            c->Record().ISTDAmount = 1.0;
            c->Record().ComponentType = COMPONENT_TARGET;
            c->Record().CalibrationCurve = 0;
        }
    }
    if (m_pCurrentComponent)
        SetCurrentComponent(GetComponent(m_pCurrentComponent->ComponentName()), true);
    SetModifiedFlag(true);
    UpdateViews(nullptr, HINT_METHOD_CHANGED);
    if (CMevrickApp* app = GetMevrickApp())
        app->UpdateMainFrameTitle();
}

void CMevrickDoc::OnOptionsCalibration()
{
    if (!GetOptions() || !IsOperationAllowed(RIGHT_CALIBRATION_OPTIONS, OptionsText::AuthorizeCalibration) ||
        !CheckPageOnShow(PageCheck::Input))
        return;
    CCalibrationOptions dlg;
    if (dlg.DoModal() != IDOK)
        return;
    OptionsRecord& r = GetOptions()->Record();
    // A new calibration mode replaces the page's component: the page agrees first. A page that
    // stays (the user cancelled "Apply changes?") or a mode question answered Cancel leaves the
    // method as it was, the %RSD choice included.
    if (dlg.m_nCalibrationBy != r.CalibrationMode) {
        if (!CheckPageOnShow(PageCheck::Leave))
            return;
        SetCalibrationMode(dlg.m_nCalibrationBy);
        if (r.CalibrationMode != dlg.m_nCalibrationBy)
            return;
        SetModifiedFlag(true);
    }
    const int rsd = dlg.m_nRSDMethod == 1 ? 1 : 0;
    if (rsd != (r.RSDFromResponse != 0 ? 1 : 0)) {
        r.RSDFromResponse = rsd;
        SetModifiedFlag(true);
    }
    dlg.LogChanges();
}

void CMevrickDoc::OnOptionsSettings()
{
    if (!CheckPageOnShow(PageCheck::Input))
        return;
    CStartupOptionsDlg dlg;
    dlg.DoModal();
}

void CMevrickDoc::OnOptionsEnableWarnings() { ResetWarnings(); }

// --- Options: display -------------------------------------------------------------------------------------

void CMevrickDoc::OnOptionsDisplay()
{
    if (!CheckPageOnShow(PageCheck::Input))
        return;
    CPreviewDisplay* preview = nullptr;
    for (CView* view : GetViews())
        if (auto* p = dynamic_cast<CPreviewDisplay*>(view); p && p->GetPlotMode() != CPreviewDisplay::PLOT_NONE) {
            preview = p;
            break;
        }
    CMevrickApp* app = GetMevrickApp();
    if (!preview || !app)
        return;
    const int mode = preview->GetPlotMode();
    if (mode == CPreviewDisplay::PLOT_SPECTRUM)
        preview->GetSpecDisplayOptions(app->m_SpecDisplayOptions);
    else if (mode == CPreviewDisplay::PLOT_CHROMATOGRAM)
        preview->GetChroDisplayOptions(app->m_ChroDisplayOptions);
    if (!preview->DoDisplayOptionsDialog())
        return;
    if (mode == CPreviewDisplay::PLOT_CHROMATOGRAM) {
        preview->GetChroDisplayOptions(app->m_ChroDisplayOptions);
        const int decimals = app->m_ChroDisplayOptions.labelDecimals;
        const bool changed = decimals != m_nRTPrecision;
        m_nRTPrecision = decimals;
        if (changed)
            UpdateViews(nullptr, HINT_REFRESH_ALL);
    } else if (mode == CPreviewDisplay::PLOT_SPECTRUM) {
        preview->GetSpecDisplayOptions(app->m_SpecDisplayOptions);
    }
    UpdateViews(nullptr, HINT_REPLOT);
}

// --- Options: delete component ------------------------------------------------------------------------------

void CMevrickDoc::OnOptionsDeleteComponent()
{
    if (!m_pMethod || !IsOperationAllowed(RIGHT_DELETE_COMPONENT, OptionsText::AuthorizeDeleteComponent) ||
        !CheckPageOnShow(PageCheck::Input) || !m_pCurrentComponent)
        return;
    const CString name = m_pCurrentComponent->ComponentName();
    const bool wasIstd = m_pCurrentComponent->Record().ComponentType == COMPONENT_ISTD;
    const CString question = QString::fromUtf8(OptionsText::ConfirmDelete) + '"' + name + '"' + '?';
    if (AfxMessageBox(question, MB_OKCANCEL) != IDOK)
        return;
    DeleteComponent(name);
    // A deletion is a change like any other: closing asks to save it.
    SetModifiedFlag(true);
    LogAuditEvent(OptionsText::ComponentDeleted, QuoteString(name));
    SetCurrentComponent(nullptr, false);
    if (NumComponents() > 0) {
        if (wasIstd && IsInternalStandardMethod()) {
            POSITION pos = GetStartComponentPos();
            while (pos) {
                CComponentIO* c = GetNextComponent(pos);
                const int type = c->Record().ComponentType;
                if ((type == COMPONENT_TARGET || type == COMPONENT_SURROGATE) && c->ISTDReference() == name)
                    c->ISTDReference(CString());
            }
        }
        POSITION pos = GetStartComponentPos();
        SetCurrentComponent(GetNextComponent(pos), true);
    } else {
        PostToFrame(ID_PAGE_QUAN_START);
    }
    UpdateViews(nullptr, HINT_METHOD_CHANGED);
    if (CMainFrame* frame = Frame())
        frame->UpdateComponentList(nullptr, HINT_REFRESH_ALL, nullptr);
}
