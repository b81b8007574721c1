// The document's life cycle: new method, open, save, save as, the close question, import from a
// result file, the method's own raw file, and the mass settings of the whole method.
#include "document/CMevrickDoc.h"

#include "document/CMevrickDocCommands.h"
#include "document/CMevrickFormView.h"
#include "document/CPeakOptions.h"
#include "document/CStartupOptions.h"
#include "document/DocumentTexts.h"
#include "document/Hints.h"
#include "framework/CDocTemplate.h"
#include "framework/CFrameWnd.h"
#include "framework/CPromptService.h"
#include "framework/CStringTable.h"
#include "framework/CWinApp.h"
#include "resources/CommandIds.h"
#include "resources/FrameIds.h"
#include "resources/OptionsTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/CMevrickSession.h"
#include "services/CWarningService.h"
#include "services/PathHelpers.h"
#include "services/RightIds.h"
#include "services/SecurityHelpers.h"
#include "services/WarningBits.h"
#include "suite/analysis/CTarvikAnalysisHelper.h"
#include "suite/compliance/CCFRUtil.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/methodmodel/MethodStrings.h"
#include "suite/methodmodel/NumberFormat.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/registry/CKRegKey.h"
#include "suite/registry/KorvaneDefaults.h"
#include "suite/shareddialogs/CSummaryInfoDlg.h"
#include "suite/shareddialogs/KCBasicFileDlg.h"
#include "suite/shareddialogs/KCFileDialog.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <initializer_list>

namespace {
constexpr DWORD kPeakOptionFlagOn = 0x1;
constexpr DWORD kPeakOptionFlagOff = 0x4;
constexpr DWORD kResultDialogFlags = 0x1414;
// Reported to the file tracking when a save replaces an existing file; otherwise OnSaveDocument
// reports 0.
constexpr int kOverwrittenFile = 0x10;

// The command is posted, not run in place, so a caller can ask for a page first and finish
// building the method afterwards, as OnNewDocument does. Without a main window nothing happens.
void PostToMainWindow(UINT id)
{
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd)
        app->m_pMainWnd->PostCommand(id);
}

// A value of "Mevrick\Settings" in the user's settings, when it is there and one of `choices`.
bool ReadChoice(const char* name, std::initializer_list<int> choices, int& value)
{
    CKRegKey key;
    int read = 0;
    if (!key.Open(HKEY_CURRENT_USER, DocText::SettingsKey) || !key.ReadInt(name, read))
        return false;
    // A stored 7 with the choices {0, 1} counts as missing, and value keeps what the caller put
    // there.
    if (std::find(choices.begin(), choices.end(), read) == choices.end())
        return false;
    value = read;
    return true;
}

// Makes the same SetFileState call that DeleteContents makes for the method, then deletes the
// object. The pointer is taken by reference and set to null, so calling this again on the same
// member does nothing.
template <class T>
void DeleteWithFileState(T*& object)
{
    if (object)
        object->SetFileState(0, object->FileState(1));
    delete object;
    object = nullptr;
}
}

CMevrickDoc::CMevrickDoc()
{
    RegisterDocumentStrings();
    m_pPeakOptions = new CPeakOptions;
    m_pPeakOptions->SetFlag(kPeakOptionFlagOn, true);
    m_pPeakOptions->SetFlag(kPeakOptionFlagOff, false);
    // Starting values from the user's defaults, so the document has usable settings before it has
    // a method. Opening a method replaces them with the method's own.
    GetKorvanePeakDetectionType(m_nPeakDetectionAlgorithm);
    GetKorvaneRetentionTimePrecision(m_nRTPrecision);
    GetKorvaneMassPrecision(m_nMassPrecision);
    GetKorvaneMassResolution(m_dMassResolution);
    GetKorvaneMassResolutionUnit(m_nMassResolutionUnit);

    m_pCommands = std::make_unique<CMevrickDocCommands>(*this);

    if (CMevrickSession* session = GetMevrickSession())
        session->SetSessionDocument(this);
}

CMevrickDoc::~CMevrickDoc()
{
    DiscardRecordsOfReplacedMethod();
    DeleteContents();
    delete m_pPeakOptions;
    m_pPeakOptions = nullptr;
    DeleteWithFileState(m_pTestMethod);
    // Another document may have registered itself with the session since; only this document's own
    // entry is cleared.
    if (CMevrickSession* session = GetMevrickSession(); session && session->GetSessionDocument() == this)
        session->SetSessionDocument(nullptr);
}

void CMevrickDoc::DeleteContents()
{
    if (m_pMethod) {
        m_pMethod->SetFileState(0, m_pMethod->FileState(1));
        m_pMethod.reset();
    }
    // The pointer is null before ShowRawFileWarning runs, so the warning is worked out for a
    // document with no raw file.
    delete m_pRawFile;
    m_pRawFile = nullptr;
    ShowRawFileWarning();
    DeleteWithFileState(m_pResultFile);
    // The default, working and current components are the document's own objects, not members of
    // the method's list, so they are deleted here separately from the method. No two of the three
    // pointers may ever share an object, or it would be deleted twice.
    delete m_pDefaultComponent;
    m_pDefaultComponent = nullptr;
    delete m_pWorkingComponent;
    m_pWorkingComponent = nullptr;
    delete m_pCurrentComponent;
    m_pCurrentComponent = nullptr;
}

void CMevrickDoc::SetTitle(const CString& title)
{
    CDocument::SetTitle(title);
    UpdateFrameTitle();
}

CString CMevrickDoc::DefaultTitle() const
{
    const CString name = GetDocTemplate() ? GetDocTemplate()->GetDocString(CDocTemplate::fileNewName) : CString();
    return name.isEmpty() ? QStringLiteral("Untitled") : name;
}

void CMevrickDoc::MakeUntitled()
{
    // Both the document's path and the method's file name must go. With an empty path DoSave leads
    // to SaveAs, so the user has to name a file and the earlier one is not overwritten.
    ClearPathName();
    if (m_pMethod)
        m_pMethod->FileName(CString());
    SetTitle(DefaultTitle());
}

void CMevrickDoc::DiscardRecordsOfReplacedMethod()
{
    if (!m_bDiscardRecordsOnReplace)
        return;
    // Cleared before the records go, so one request is carried out once. This lets callers that
    // follow each other, such as OnCloseDocument and the destructor, each call the method without
    // checking.
    m_bDiscardRecordsOnReplace = false;
    if (CMevrickSession* session = GetMevrickSession())
        session->GetAuditService().DiscardAllRecords();
}

// --- new method -------------------------------------------------------------------------------

void CMevrickDoc::ApplyNewMethodSettings()
{
    OptionsRecord& options = m_pMethod->GetOptions()->Record();
    int value = 0;
    // When no valid default is stored, the method keeps the calibration mode it was constructed
    // with.
    if (ReadChoice(DocText::DefaultCalibration, {0, 1}, value))
        options.CalibrationMode = value;
    if (ReadChoice(DocText::DefaultChromatography, {0, 1}, value)) {
        options.Chromatography = value;
        m_bChromatographyKnown = 1;
    } else {
        // With no valid default the method is set to LC (1), and m_bChromatographyKnown at 0
        // records that this was not the user's stored choice.
        options.Chromatography = 1;
        m_bChromatographyKnown = 0;
    }
    // Only a stored 1 selects response values. A missing entry, 0 or any other number gives 0,
    // calculated amounts.
    options.RSDFromResponse = ReadChoice(DocText::RsdMethod, {1}, value) ? 1 : 0;
}

bool CMevrickDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    // Comes after the base class has agreed, so a refused new document keeps the records of the
    // method it still holds.
    DiscardRecordsOfReplacedMethod();
    m_bReadOnly = false;
    m_saFilters.clear();
    m_nViewSet = VIEWSET_QUAN;
    PostToMainWindow(ID_PAGE_QUAN_START);
    m_pMethod = std::make_unique<CProcMethod>();
    if (CMevrickSession* session = GetMevrickSession())
        session->SetSessionDocument(this);

    // The method's own settings come first: the default component depends on its
    // chromatography and its mass settings, and the copies the pages show are taken from the
    // finished default.
    ApplyNewMethodSettings();
    // Read again although the constructor did so, because a method opened in between has put its
    // own values into these members.
    GetKorvaneMassPrecision(m_nMassPrecision);
    GetKorvaneMassResolution(m_dMassResolution);
    GetKorvaneMassResolutionUnit(m_nMassResolutionUnit);
    m_pDefaultComponent = new CComponentIO;
    MakeDefaultComponent();
    // The detection type depends on the detector of the default component, so it can be looked up
    // only once that component is made. It is then written to the method and the component as
    // well, which keeps all three in agreement.
    m_nPeakDetectionAlgorithm = GetKorvaneDefaultPeakDetectionTypeForDevice(m_pDefaultComponent->DetectorType());
    m_pMethod->GetPeakDetection()->Record().PeakDetectionType = m_nPeakDetectionAlgorithm;
    m_pDefaultComponent->Record().PeakDetectionAlgorithm = m_nPeakDetectionAlgorithm;
    SetCurrentComponent(m_pDefaultComponent, true);
    ApplyMassSettings(m_nMassPrecision, m_dMassResolution, m_nMassResolutionUnit);
    // Has to stay after ApplyMassSettings, which sets the modified flag. Otherwise closing an
    // untouched new method would ask whether to save it.
    SetModifiedFlag(false);
    return true;
}

// --- open -------------------------------------------------------------------------------------

bool CMevrickDoc::SelectFirstComponentByRT()
{
    // The early return also protects front() below, which needs a table with at least one entry.
    if (!m_pMethod || m_pMethod->NumComponents() == 0)
        return false;
    const std::vector<CComponentIO*> table = CTarvikAnalysisHelper::ComponentTableByRT(*m_pMethod);
    SelectComponentByName(table.front()->ComponentName(), false);
    return true;
}

bool CMevrickDoc::OnOpenDocument(const CString& path)
{
    CMevrickSession* session = GetMevrickSession();
    // Read and write access is tried first. Only a file that cannot be written is opened a second
    // time, for reading; any other error is left for the check below.
    auto method = std::make_unique<CProcMethod>(path, CProcMethod::OPEN_READ_WRITE);
    bool readOnly = false;
    if (method->GetErrorCode() == FILE_ERROR_CANNOT_WRITE) {
        method = std::make_unique<CProcMethod>(path, CProcMethod::OPEN_READ_ONLY);
        readOnly = true;
    }
    // The file was opened into a local object, so on failure the document still has its former
    // method, components and raw file.
    const bool opened = !method->IsError();
    if (opened) {
        // The old method's unsaved records go only now that a method replaces it.
        DiscardRecordsOfReplacedMethod();
        LogAuditEvent(DocText::OpenMethodFile, QuoteString(path));
        DeleteContents();
        m_pMethod = std::move(method);
        m_bReadOnly = readOnly;

        // The method's own detection and mass settings first, so that the default component
        // (from which new components start) follows this method, not the previous one.
        const PeakDetectionRecord& qual = m_pMethod->GetPeakDetection()->Record();
        m_nPeakDetectionAlgorithm = qual.PeakDetectionType;
        m_nMassPrecision = qual.MassPrecision;
        m_dMassResolution = qual.MassResolution;
        m_nMassResolutionUnit = qual.MassResolutionUnit;
        m_pDefaultComponent = new CComponentIO;
        MakeDefaultComponent();

        SetModifiedFlag(false);
        if (session)
            session->SetSessionDocument(this);
        // Undefined components are fixed before the copies are taken, so that the copies stand
        // for the components as the method now holds them.
        FixUndefinedComponents();
        // A method with components must end up with a working component, so one is made here if
        // the selection did not do it. A method without components skips this step.
        if (SelectFirstComponentByRT() && !m_pWorkingComponent)
            ResetWorkingComponent();
        m_nViewSet = VIEWSET_QUAN;
        m_saFilters.clear();
        if (AfxGetApp() && AfxGetApp()->m_pMainWnd) {
            // The raw file is only marked as still to be opened. Without a main window neither the
            // mark nor the page command is made, so no question about a missing raw file follows
            // from here.
            m_bOpenRawFilePending = 1;
            PostToMainWindow(ID_PAGE_QUAN_START);
        }
    } else {
        // The former method stays open, so its pending records have to stay too, even if the user
        // has just declined to save it.
        KeepPendingRecords();
        method.reset();
        if (AfxGetApp() && AfxGetApp()->m_pMainWnd) {
            const CString text = QString::fromUtf8(DocText::CannotOpenMethod).arg(path);
            LogAuditEvent(DocText::OpenMethodFileFailed, QuoteString(path));
            AfxMessageBox(text, MB_OK);
        }
    }
    if (session)
        session->OnMethodOpened(path, opened);
    return opened;
}

// --- save -------------------------------------------------------------------------------------

bool CMevrickDoc::OnSaveDocument(const CString& path)
{
    if (!m_pMethod)
        return false;
    CMevrickSession* session = GetMevrickSession();
    // Must be asked before SaveToDisk, after which the file exists in either case.
    const int action = QFileInfo::exists(path) ? kOverwrittenFile : 0;
    const CString previousName = m_pMethod->FileName();
    // A copy, not a reference: StampChange below alters the header in place, and a failed save
    // needs the earlier contents to put back.
    const CHeader previousHeader = m_pMethod->Header();
    m_pMethod->FileName(path);
    m_pMethod->SetFileState(1, 0);
    if (session) {
        session->SetMethodPath(GetFolderFromPath(path));
        // The change is stamped with the full name, or with the user name when the session has no
        // full name.
        const CString id =
            session->GetSessionFullName().isEmpty() ? session->GetSessionUserName() : session->GetSessionFullName();
        m_pMethod->Header().StampChange(session->GetSessionUserName(), id);
    }
    if (!m_pMethod->SaveToDisk()) {
        // Nothing was written: the method stays bound to the file it came from.
        m_pMethod->FileName(previousName);
        // Takes back the change stamp as well, since no file carries it.
        m_pMethod->Header() = previousHeader;
        return false;
    }
    // Logged before the file tracking commits the pending records, so that it lands with them.
    LogAuditEvent(DocText::FileSaved, QuoteString(path));
    if (session)
        session->LogFileTracking(path, action);
    return true;
}

CString CMevrickDoc::GetSaveErrorText() const
{
    return m_pMethod && m_pMethod->IsError() ? MethodFileErrorText(m_pMethod->GetErrorCode()) : CString();
}

BOOL CMevrickDoc::OnFileSave()
{
    // The tests run from left to right and stop at the first failure, so a user without the right
    // is turned away before the page on show is asked to give up its edits.
    if (!m_pMethod || !IsOperationAllowed(RIGHT_FILE_SAVE, DocText::AuthorizeSave) || !CheckPageOnShow(PageCheck::Leave))
        return false;
    // Both checks come after the page check, so they see whatever edits the page has handed over,
    // and before the write, so a method that fails them never reaches the disk.
    if (!CheckIstdReferences() || !CheckCalibrationLevels())
        return false;
    if (CMevrickSession* session = GetMevrickSession())
        QDir::setCurrent(session->GetMethodPath());
    // The flag is cleared only once the file is written: a cancelled or failed save leaves the
    // method modified, with its pending audit records.
    const bool written = KCFileDialog::OnFileSave(this);
    if (written) {
        m_bReadOnly = false;
        SetModifiedFlag(false);
        UpdateFrameTitle();
    }
    // Sent after a failed or cancelled save too; only the flags and the title above depend on
    // success.
    UpdateViews(nullptr, HINT_METHOD_CHANGED);
    return written;
}

BOOL CMevrickDoc::OnFileSaveAs() { return SaveAs(); }

bool CMevrickDoc::SaveAs()
{
    if (!m_pMethod || !IsOperationAllowed(RIGHT_FILE_SAVE_AS, DocText::AuthorizeSaveAs) || !CheckPageOnShow(PageCheck::Leave))
        return false;
    if (!CheckIstdReferences() || !CheckCalibrationLevels())
        return false;
    CHeader& header = m_pMethod->Header();
    CSummaryInfoDlg summary(&header, nullptr, GetPathName());
    if (summary.DoModal() != IDOK)
        return false;
    // For a method opened read-only the description and creator entered in the dialog are not
    // taken over.
    if (!m_bReadOnly) {
        // The old description is read before WriteDesc replaces it, because the history record
        // needs both texts.
        CString oldDescription = header.ReadDesc();
        LogHistoryChange(&oldDescription, summary.GetDescription(), DocText::SummaryInfoItem, AuditText::Edit, false,
                         0, 0);
        header.WriteDesc(summary.GetDescription());
        header.WhoCreatedId(summary.GetCreator());
    }
    if (CMevrickSession* session = GetMevrickSession())
        QDir::setCurrent(session->GetMethodPath());
    if (!KCFileDialog::OnFileSaveAs(this))
        return false;
    // The method is now the file just written, which is not read-only.
    m_bReadOnly = false;
    SetModifiedFlag(false);
    UpdateFrameTitle();
    UpdateViews(nullptr, HINT_METHOD_CHANGED);
    return true;
}

bool CMevrickDoc::DoSave(const CString& path, bool)
{
    // The path only decides which command runs: empty for a document that has never had a file,
    // otherwise an ordinary save. Both commands make their own checks of rights, page and method.
    return path.isEmpty() ? SaveAs() : OnFileSave();
}

// --- the close question -------------------------------------------------------------------------

bool CMevrickDoc::SaveModified()
{
    // Nothing to lose: no question, no checks.
    if (!IsModified())
        return true;
    CMevrickSession* session = GetMevrickSession();
    CSecurityCheck* rights = session ? session->GetRightsService() : nullptr;
    // A user who may not save gets a message, not a question. Clearing the flag keeps later steps
    // from treating the changes as savable, the records of those changes are marked for
    // discarding, and true lets the close go on.
    if (rights && SecurityIsForbidden(RIGHT_FILE_SAVE, rights)) {
        SetModifiedFlag(false);
        AfxMessageBox(QString::fromUtf8(DocText::SaveDisallowed), MB_OK);
        RequestDiscardOfPendingRecords();
        return true;
    }
    // A method that fails these checks could not be saved by OnFileSave either, so the usual save
    // question is replaced by one that offers only to lose the changes or to stay. After OK the
    // document is still modified, and the test below requests the discard.
    if (!CheckIstdReferences() || !CheckCalibrationLevels()) {
        if (AfxMessageBox(IDS_CLOSE_LOSES_CHANGES, MB_OKCANCEL) != IDOK)
            return false;
    } else if (!CDocument::SaveModified()) {
        return false;
    }
    // Still modified: the user chose not to save.
    if (IsModified())
        RequestDiscardOfPendingRecords();
    return true;
}

void CMevrickDoc::OnCloseDocument()
{
    // The request has to come before DiscardRecordsOfReplacedMethod, which acts only on a request
    // already made. Both precede the base call, which closes the document.
    if (IsModified())
        RequestDiscardOfPendingRecords();
    DiscardRecordsOfReplacedMethod();
    CDocument::OnCloseDocument();
}

// --- import from a result file --------------------------------------------------------------------

void CMevrickDoc::ImportMethodFromResultFile()
{
    // The old method is settled before a file is chosen: the page hands over its edits and the
    // user may save or cancel.
    if (!CheckPageOnShow(PageCheck::Leave) || !SaveModified())
        return;
    CMevrickSession* session = GetMevrickSession();
    // A file that cannot be imported brings the dialog back. The loop is left only by cancelling
    // or by a successful import.
    for (;;) {
        KCBasicFileDlg dlg(true, QStringLiteral("rst"), CString(), kResultDialogFlags, DocText::ResultFilter);
        dlg.SetTitle(DocText::ResultTitle);
        dlg.SetInitialFolder(session ? session->GetDataPath() : CString());
        if (dlg.DoModal() != IDOK) {
            // The method stays, and so do its records.
            KeepPendingRecords();
            return;
        }
        const CString path = dlg.GetPathName();
        const CRsltFile result(path, 0);
        // The method is copied out of the result file because result is local and ends with this
        // pass of the loop. The pointer stays null both when the result file has an error and when
        // the method inside it has one.
        std::unique_ptr<CProcMethod> imported;
        if (result.IsError())
            LogAuditEvent(DocText::ResultFileNotOpened, QuoteString(path));
        else if (!result.GetProcMethod()->IsError())
            imported = std::make_unique<CProcMethod>(*result.GetProcMethod());
        if (!imported) {
            AfxMessageBox(QString::fromUtf8(DocText::ImportFailed).arg(path), MB_OK);
            continue;
        }

        // The old method goes with the records the user chose not to keep; the opening of the
        // result file belongs to the imported method.
        DiscardRecordsOfReplacedMethod();
        LogAuditEvent(DocText::ResultFileOpened, QuoteString(path));
        if (session)
            session->SetDataPath(GetFolderFromPath(path));
        // The old method is given its final file state while it still exists; the assignment below
        // destroys it.
        if (m_pMethod)
            m_pMethod->SetFileState(0, m_pMethod->FileState(1));
        m_pMethod = std::move(imported);
        // The current component is reset first, so nothing of the old method stays selected if the
        // imported one has no components.
        SetCurrentComponent(nullptr, true);
        FixUndefinedComponents();
        if (m_pMethod->NumComponents() > 0) {
            POSITION pos = m_pMethod->GetStartComponentPos();
            // This is the first component in the method's own order, whereas OnOpenDocument
            // selects the first by retention time.
            SetCurrentComponent(m_pMethod->GetNextComponent(pos), false);
        }
        const PeakDetectionRecord& qual = m_pMethod->GetPeakDetection()->Record();
        m_nMassPrecision = qual.MassPrecision;
        m_dMassResolution = qual.MassResolution;
        m_nMassResolutionUnit = qual.MassResolutionUnit;
        delete m_pRawFile;
        m_pRawFile = nullptr;
        ShowRawFileWarning();
        DeleteWithFileState(m_pResultFile);
        // An imported method is a new, unsaved one: Save must not overwrite the file that was
        // open before.
        m_bReadOnly = false;
        MakeUntitled();
        SetModifiedFlag(true);
        m_nViewSet = VIEWSET_QUAN;
        PostToMainWindow(ID_PAGE_QUAN_START);
        return;
    }
}

// --- the method's raw file on first show --------------------------------------------------------

void CMevrickDoc::OpenMethodRawFile()
{
    if (!m_pMethod)
        return;
    const CStartupOptions options;
    const CString name = m_pMethod->RawFileName();
    // Nothing is attempted, and no question is asked, when the user has turned automatic opening
    // off or the method names no raw file.
    if (!options.m_bAutoOpenRawFile || name.isEmpty())
        return;
    CString error;
    if (AttachRawFile(name, error))
        return;
    const CString text = AfxLoadString(IDS_RAW_FILE_PREFIX) + name + AfxLoadString(IDS_RAW_FILE_NOT_FOUND);
    // OK lets the user look for the raw file. Cancel removes the name from the method, so that the
    // question does not come back once the method is saved; this is a change to the method and
    // marks it modified.
    if (AfxMessageBox(text, MB_OKCANCEL) == IDOK) {
        OnFileOpenRawFile();
    } else {
        m_pMethod->RawFileName(CString());
        SetModifiedFlag(true);
    }
}

// --- mass settings ------------------------------------------------------------------------------

void CMevrickDoc::ApplyMassSettingsToComponent(CComponentIO* c, int precision, double tolerance, int unit)
{
    if (!c)
        return;
    ComponentRecord& r = c->Record();
    r.MassPrecision = precision;
    r.MassTolerance = tolerance;
    r.MassToleranceUnit = unit;
    // Stored masses are rounded, not just displayed differently: at precision 2 a low limit of
    // 100.126 becomes 100.13. A later change to 3 decimals cannot bring the lost digit back.
    for (int i = 0; i < c->NumMassRanges(); ++i) {
        CMassRange& range = (*c)[i];
        range.Low = RoundToDecimals(range.Low, precision);
        range.High = RoundToDecimals(range.High, precision);
    }
    for (int i = 0; i < c->NumMassRanges2(); ++i) {
        CMassRange& range = c->MassRanges2(i);
        range.Low = RoundToDecimals(range.Low, precision);
        range.High = RoundToDecimals(range.High, precision);
    }
    // Single masses are rounded like the range limits, so that all masses handled here have the
    // same number of decimals.
    for (int i = 0; i < c->NumMIPairs(); ++i)
        c->GetMIPair(i)->Mass = RoundToDecimals(c->GetMIPair(i)->Mass, precision);
    for (int i = 0; i < c->NumIonRatioConfirmIons(); ++i)
        c->IonRatioTest(i)->Mass = RoundToDecimals(c->IonRatioTest(i)->Mass, precision);
}

void CMevrickDoc::ApplyMassSettingsToPeakDetection(CPeakDetection* p, int precision, double tolerance, int unit)
{
    // A null object is accepted because the caller passes m_pQualPeakDetectionCopy without testing
    // it.
    if (!p)
        return;
    PeakDetectionRecord& r = p->Record();
    r.MassPrecision = precision;
    // The same number that a component keeps as MassTolerance is kept here as MassResolution.
    r.MassResolution = tolerance;
    r.MassResolutionUnit = unit;
    for (int i = 0; i < p->NumberMassRanges(); ++i) {
        CMassRange& range = (*p)[i];
        range.Low = RoundToDecimals(range.Low, precision);
        range.High = RoundToDecimals(range.High, precision);
    }
    for (int i = 0; i < p->NumberMassRanges2(); ++i) {
        CMassRange& range = p->MassRanges2(i);
        range.Low = RoundToDecimals(range.Low, precision);
        range.High = RoundToDecimals(range.High, precision);
    }
}

void CMevrickDoc::ApplyMassSettings(int precision, double tolerance, int unit)
{
    // These copies are separate from the components in the method's list, so both have to be
    // changed. A copy left at the old precision would disagree with the method it stands for. Null
    // pointers are skipped by the helper.
    for (CComponentIO* copy : {m_pWorkingComponent, m_pDefaultComponent, m_pCurrentComponent})
        ApplyMassSettingsToComponent(copy, precision, tolerance, unit);
    if (m_pMethod) {
        POSITION pos = m_pMethod->GetStartComponentPos();
        while (pos)
            ApplyMassSettingsToComponent(m_pMethod->GetNextComponent(pos), precision, tolerance, unit);
    }
    SetModifiedFlag(true);
    if (m_pMethod)
        ApplyMassSettingsToPeakDetection(m_pMethod->GetPeakDetection(), precision, tolerance, unit);
    ApplyMassSettingsToPeakDetection(m_pQualPeakDetectionCopy, precision, tolerance, unit);
    UpdateViews(nullptr, HINT_METHOD_CHANGED);
}

// --- chromatography and calibration of the whole method ----------------------------------------

void CMevrickDoc::SetChromatographyType(int type)
{
    COptions* options = GetOptions();
    if (!options)
        return;
    options->Record().Chromatography = type;
    // With LC, identification type 0 is not kept: the default, the working and all of the method's
    // components that have it move to type 1. Components with another type are left as they are.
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
        // In the other direction the method's components keep their identification type. Only the
        // default component is built again, since it depends on the chromatography now stored in
        // the options.
        MakeDefaultComponent();
    }
    SetModifiedFlag(true);
    // The detection page is asked for again when it is the one on show, so that it reflects the
    // new setting.
    if (m_nCurrentPage == PAGE_QUAN_DETECTION)
        PostToMainWindow(ID_PAGE_QUAN_DETECTION);
}

void CMevrickDoc::SetCalibrationMode(int mode)
{
    COptions* options = GetOptions();
    if (!options)
        return;
    if (mode == 0 || mode == 1) {
        const UINT question = mode == 0 ? IDS_CONFIRM_INTERNAL_STANDARD : IDS_CONFIRM_EXTERNAL_STANDARD;
        // Cancel returns before anything has been written, so options and components stay as they
        // were.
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
        // Calibration levels and internal standard references are cleared on each component,
        // whichever way the mode changes.
        c->ClearAllCalLevels();
        c->ISTDReference(CString());
        // External calibration has no internal standards, so they become targets. For a method
        // with two targets and one internal standard, all three lose their levels and references;
        // the third also loses its calibration and QC entries and its units, gets an amount of 1.0
        // and ends as a target with curve 0.
        if (mode == 1 && c->Record().ComponentType == COMPONENT_ISTD) {
            c->CalDeleteAll();
            c->QCDeleteAll();
            c->ISTDUnits(CString());
            c->Record().ISTDAmount = 1.0;
            c->Record().ComponentType = COMPONENT_TARGET;
            c->Record().CalibrationCurve = 0;
        }
    }
    // The current component is a copy made before the loop, so it is taken again, by name, from
    // the changed component in the method.
    if (m_pCurrentComponent)
        SetCurrentComponent(GetComponent(m_pCurrentComponent->ComponentName()), true);
    SetModifiedFlag(true);
    UpdateViews(nullptr, HINT_METHOD_CHANGED);
    UpdateFrameTitle();
}

// --- the switchable warnings (the warning service keeps the mask and shows the boxes) --------------

BOOL CMevrickDoc::IsWarningBitSet(DWORD bits) { return CWarningService::IsWarningBitSet(bits); }
void CMevrickDoc::SetWarningBits(DWORD bits) { CWarningService::SetWarningBits(bits); }
void CMevrickDoc::ToggleWarningBits(DWORD bits) { CWarningService::ToggleWarningBits(bits); }
void CMevrickDoc::ClearWarningBits(DWORD bits) { CWarningService::ClearWarningBits(bits); }
void CMevrickDoc::SetWarningBit(DWORD bits, BOOL on) { CWarningService::SetWarningBit(bits, on); }
void CMevrickDoc::ResetWarnings() { CWarningService::ResetWarnings(); }
BOOL CMevrickDoc::AreAllWarningsEnabled() { return CWarningService::AreAllWarningsEnabled(); }
int CMevrickDoc::ShowWarning(DWORD bit, const CString& text) { return CWarningService::ShowWarning(bit, text); }

// Only a cancel is read from the return value of ShowWarning. The choice between applying and
// discarding comes from the WARN_COMP_DATA_APPLY bit of the warning mask, so that bit has to be
// read after the call, not before it.
CMevrickDoc::ApplyChangesAnswer CMevrickDoc::AnswerApplyChanges()
{
    if (ShowWarning(WARN_COMP_DATA) == WARNING_CANCELLED)
        return ANSWER_CANCEL;
    return IsWarningBitSet(WARN_COMP_DATA_APPLY) ? ANSWER_APPLY : ANSWER_DISCARD;
}
