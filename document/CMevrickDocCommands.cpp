// The document's menu commands: the view sets, File > Summary Information, Print, Audit Trail
// and Change Study Name, the GoTo programs, help, and the Options menu with component deletion.
#include "document/CMevrickDocCommands.h"

#include "document/CMevrickDoc.h"

#include "document/CCalibrationOptions.h"
#include "document/CChromatographyOptions.h"
#include "document/CLowIntensityOptions.h"
#include "document/CMevrickFormView.h"
#include "document/CPageHost.h"
#include "document/CPreviewDisplay.h"
#include "document/CStartupOptionsDlg.h"
#include "document/DocumentTexts.h"
#include "document/Hints.h"
#include "document/OptionsTexts.h"
#include "framework/CFrameWnd.h"
#include "framework/CPromptService.h"
#include "framework/CStringTable.h"
#include "framework/CWaitCursor.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/CommandIds.h"
#include "resources/DetectionTemplates.h"
#include "resources/FrameIds.h"
#include "resources/OptionsTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/CMevrickSession.h"
#include "services/ContextHelp.h"
#include "services/RightIds.h"
#include "services/SecurityHelpers.h"
#include "services/WarningBits.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodTypes.h"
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

#include <optional>

namespace {
constexpr DWORD kSaveBeforePrintFlags = 6;
constexpr int kHowToHelpKind = 4;

CFrameWnd* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

// Without an application object or a main window the command is dropped silently, so callers need
// no check of their own.
void PostToFrame(UINT id)
{
    if (CFrameWnd* frame = MainWindow())
        frame->PostCommand(id);
}

void CheckViewButton(int buttonId)
{
    if (CPageHost* host = CPageHost::Get())
        host->CheckViewButton(buttonId);
}

// Gives false when no page is on show, when the page has no such button and when the button is
// unchecked. The three cases are not told apart, which suits the Spectrum menu item: it is greyed
// in all of them.
bool IsRadioSet(const CMevrickDoc& doc, int id)
{
    const CMevrickFormView* page = doc.GetPageOnShow();
    auto* button = page ? GetDlgItemAs<QAbstractButton>(page, id) : nullptr;
    return button && button->isChecked();
}

}

// --- the command map ------------------------------------------------------------------------------

CMevrickDocCommands::CMevrickDocCommands(CMevrickDoc& doc) : m_doc(doc)
{
    // The handlers capture this object and work on the document through m_doc, so both must stay
    // alive, and this object must not move, for as long as a command can still arrive.
    OnCommand(ID_FILE_SAVE, [this] { m_doc.OnFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { m_doc.OnFileSaveAs(); });
    OnCommand(ID_FILE_IMPORT_METHOD, [this] { m_doc.ImportMethodFromResultFile(); });
    OnCommand(ID_FILE_OPEN_RAW, [this] { m_doc.OnFileOpenRawFile(); });
    const auto always = [](CCmdUI* ui) { ui->Enable(true); };
    OnCommand(ID_FILE_SUMMARY_INFO, [this] { OnFileSummaryInfo(); });
    OnCommand(ID_FILE_AUDIT_TRAIL, [this] { OnFileAuditTrail(); });
    OnUpdateCommand(ID_FILE_AUDIT_TRAIL, always);
    OnCommand(ID_FILE_CHANGE_STUDY_NAME, [this] { OnFileChangeStudyName(); });
    // The item is greyed unless a session exists and its audit is on. Otherwise its text is built
    // anew at each update, so a changed word in the registry shows without a restart.
    OnUpdateCommand(ID_FILE_CHANGE_STUDY_NAME, [](CCmdUI* ui) {
        CMevrickSession* session = GetMevrickSession();
        if (!session || !session->IsAuditOn()) {
            ui->Enable(false);
            return;
        }
        CString word;
        CKRegKey key;
        // The tests run from left to right and share one fallback: a key that does not open, a
        // value that cannot be read and a value that is empty all give the default word.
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
        const CString name = m_doc.m_pCurrentComponent ? m_doc.m_pCurrentComponent->ComponentName() : CString();
        // A component that bears the name of the "none" entry counts as no component. The item
        // then shows its plain text and stays greyed, instead of offering to delete that entry by
        // name.
        const bool none = !m_doc.m_pCurrentComponent || name == AfxLoadString(IDS_COMPONENT_NONE_ENTRY);
        ui->SetText(none ? QString::fromUtf8(OptionsText::DeleteComponentMenu)
                         : QString::fromUtf8(OptionsText::DeleteNamedMenu).arg(name));
        ui->Enable(!none);
    });
    OnCommand(ID_OPTIONS_DISPLAY, [this] { OnOptionsDisplay(); });
    OnUpdateCommand(ID_OPTIONS_DISPLAY, [this](CCmdUI* ui) {
        if (m_doc.m_nViewSet != VIEWSET_QUAN && m_doc.m_nViewSet != VIEWSET_QUAL)
            return;
        for (CView* view : m_doc.GetViews()) {
            auto* preview = dynamic_cast<CPreviewDisplay*>(view);
            const int mode = preview ? preview->GetPlotMode() : CPreviewDisplay::PLOT_NONE;
            // Views that are no previews and previews that plot nothing have no say in the state
            // of the item.
            if (mode == CPreviewDisplay::PLOT_NONE)
                continue;
            // The two plots read the detector state differently. A chromatogram needs exactly 1,
            // while a spectrum takes any value but 0 and also needs an MS or PDA detector. A state
            // of 2 would grey the item for a chromatogram but allow it for an MS spectrum.
            if (mode == CPreviewDisplay::PLOT_CHROMATOGRAM) {
                ui->Enable(preview->GetDetectorOK() == 1);
            } else if (mode == CPreviewDisplay::PLOT_SPECTRUM) {
                // Reads the default component; rebuilding it here would undo the mass settings
                // the open applied to it.
                const CComponentIO* component = m_doc.m_pWorkingComponent ? m_doc.m_pWorkingComponent : m_doc.GetDefaultComponent();
                const int detector = component ? component->DetectorType() : -1;
                ui->Enable((detector == VDT_MS || detector == VDT_PDA) && preview->GetDetectorOK() != 0);
            }
        }
    });
    OnCommand(ID_OPTIONS_ENABLE_WARNINGS, [this] { OnOptionsEnableWarnings(); });
    // There is something to enable only while at least one warning is switched off, so the item is
    // greyed when all of them are on.
    OnUpdateCommand(ID_OPTIONS_ENABLE_WARNINGS, [](CCmdUI* ui) { ui->Enable(!CMevrickDoc::AreAllWarningsEnabled()); });
    OnCommand(ID_OPTIONS_CHROMATOGRAPHY, [this] { OnOptionsChromatography(); });
    OnUpdateCommand(ID_OPTIONS_CHROMATOGRAPHY, always);
    OnCommand(ID_OPTIONS_CALIBRATION, [this] { OnOptionsCalibration(); });
    OnCommand(ID_OPTIONS_SPECTRUM, [this] { OnOptionsSpectrum(); });
    // The low intensity options belong to a spectrum, so the item follows the IDC_GC_SPECTRUM
    // button of the page on show and is greyed on pages without that button.
    OnUpdateCommand(ID_OPTIONS_SPECTRUM,
                    [this](CCmdUI* ui) { ui->Enable(IsRadioSet(m_doc, IDC_GC_SPECTRUM)); });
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

void CMevrickDocCommands::CheckViewButtonOfViewSet(int viewSet) { CheckViewButton(ViewButtonOfViewSet(viewSet)); }

namespace {
// A switch of view set, from the View menu or the view bar, may go on: the page on show agreed
// to be left and, when Quan is left, the method's internal standards and levels pass. Nothing
// changes before: a refusal only checks the view bar's button of the view set on show again.
bool MayShowViewSet(CMevrickDoc& doc, int viewSet)
{
    // Choosing Quan while Quan is on show does not count as leaving it: the page is still asked,
    // but the method checks are skipped.
    const bool leavesQuan = doc.GetViewSet() == VIEWSET_QUAN && viewSet != VIEWSET_QUAN;
    // The page is asked first, as leaving it may apply pending edits that the method checks must
    // see; if it refuses, no further message appears. Of the two method checks just
    // CheckIstdReferences can refuse, since CheckCalibrationLevels warns and returns true. The
    // latter also does its work only while the document's view set is Quan, so both must run
    // before SetViewSet.
    if (doc.CheckPageOnShow(PageCheck::Leave) &&
        (!leavesQuan || (doc.CheckIstdReferences() && doc.CheckCalibrationLevels())))
        return true;
    doc.Commands().CheckViewButtonOfViewSet(doc.GetViewSet());
    return false;
}

// The previews of the view set to come start unzoomed, without picks, on the group's first page.
void ResetPreviews(CMevrickDoc& doc, int viewSet)
{
    // The zoom ranges are held twice, by the session and by the document. Both are reset, or a
    // preview of the new view set could start from the range left in the other one.
    if (CMevrickSession* session = GetMevrickSession()) {
        session->ResetChroZoomRange();
        session->ResetSpecZoomRange();
    }
    doc.SaveChroZoomRange(0.0, 0.0);
    doc.SaveSpecZoomRange(0.0, 0.0);
    doc.GetPreviewState().m_bPreviewPickMode = 0;
    // The else branch stands for Qual: OnViewSet calls this function for Quan and Qual alone, as
    // Reports and Programs have no previews to reset.
    if (CPageHost* host = CPageHost::Get())
        viewSet == VIEWSET_QUAN ? host->ResetQuanPageState() : host->ResetQualPageState();
}

// The page command that starts each view set.
constexpr UINT kStartPages[] = {ID_PAGE_QUAN_START, ID_PAGE_QUAL_IDENTIFICATION, ID_PAGE_REPORTS, ID_PAGE_PROGRAMS};
}

void CMevrickDocCommands::OnViewQuan() { OnViewSet(VIEWSET_QUAN); }
void CMevrickDocCommands::OnViewQual() { OnViewSet(VIEWSET_QUAL); }
void CMevrickDocCommands::OnViewReports() { OnViewSet(VIEWSET_REPORTS); }
void CMevrickDocCommands::OnViewPrograms() { OnViewSet(VIEWSET_PROGRAMS); }

// Control runs from the permission to leave, through the reset of the previews and the view bar's
// button, to the switch itself, then to a detection that was put off, and ends by posting the
// start page. Up to the permission nothing has been changed, so a refusal needs no undoing.
void CMevrickDocCommands::OnViewSet(int viewSet)
{
    // The range is tested before the page is asked, so a bad value causes no prompts. It also
    // guards the index into kStartPages at the end.
    if (viewSet < VIEWSET_QUAN || viewSet > VIEWSET_PROGRAMS || !MayShowViewSet(m_doc, viewSet))
        return;
    const bool withPreviews = viewSet == VIEWSET_QUAN || viewSet == VIEWSET_QUAL;
    if (withPreviews)
        ResetPreviews(m_doc, viewSet);
    CheckViewButtonOfViewSet(viewSet);
    // The wait cursor is built for Reports and Programs alone. Being held in an optional at
    // function level, it lasts until the function returns and not just to the end of the if.
    std::optional<CWaitCursor> wait;
    if (!withPreviews)
        wait.emplace();
    m_doc.SetViewSet(viewSet);
    // The detection the view set shows runs once it is on show, when a change asked for it.
    int& pending = viewSet == VIEWSET_QUAN ? m_doc.m_bQuanDetectionPending : m_doc.m_bQualDetectionPending;
    // For Reports and Programs the reference above names the Qual flag, and withPreviews keeps
    // them from acting on it. Without a raw file the flag stays at 1, so the detection waits for a
    // later switch made with a file open.
    if (withPreviews && m_doc.m_pRawFile && pending == 1) {
        // Example: identification options changed in Quan run DetectComponents at once and set
        // m_bQualDetectionPending to 1. The next switch to Qual finds that 1, runs DetectGenerics
        // and sets it to 0, so switching back and forth afterwards detects nothing again.
        viewSet == VIEWSET_QUAN ? m_doc.DetectComponents() : m_doc.DetectGenerics();
        pending = 0;
    }
    // The view set is the index here, so kStartPages must keep the order of the VIEWSET_
    // constants, from Quan to Programs.
    PostToFrame(kStartPages[viewSet]);
}

// --- File ----------------------------------------------------------------------------------------------

void CMevrickDocCommands::OnFileSummaryInfo()
{
    if (!m_doc.m_pMethod || !m_doc.CheckPageOnShow(PageCheck::Input))
        return;
    CHeader& header = m_doc.m_pMethod->Header();
    CSummaryInfoDlg dlg(&header, nullptr, m_doc.GetPathName());
    // A read-only document still shows its summary, but what was typed is dropped even after OK.
    if (dlg.DoModal() != IDOK || m_doc.m_bReadOnly)
        return;
    // The old description is taken before WriteDesc replaces it, because the audit record needs
    // both texts. In the same way the creator is compared before it is overwritten at the end.
    CString oldDescription = header.ReadDesc();
    LogHistoryChange(&oldDescription, dlg.GetDescription(), DocText::SummaryInfoItem, AuditText::Edit, false, 0, 0);
    // The creator is saved with the method too: a new one alone is a change to be saved.
    if (dlg.GetCreator() != header.WhoCreatedId())
        m_doc.SetModifiedFlag(true);
    header.WriteDesc(dlg.GetDescription());
    header.WhoCreatedId(dlg.GetCreator());
}

void CMevrickDocCommands::CopySignatureLists()
{
    // All four lists are emptied before anything can return early. Without a session, a rights
    // service or a signature source they therefore stay empty, and OnFilePrint then prints without
    // asking for a save.
    CStringArray* lists[] = {&m_doc.m_saSignatureList1, &m_doc.m_saSignatureList2, &m_doc.m_saSignatureList3, &m_doc.m_saSignatureList4};
    for (CStringArray* list : lists)
        list->clear();
    CMevrickSession* session = GetMevrickSession();
    if (!session || !session->GetRightsService() || !CMevrickDoc::GetSignatureSource())
        return;
    // GetSignatureSource returns a function, and the second pair of brackets calls it. Its array
    // has four lists, which match the four pointers above by position.
    const std::array<CStringArray, 4> record = CMevrickDoc::GetSignatureSource()();
    for (size_t i = 0; i < record.size(); ++i)
        *lists[i] = record[i];
}

// Returns false when the right is refused, the file dialog is cancelled or the save fails.
// OnFilePrint gives up the print in each of these cases.
BOOL CMevrickDocCommands::SaveBeforePrint()
{
    // The right to print is not the right to save: a user who may not save cannot write the
    // method to disk through a signed print either.
    if (!IsOperationAllowed(RIGHT_FILE_SAVE, DocText::AuthorizeSave))
        return false;
    // The suggested name loses just its last extension: a file called assay.v2.ext is offered as
    // assay.v2. The folder of the current file is not used; the dialog starts in the method
    // folder.
    const QFileInfo file(m_doc.m_pMethod ? m_doc.m_pMethod->FileName() : CString());
    CString folder;
    GetKorvaneMethodPath(folder);
    KCFileDialog dlg(false, OptionsText::MethodExtension, file.completeBaseName(), kSaveBeforePrintFlags,
                     OptionsText::MethodFilter);
    dlg.SetInitialFolder(folder);
    dlg.SetTitle(OptionsText::SaveMethodTitle);
    if (dlg.DoModal() != IDOK)
        return false;
    const CString path = dlg.GetPathName();
    // The path is adopted only after a successful save. If the write fails, the document keeps its
    // former path and title.
    if (!m_doc.OnSaveDocument(path))
        return false;
    // The method now lives in the file just written: later saves and the title follow it.
    m_doc.SetPathName(path, true);
    return true;
}

// A print passes through the right and the page's input, then the signatures, a save where one is
// needed, the method checks and at last the report. The order matters, since the save depends on
// the signature lists just copied.
void CMevrickDocCommands::OnFilePrint()
{
    // The page is checked before anything is saved: a refused page saves nothing.
    if (!m_doc.m_pMethod || !IsOperationAllowed(RIGHT_FILE_PRINT, OptionsText::AuthorizePrint) ||
        !m_doc.CheckPageOnShow(PageCheck::Input))
        return;
    CopySignatureLists();
    // A save is demanded when the second signature list has entries and the method has unsaved
    // changes. An unsigned print, or one of an unchanged method, goes on without a file dialog.
    if (!m_doc.m_saSignatureList2.isEmpty() && m_doc.IsModified()) {
        if (!SaveBeforePrint())
            return;
        m_doc.SetModifiedFlag(false);
    }
    if (m_doc.CheckPageOnShow(PageCheck::Leave)) {
        if (!m_doc.CheckIstdReferences() || !m_doc.CheckCalibrationLevels())
            return;
        m_doc.UpdateViews(nullptr, HINT_METHOD_CHANGED);
    }
    // The report is a function set elsewhere; while none is set, the command ends here without
    // printing.
    if (const CMevrickDoc::MethodReport& report = CMevrickDoc::GetMethodReport())
        report();
}

void CMevrickDocCommands::OnFileAuditTrail()
{
    CMevrickSession* session = GetMevrickSession();
    // A missing session and a session without a name end alike, with the default application name,
    // so the viewer is never started with an empty argument.
    CString name = session ? session->GetSessionAppName() : CString();
    if (name.isEmpty())
        name = OptionsText::DefaultAppName;
    // The application's name goes to the viewer as one argument, whatever it holds.
    InvokeApp(OptionsText::AuditViewer, CStringArray{QStringLiteral("/App"), name});
}

void CMevrickDocCommands::OnFileChangeStudyName()
{
    CMevrickSession* session = GetMevrickSession();
    if (session &&
        CheckOperationRights(RIGHT_CHANGE_STUDY_NAME, true, session->GetRightsKey(), session->GetRightsService()))
        session->SelectStudy(true);
}

// --- GoTo and help ---------------------------------------------------------------------------------------

void CMevrickDocCommands::OnOptionsGoToTamberly() { InvokeApp(PROGRAM_TAMBERLY, 0, nullptr, nullptr); }
void CMevrickDocCommands::OnOptionsGoToBrennock() { InvokeApp(PROGRAM_BRENNOCK, 0, nullptr, nullptr); }
void CMevrickDocCommands::OnOptionsGoToTessaly() { InvokeApp(PROGRAM_TESSALY, 0, nullptr, nullptr); }
void CMevrickDocCommands::OnOptionsGoToOrvish() { InvokeApp(PROGRAM_ORVISH, 0, nullptr, nullptr); }
void CMevrickDocCommands::OnOptionsGoToHomePage() { InvokeApp(PROGRAM_HOME_PAGE, 0, nullptr, nullptr); }

void CMevrickDocCommands::OnHelpHowTo()
{
    if (m_doc.CheckPageOnShow(PageCheck::Input))
        ShowContextHelp(MainWindow(), kHowToHelpKind, 0);
}

void CMevrickDocCommands::OnContextHelpMode() { QWhatsThis::enterWhatsThisMode(); }

// --- Options: identification and masses ------------------------------------------------------------------

void CMevrickDocCommands::FormatVoidTime(int mode, double value, CString& text)
{
    // The value counts in mode 0 alone. In mode 1 the text is fixed, so going from 0.5 to 0.8
    // there gives the same old and new text, and unknown modes give an empty one.
    if (mode == 0)
        text = QString::asprintf(OptionsText::VoidTimeValue, value);
    else if (mode == 1)
        text = OptionsText::VoidTimeFirstPeak;
    else
        text.clear();
}

// Both option sets are compared as they stand before and after the dialog, so the caller must keep
// a copy made before the dialog opens.
void CMevrickDocCommands::LogIdentificationOptionChanges(const COptions& oldOptions, const COptions& newOptions)
{
    const OptionsRecord& o = oldOptions.Record();
    const OptionsRecord& n = newOptions.Record();
    CString oldVoid;
    CString newVoid;
    FormatVoidTime(o.VoidTimeMode, o.VoidTime, oldVoid);
    FormatVoidTime(n.VoidTimeMode, n.VoidTime, newVoid);
    LogHistoryChange(&oldVoid, newVoid, OptionsText::VoidTimeItem, AuditText::Edit, false, 0, 0);
    LogHistoryChangeDouble(o.BaselineWindow, n.BaselineWindow, OptionsText::BaselineWindowItem, AuditText::Edit, 0, 0);
    // The tolerance is multiplied by 100 for the audit record: a stored 0.05 is logged as 5.
    LogHistoryChangeDouble(o.NoiseTolerance * 100.0, n.NoiseTolerance * 100.0, OptionsText::NoiseToleranceItem,
                           AuditText::Edit, 0, 0);
    LogHistoryChangeInt(o.MinBaselineScans, n.MinBaselineScans, OptionsText::MinBaselineScansItem, AuditText::Edit, 0,
                        0);
}

void CMevrickDocCommands::OnOptionsIdentification()
{
    COptions* options = m_doc.GetOptions();
    if (!options || !m_doc.CheckPageOnShow(PageCheck::Input))
        return;
    // The dialog is given the live options, so this copy serves three ends: to notice an OK that
    // changed nothing, to restore the options after a cancelled warning, and to supply the old
    // values for the audit.
    const COptions before(*options);
    CIdentOptionsDlg dlg(options);
    if (dlg.DoModal() != IDOK || *options == before)
        return;
    if (m_doc.m_pRawFile) {
        // Cancelling the warning puts the whole option set back and leaves before the audit, so no
        // record tells of a change that was taken back.
        if (m_doc.ShowWarning(WARN_REPROCESSING_QUAN_AND_QUAL) == WARNING_CANCELLED) {
            *options = before;
            return;
        }
        // Just one detection runs now, the one for the view set on show; the other is flagged and
        // left to OnViewSet. Without a raw file there is nothing to detect, so neither flag is set
        // and the options are merely logged.
        if (m_doc.m_nViewSet == VIEWSET_QUAN) {
            m_doc.DetectComponents();
            m_doc.m_bQualDetectionPending = 1;
        } else {
            m_doc.DetectGenerics();
            m_doc.m_bQuanDetectionPending = 1;
        }
        m_doc.UpdateViews(nullptr, HINT_REPLOT);
    }
    LogIdentificationOptionChanges(before, *options);
}

// The old values are read from the document, so this must run before OnOptionsMasses stores the
// new ones; afterwards old and new would be equal.
void CMevrickDocCommands::LogMassOptionChanges(int precision, double tolerance, int unit)
{
    // Units 0 to 2 have names. Other values are written as numbers, so a unit of 7 is logged as
    // "7" instead of reading past the names.
    const auto unitText = [](int u) {
        return u >= 0 && u < 3 ? CString(OptionsText::MassUnits[u]) : CString::number(u);
    };
    LogHistoryChangeDouble(m_doc.m_dMassResolution, tolerance, OptionsText::MassToleranceItem, AuditText::Edit, 0, 0);
    if (unit != m_doc.m_nMassResolutionUnit) {
        CString oldUnit = unitText(m_doc.m_nMassResolutionUnit);
        LogHistoryChange(&oldUnit, unitText(unit), OptionsText::MassToleranceUnitsItem, AuditText::Modify, false, 0, 0);
    }
    LogHistoryChangeInt(m_doc.m_nMassPrecision, precision, OptionsText::MassPrecisionItem, AuditText::Edit, 0, 0);
}

void CMevrickDocCommands::OnOptionsMasses()
{
    if (!m_doc.m_pMethod)
        return;
    CMassesOptions dlg;
    dlg.m_nMassPrecision = m_doc.m_nMassPrecision;
    dlg.m_dMassTolerance = m_doc.m_dMassResolution;
    dlg.m_nMassToleranceUnit = m_doc.m_nMassResolutionUnit;
    // The new masses reload every page: the page on show deals with its pending changes first.
    if (dlg.DoModal() != IDOK || m_doc.ShowWarning(WARN_MASS_PRECISION_CHANGE) == WARNING_CANCELLED ||
        !m_doc.CheckPageOnShow(PageCheck::Leave))
        return;
    LogMassOptionChanges(dlg.m_nMassPrecision, dlg.m_dMassTolerance, dlg.m_nMassToleranceUnit);
    // From here on nothing can refuse any more. The document's three members are set first, and
    // the same values then go to the session, which keeps the precision as its label decimals, and
    // to ApplyMassSettings.
    m_doc.m_nMassPrecision = dlg.m_nMassPrecision;
    m_doc.m_dMassResolution = dlg.m_dMassTolerance;
    m_doc.m_nMassResolutionUnit = dlg.m_nMassToleranceUnit;
    if (CMevrickSession* session = GetMevrickSession())
        session->SaveSpecLabelDecimals(m_doc.m_nMassPrecision);
    m_doc.ApplyMassSettings(m_doc.m_nMassPrecision, m_doc.m_dMassResolution, m_doc.m_nMassResolutionUnit);
}

// --- Options: spectrum, chromatography, calibration, settings ---------------------------------------------

void CMevrickDocCommands::OnOptionsSpectrum()
{
    COptions* options = m_doc.GetOptions();
    if (!options || !m_doc.CheckPageOnShow(PageCheck::Input))
        return;
    CLowIntensityOptions dlg(options);
    // OK marks the method as modified without comparing values, so closing may ask to save even if
    // the dialog was confirmed unchanged.
    if (dlg.DoModal() == IDOK)
        m_doc.SetModifiedFlag(true);
}

void CMevrickDocCommands::OnOptionsChromatography()
{
    if (!m_doc.GetOptions() || !IsOperationAllowed(RIGHT_CHROMATOGRAPHY_OPTIONS, OptionsText::AuthorizeChromatography) ||
        !m_doc.CheckPageOnShow(PageCheck::Input))
        return;
    CChromatographyOptions dlg;
    if (dlg.DoModal() != IDOK)
        return;
    // The comparison comes first: with an unchanged type the page is not asked to leave and no
    // reprocessing is offered.
    if (dlg.m_nChromatography == m_doc.GetOptions()->Record().Chromatography || !m_doc.CheckPageOnShow(PageCheck::Leave))
        return;
    m_doc.SetChromatographyType(dlg.m_nChromatography);
    m_doc.SetModifiedFlag(true);
    dlg.LogChanges();
    // Unlike in the identification options, Cancel does not take the change back here. The new
    // type is already set and logged, and the components merely keep their present detection
    // results.
    if (m_doc.m_pRawFile && m_doc.ShowWarning(WARN_REPROCESS_ALL_COMPONENTS) != WARNING_CANCELLED) {
        m_doc.DetectComponents();
        m_doc.UpdateViews(nullptr, HINT_REPLOT);
    }
}

void CMevrickDocCommands::OnOptionsCalibration()
{
    if (!m_doc.GetOptions() || !IsOperationAllowed(RIGHT_CALIBRATION_OPTIONS, OptionsText::AuthorizeCalibration) ||
        !m_doc.CheckPageOnShow(PageCheck::Input))
        return;
    CCalibrationOptions dlg;
    if (dlg.DoModal() != IDOK)
        return;
    // A reference and not a copy: the test after SetCalibrationMode relies on it to see the mode
    // that the document really has.
    OptionsRecord& r = m_doc.GetOptions()->Record();
    // A new calibration mode replaces the page's component: the page agrees first. A page that
    // stays (the user cancelled "Apply changes?") or a mode question answered Cancel leaves the
    // method as it was, the %RSD choice included.
    if (dlg.m_nCalibrationBy != r.CalibrationMode) {
        if (!m_doc.CheckPageOnShow(PageCheck::Leave))
            return;
        m_doc.SetCalibrationMode(dlg.m_nCalibrationBy);
        // A mode question answered Cancel shows just in the record, which then still holds the old
        // mode. Going on would store the %RSD choice and log a change that was not made.
        if (r.CalibrationMode != dlg.m_nCalibrationBy)
            return;
        m_doc.SetModifiedFlag(true);
    }
    // Both sides are reduced to 0 or 1 before they are compared. A stored 2 and a dialog value of
    // 1 both become 1, so the method is not marked as modified over a mere difference in how "on"
    // is written.
    const int rsd = dlg.m_nRSDMethod == 1 ? 1 : 0;
    if (rsd != (r.RSDFromResponse != 0 ? 1 : 0)) {
        r.RSDFromResponse = rsd;
        m_doc.SetModifiedFlag(true);
    }
    dlg.LogChanges();
}

void CMevrickDocCommands::OnOptionsSettings()
{
    if (!m_doc.CheckPageOnShow(PageCheck::Input))
        return;
    CStartupOptionsDlg dlg;
    dlg.DoModal();
}

void CMevrickDocCommands::OnOptionsEnableWarnings() { m_doc.ResetWarnings(); }

// --- Options: display -------------------------------------------------------------------------------------

void CMevrickDocCommands::OnOptionsDisplay()
{
    if (!m_doc.CheckPageOnShow(PageCheck::Input))
        return;
    CPreviewDisplay* preview = nullptr;
    // The first preview that plots something is the one the dialog edits; previews in PLOT_NONE
    // are passed over.
    for (CView* view : m_doc.GetViews())
        if (auto* p = dynamic_cast<CPreviewDisplay*>(view); p && p->GetPlotMode() != CPreviewDisplay::PLOT_NONE) {
            preview = p;
            break;
        }
    CMevrickSession* session = GetMevrickSession();
    if (!preview || !session)
        return;
    const int mode = preview->GetPlotMode();
    // The session's options are brought up to date from the preview before the dialog opens, and
    // again once it is confirmed. After a cancelled dialog the session thus holds the preview's
    // options as they were shown.
    if (mode == CPreviewDisplay::PLOT_SPECTRUM)
        preview->GetSpecDisplayOptions(session->GetSpecDisplayOptions());
    else if (mode == CPreviewDisplay::PLOT_CHROMATOGRAM)
        preview->GetChroDisplayOptions(session->GetChroDisplayOptions());
    if (!preview->DoDisplayOptionsDialog())
        return;
    if (mode == CPreviewDisplay::PLOT_CHROMATOGRAM) {
        preview->GetChroDisplayOptions(session->GetChroDisplayOptions());
        const int decimals = session->GetChroDisplayOptions().labelDecimals;
        // The label decimals of the chromatogram also become the document's m_nRTPrecision. Going
        // from 2 to 3 refreshes all views and then replots; staying at 2 just replots. The new
        // value is stored before the views are told, so they read the right one.
        const bool changed = decimals != m_doc.m_nRTPrecision;
        m_doc.m_nRTPrecision = decimals;
        if (changed)
            m_doc.UpdateViews(nullptr, HINT_REFRESH_ALL);
    } else if (mode == CPreviewDisplay::PLOT_SPECTRUM) {
        preview->GetSpecDisplayOptions(session->GetSpecDisplayOptions());
    }
    m_doc.UpdateViews(nullptr, HINT_REPLOT);
}

// --- Options: delete component ------------------------------------------------------------------------------

void CMevrickDocCommands::OnOptionsDeleteComponent()
{
    if (!m_doc.m_pMethod || !IsOperationAllowed(RIGHT_DELETE_COMPONENT, OptionsText::AuthorizeDeleteComponent) ||
        !m_doc.CheckPageOnShow(PageCheck::Input) || !m_doc.m_pCurrentComponent)
        return;
    // Name and type are copied while the component still exists. The audit record and the search
    // for references below need them after DeleteComponent, when the pointer may no longer be
    // used.
    const CString name = m_doc.m_pCurrentComponent->ComponentName();
    const bool wasIstd = m_doc.m_pCurrentComponent->Record().ComponentType == COMPONENT_ISTD;
    const CString question = QString::fromUtf8(OptionsText::ConfirmDelete) + '"' + name + '"' + '?';
    if (AfxMessageBox(question, MB_OKCANCEL) != IDOK)
        return;
    m_doc.DeleteComponent(name);
    // A deletion is a change like any other: closing asks to save it.
    m_doc.SetModifiedFlag(true);
    LogAuditEvent(OptionsText::ComponentDeleted, QuoteString(name));
    // The current component is cleared before the list is walked, so the document does not keep
    // pointing at what was deleted while a successor is chosen.
    m_doc.SetCurrentComponent(nullptr, false);
    if (m_doc.NumComponents() > 0) {
        // CheckIstdReferences tests references for being empty and not for naming an existing
        // component, so a leftover name would pass it. With IS1 deleted, a target that refers to
        // IS1 is blanked and will be reported, while one that refers to IS2 keeps its reference.
        if (wasIstd && m_doc.IsInternalStandardMethod()) {
            POSITION pos = m_doc.GetStartComponentPos();
            while (pos) {
                CComponentIO* c = m_doc.GetNextComponent(pos);
                const int type = c->Record().ComponentType;
                if ((type == COMPONENT_TARGET || type == COMPONENT_SURROGATE) && c->ISTDReference() == name)
                    c->ISTDReference(CString());
            }
        }
        // A fresh position is taken, because the walk above has run to the end of its own. The
        // count is above 0 here, so there is a first component to make current.
        POSITION pos = m_doc.GetStartComponentPos();
        m_doc.SetCurrentComponent(m_doc.GetNextComponent(pos), true);
    } else {
        // With no component left none can be made current, so the page that starts Quan is shown
        // instead.
        PostToFrame(ID_PAGE_QUAN_START);
    }
    m_doc.UpdateViews(nullptr, HINT_METHOD_CHANGED);
    // The page host keeps its own component list, which is refreshed separately from the
    // document's views; otherwise the deleted name could remain in it.
    if (CPageHost* host = CPageHost::Get())
        host->UpdateComponentList(nullptr, HINT_REFRESH_ALL, nullptr);
}
