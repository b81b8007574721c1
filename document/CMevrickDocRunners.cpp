// The attached raw file and the detection runners: File > Open Raw File, the attach with its
// test processing, the scan-filter strings the pages offer, and the small operations through
// which every page and command asks the analysis engine to detect on the attached run.
//
// Attaching never quantitates the method's components: test processing works on a copy of the
// method without components, and only the current component is then detected on the real
// method. The others are detected when they become current, or by a method-wide run.
#include "document/CMevrickDoc.h"

#include "document/DocumentTexts.h"
#include "document/Hints.h"
#include "framework/CFrameWnd.h"
#include "framework/CPromptService.h"
#include "framework/CWaitCursor.h"
#include "framework/CWinApp.h"
#include "services/AuditLog.h"
#include "services/CMevrickSession.h"
#include "services/PathHelpers.h"
#include "suite/analysis/CAnalysis.h"
#include "suite/methodmodel/CFilter.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/methodmodel/CSeqRow.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/shareddialogs/KCBasicFileDlg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include <memory>

namespace {
constexpr DWORD kRawDialogFlags = 0x1015;

// The raw file's name without its extension, as a sample row names it. Only the file name's
// own suffix goes: a dot in a folder name is not an extension.
CString WithoutExtension(const CString& path)
{
    const QFileInfo info(path);
    if (info.suffix().isEmpty())
        return path;
    const QString base = info.completeBaseName();
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? base : path.left(slash + 1) + base;
}

// Which detector's data were current, so that they can be made current again.
struct CurrentDetector
{
    explicit CurrentDetector(const CRawfile& raw)
    {
        if (const CRawDataObject* object = raw.GetCurrentDataObject()) {
            device = object->DeviceType();
            controller = object->ControllerIndex();
        }
    }
    void Restore(CRawfile& raw) const { raw.SetVirtualDataObject(device, controller); }

    int device = RawDevice::None;
    int controller = 1;
};
}

// --- attach ---------------------------------------------------------------------------------------

BOOL CMevrickDoc::AttachRawFile(const CString& path, CString& errorText)
{
    errorText.clear();
    m_strRawFileError.clear();
    if (!CheckPageOnShow(PageCheck::Input))
        return false;

    // Every scan is decoded now, so that a damaged run is refused here and not at its first
    // trace, with the document as it was.
    auto raw = std::make_unique<CRawfile>(path, CRawfile::OpenDecodeAll);
    if (raw->IsError() || !raw->LoadAllScans()) {
        m_strRawFileError = raw->GetErrorText();
        errorText = QString::fromUtf8(DocText::CannotOpenRawFile);
        return false;
    }
    if (!m_pMethod) {
        errorText = QString::fromUtf8(DocText::CannotCreateResults);
        return false;
    }

    std::unique_ptr<CRsltFile> result;
    {
        m_pTestMethod = new CProcMethod(*m_pMethod);
        m_pTestMethod->DeleteAllComponents();
        CWaitCursor wait;
        CString scratch;
        result.reset(RunTestProcessing(*raw, m_pTestMethod->FileName(), scratch, m_pTestMethod));
        m_pTestMethod->SetFileState(0, m_pTestMethod->FileState(1));
        delete m_pTestMethod;
        m_pTestMethod = nullptr;
    }
    if (!result) {
        errorText = QString::fromUtf8(DocText::CannotCreateResults);
        return false;
    }

    CWaitCursor wait;
    delete m_pRawFile;
    m_pRawFile = raw.release();
    if (m_pResultFile)
        m_pResultFile->SetFileState(0, m_pResultFile->FileState(1));
    delete m_pResultFile;
    m_pResultFile = nullptr;
    ReadScanFilters();
    m_pResultFile = result.release();
    ShowRawFileWarning();
    DetectCurrentComponent();
    UpdateViews(nullptr, HINT_RAW_FILE_CHANGED);
    return true;
}

// The faults an attached run was read despite stay in the status bar while it is attached; a
// clean run, or none, puts it back to "Ready".
void CMevrickDoc::ShowRawFileWarning() const
{
    CWinApp* app = AfxGetApp();
    CFrameWnd* frame = app ? app->m_pMainWnd : nullptr;
    // The frame may be gone while the document is destroyed: only a window that still exists.
    if (!frame || !QApplication::topLevelWidgets().contains(frame))
        return;
    const CString warning = m_pRawFile ? m_pRawFile->GetWarningText() : CString();
    frame->statusBar()->showMessage(warning.isEmpty() ? QStringLiteral("Ready") : warning);
}

void CMevrickDoc::ReadScanFilters()
{
    m_saFilters.clear();
    if (!m_pRawFile)
        return;
    // Only MS scans carry filters; the detector the previews had stays current.
    const CurrentDetector current(*m_pRawFile);
    if (m_pRawFile->SetVirtualDataObject(RawDevice::MS, 1)) {
        const int precision = m_pRawFile->GetRunHeader().FilterMassPrecision();
        QStringList texts;
        m_pRawFile->GetFilters(texts, -1, -1);
        for (const QString& text : texts)
            m_saFilters.append(CFilter(text).GetFilterString(precision, -1, 2));
    }
    current.Restore(*m_pRawFile);
}

// --- test processing --------------------------------------------------------------------------------

CRsltFile* CMevrickDoc::RunTestProcessing(const CString& rawFileName, const CString& methodPath,
                                          CString& resultFileName, CProcMethod* method)
{
    CRawfile raw(rawFileName, CRawfile::OpenOnDemand);
    if (raw.IsError())
        return nullptr;
    return RunTestProcessing(raw, methodPath, resultFileName, method);
}

CRsltFile* CMevrickDoc::RunTestProcessing(CRawfile& raw, const CString& methodPath, CString& resultFileName,
                                          CProcMethod* method)
{
    CSeqRow sampleRow;
    sampleRow.SampleName(raw.SampleName());
    sampleRow.RawFile(WithoutExtension(raw.FileName()));

    std::unique_ptr<CProcMethod> loaded;
    if (!method) {
        loaded = std::make_unique<CProcMethod>(methodPath, CProcMethod::OPEN_READ_WRITE);
        if (loaded->IsError())
            return nullptr;
        method = loaded.get();
    }

    CWaitCursor wait;
    CAnalysis engine(&raw);
    engine.SetRawfile(&raw);
    CRsltFile* result = engine.Use(nullptr, &raw, method, nullptr, &sampleRow, 0, nullptr);
    if (!result)
        return nullptr;
    m_bQuanDetectionPending = 1;
    m_bQualDetectionPending = 1;
    if (m_nViewSet == VIEWSET_QUAN) {
        engine.DetectComponents();
        m_bQuanDetectionPending = 0;
    } else if (m_nViewSet == VIEWSET_QUAL) {
        switch (method->GetPeakDetection()->Record().PeakDetectionType) {
        case PEAK_DETECTION_HALVARD: engine.DetectGenerics(); break;
        case PEAK_DETECTION_MERROW: engine.DetectTirrelGenerics(); break;
        default: engine.DetectOndrelGenerics(); break;
        }
        m_bQualDetectionPending = 0;
    }
    engine.Quantitation();
    resultFileName = result->FileName();
    result->SetFileState(0, result->FileState(1));
    return result;
}

// --- File > Open Raw File ----------------------------------------------------------------------------

void CMevrickDoc::OnFileOpenRawFile()
{
    if (!CheckPageOnShow(PageCheck::Input))
        return;
    CMevrickSession* session = GetMevrickSession();
    for (;;) {
        KCBasicFileDlg dlg(true, QStringLiteral("raw"), m_pMethod ? m_pMethod->RawFileName() : CString(),
                           kRawDialogFlags, DocText::RawFilter);
        dlg.SetTitle(DocText::RawTitle);
        dlg.SetInitialFolder(session ? session->GetDataPath() : CString());
        if (dlg.DoModal() != IDOK)
            return;
        const CString path = dlg.GetPathName();
        CString error;
        if (!AttachRawFile(path, error)) {
            // A page that refused the attach has already shown why (it holds the focus).
            if (error.isEmpty())
                return;
            LogAuditEvent(DocText::RawFileNotOpened, QuoteString(path));
            // The reader's reason follows, so that the user learns what is wrong with the file.
            const CString reason = error == QString::fromUtf8(DocText::CannotOpenRawFile) ? m_strRawFileError : CString();
            AfxMessageBox(error + path + (reason.isEmpty() ? CString() : QStringLiteral("\n\n") + reason), MB_OK);
            continue;
        }
        if (session)
            session->SetDataPath(GetFolderFromPath(path));
        if (m_pMethod && path != m_pMethod->RawFileName()) {
            m_pMethod->RawFileName(path);
            SetModifiedFlag(true);
        }
        // A run read despite faults says so in its record; the third text stays empty otherwise.
        LogAuditEvent(DocText::RawFileOpened, QuoteString(path), m_pRawFile ? m_pRawFile->GetWarningText() : CString());
        return;
    }
}

// --- the runners ------------------------------------------------------------------------------------
// Each runs a fresh engine on the attached raw file, the method and the result file; the
// engine writes what it finds where the previews read it (the result file, the component).

bool CMevrickDoc::PrepareEngine(CAnalysis& engine) const
{
    // Without a result file the engine would make a new one nobody owns.
    if (!m_pRawFile || !m_pResultFile || !m_pMethod)
        return false;
    engine.SetRawfile(m_pRawFile);
    return engine.Use(m_pResultFile, m_pRawFile, m_pMethod.get(), nullptr, nullptr, 0, nullptr) != nullptr;
}

void CMevrickDoc::DetectCurrentComponent()
{
    CWaitCursor wait;
    CComponentIO* working = m_pWorkingComponent;
    if (!working)
        return;
    // The reference's peak moves the component's expected time, so it is found first.
    if (working->Record().AdjustRTUsingRef) {
        if (CComponentIO* reference = m_pMethod ? m_pMethod->GetComponent(working->RTReference()) : nullptr) {
            CAnalysis engine(m_pRawFile);
            if (PrepareEngine(engine))
                engine.DetectSingleComponent(reference);
        }
    }
    CAnalysis engine(m_pRawFile);
    if (PrepareEngine(engine))
        engine.DetectSingleComponent(working);
}

void CMevrickDoc::AutoDetectTirrelInitialValuesCurrentComponent(CComponentIO* component)
{
    if (!component || component->Record().PeakDetectionAlgorithm != PEAK_DETECTION_MERROW)
        return;
    CWaitCursor wait;
    CAnalysis engine(m_pRawFile);
    if (PrepareEngine(engine))
        engine.AutoDetectTirrelInitialValuesCurrentComponent(component);
}

void CMevrickDoc::DetectComponents()
{
    CWaitCursor wait;
    CAnalysis engine(m_pRawFile);
    if (PrepareEngine(engine))
        engine.DetectComponents();
}

void CMevrickDoc::DetectGenerics()
{
    CWaitCursor wait;
    CAnalysis engine(m_pRawFile);
    if (!PrepareEngine(engine))
        return;
    switch (m_pMethod->GetPeakDetection()->Record().PeakDetectionType) {
    case PEAK_DETECTION_HALVARD: engine.DetectGenerics(); break;
    case PEAK_DETECTION_MERROW: engine.DetectTirrelGenerics(); break;
    default: engine.DetectOndrelGenerics(); break;
    }
}

void CMevrickDoc::AutoDetectTirrelInitialValuesGenerics()
{
    if (!m_pMethod || m_pMethod->GetPeakDetection()->Record().PeakDetectionType != PEAK_DETECTION_MERROW)
        return;
    CWaitCursor wait;
    CAnalysis engine(m_pRawFile);
    if (PrepareEngine(engine))
        engine.AutoDetectTirrelInitialValuesGenerics();
}
