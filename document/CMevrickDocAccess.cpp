// The document's accessors: the method's parts, the current component with its stored and
// working copies, the default component, the view set, the values shared with the previews and
// the one broadcast.
#include "document/CMevrickDoc.h"

#include "document/CMevrickDocCommands.h"
#include "document/CMevrickFormView.h"
#include "document/CPMGlobalData.h"
#include "document/CPreviewActions.h"
#include "document/DocumentTexts.h"
#include "document/Hints.h"
#include "framework/CFrameWnd.h"
#include "framework/CStringTable.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "services/CMevrickSession.h"
#include "suite/analysis/CTarvikAnalysisHelper.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QComboBox>

#include <utility>

namespace {
// The holder is a function-local static, built on the first call, so the application can set a
// source before a document exists and whatever the order of static initialisation. Until then it
// is an empty std::function, which a caller has to test before calling it.
CMevrickDoc::SignatureSource& Signatures()
{
    static CMevrickDoc::SignatureSource source;
    return source;
}

CMevrickDoc::MethodReport& Report()
{
    static CMevrickDoc::MethodReport report;
    return report;
}
}

// --- the method and its parts ---------------------------------------------------------------------

COptions* CMevrickDoc::GetOptions() const { return m_pMethod ? m_pMethod->GetOptions() : nullptr; }

CSpecEnhanceOptions* CMevrickDoc::GetSpecEnhanceOptions() const
{
    return m_pMethod ? m_pMethod->GetSpecEnhanceOptions() : nullptr;
}

CConstraints* CMevrickDoc::GetConstraints() const { return m_pMethod ? m_pMethod->GetConstraints() : nullptr; }

CLibrarySearchOptions* CMevrickDoc::GetLibrarySearchOptions() const
{
    return m_pMethod ? m_pMethod->GetLibrarySearchOptions() : nullptr;
}

CPeakDetection* CMevrickDoc::GetQualPeakDetection() const
{
    return m_pMethod ? m_pMethod->GetPeakDetection() : nullptr;
}

// Calibration mode 0 is the internal standard mode. Without a method the answer is false, the same
// as for any other mode.
BOOL CMevrickDoc::IsInternalStandardMethod() const
{
    return m_pMethod && m_pMethod->GetOptions()->Record().CalibrationMode == 0;
}

int CMevrickDoc::NumComponents() const { return m_pMethod ? m_pMethod->NumComponents() : 0; }

POSITION CMevrickDoc::GetStartComponentPos() const
{
    return m_pMethod ? m_pMethod->GetStartComponentPos() : POSITION();
}

CComponentIO* CMevrickDoc::GetNextComponent(POSITION& pos) const
{
    if (!m_pMethod) {
        // Resetting the position makes it equal to what GetStartComponentPos gives without a
        // method, so a caller's loop does not go on with a stale position.
        pos = POSITION();
        return nullptr;
    }
    return m_pMethod->GetNextComponent(pos);
}

CComponentIO* CMevrickDoc::GetComponent(const CString& name) const
{
    return m_pMethod ? m_pMethod->GetComponent(name) : nullptr;
}

// --- current component and copies ---------------------------------------------------------------------

void CMevrickDoc::SetCurrentComponent(const CComponentIO* component, BOOL makeWorkingCopy)
{
    // Addresses are compared, not names. The method's own component is never the stored copy, so
    // passing it takes a fresh copy even when the name is the same; passing the stored copy itself
    // leaves it alone. Pointers taken earlier from GetCurrentComponent are dead once the copy is
    // replaced.
    if (component != m_pCurrentComponent) {
        // The new copy is taken before the old one goes: the component may be a copy itself.
        CComponentIO* copy = component ? new CComponentIO(*component) : nullptr;
        delete m_pCurrentComponent;
        m_pCurrentComponent = copy;
    }
    // The working copy is always made from the stored copy, never directly from the argument.
    // Without the flag it stays as it was and may then belong to a different component than the
    // stored one.
    if (makeWorkingCopy) {
        delete m_pWorkingComponent;
        m_pWorkingComponent = m_pCurrentComponent ? new CComponentIO(*m_pCurrentComponent) : nullptr;
    }
}

CComponentIO* CMevrickDoc::SelectComponentByName(const CString& name, BOOL makeWorkingCopy)
{
    // A name that finds no component passes null on, which clears the stored copy and, with the
    // flag, the working copy too. Without the flag the returned pointer is still the earlier
    // working copy.
    SetCurrentComponent(GetComponent(name), makeWorkingCopy);
    return m_pWorkingComponent;
}

CComponentIO* CMevrickDoc::ResetWorkingComponent()
{
    // Passing the stored copy makes the address comparison equal, so only the working copy is
    // rebuilt and its uncommitted edits are lost.
    SetCurrentComponent(m_pCurrentComponent, true);
    return m_pWorkingComponent;
}

void CMevrickDoc::CommitWorkingComponent()
{
    if (!m_pWorkingComponent)
        return;
    // Assigning into the existing object keeps its address, so pointers to the method's component
    // stay valid. The stored copy is not touched: ResetWorkingComponent would bring back the
    // values from before the commit until SetCurrentComponent has taken a new copy.
    if (CComponentIO* stored = GetComponent(m_pWorkingComponent->ComponentName()))
        *stored = *m_pWorkingComponent;
}

void CMevrickDoc::CommitToCurrentComponent(const std::function<void(CComponentIO&)>& change)
{
    if (!m_pWorkingComponent)
        return;
    // The change runs up to three times, each time on a different object, so it must give the same
    // result on every call and must not move out of what it captured.
    if (CComponentIO* stored = GetComponent(m_pWorkingComponent->ComponentName()))
        change(*stored);
    if (m_pCurrentComponent)
        change(*m_pCurrentComponent);
    change(*m_pWorkingComponent);
}

void CMevrickDoc::DeleteComponent(const CString& name)
{
    // Only the stored copy goes with the component. The working copy remains, but a later commit
    // looks its name up in the method and writes nothing if it is no longer there.
    if (m_pCurrentComponent && m_pCurrentComponent->ComponentName() == name) {
        delete m_pCurrentComponent;
        m_pCurrentComponent = nullptr;
    }
    if (m_pMethod)
        m_pMethod->DeleteComponent(name);
}

CComponentIO* CMevrickDoc::MakeDefaultComponent()
{
    // The object is created once and then refilled, so pointers from GetDefaultComponent survive a
    // rebuild. It is blanked before reading so that no value of the previous default can linger.
    if (!m_pDefaultComponent)
        m_pDefaultComponent = new CComponentIO;
    *m_pDefaultComponent = CComponentIO();
    ReadComponentDefaultInfo(m_pDefaultComponent);
    ComponentRecord& r = m_pDefaultComponent->Record();
    // These overrides must follow the read, or the saved default would win over the method. Only
    // identification type 0 is changed to 1 here; other saved types are kept.
    if (m_pMethod && m_pMethod->GetOptions()->Record().Chromatography == 1 && r.IdentificationType == 0)
        r.IdentificationType = 1;
    r.PeakDetectionAlgorithm = m_nPeakDetectionAlgorithm;
    // Rebuilding the default keeps the method's mass settings, whoever asks for it.
    ApplyMassSettingsToComponent(m_pDefaultComponent, m_nMassPrecision, m_dMassResolution, m_nMassResolutionUnit);
    return m_pDefaultComponent;
}

BOOL CMevrickDoc::HasPurityTab(const CComponentIO* component) const
{
    return component && component->Record().DetectorType == VDT_PDA && NumComponents() != 0;
}

void CMevrickDoc::FillComponentCombo(QComboBox* combo, int kind, BOOL addNoneEntry) const
{
    if (!combo)
        return;
    combo->clear();
    if (m_pMethod) {
        for (const CComponentIO* c : CTarvikAnalysisHelper::ComponentTableByRT(*m_pMethod)) {
            const ComponentRecord& r = c->Record();
            bool take = false;
            switch (kind) {
            case -1: take = true; break;
            case 0:
            case 1:
            case 4: take = r.ComponentType == kind; break;
            case 3: take = r.UseAsRTReference != 0; break;
            default: break;
            }
            if (take)
                combo->addItem(c->ComponentName());
        }
    }
    // Inserted after the fill so that it lands above the sorted names; it appears even without a
    // method. Qt keeps the selection on the item that was current, now at index 1, so the index
    // has to be set again below.
    if (addNoneEntry)
        combo->insertItem(0, AfxLoadString(IDS_COMPONENT_NONE_ENTRY));
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

// --- view set ---------------------------------------------------------------------------------------

void CMevrickDoc::SetViewSet(int viewSet)
{
    // Stored before the broadcast, so a view that calls GetViewSet while updating sees the new
    // value. The hint object lives on the stack and must not be kept by a view.
    m_nViewSet = viewSet;
    CPMGlobalData data(viewSet, CString());
    UpdateViews(nullptr, HINT_VIEW_SET_CHANGED, &data);
}

// --- the page on show --------------------------------------------------------------------------------

CMevrickFormView* CMevrickDoc::GetPageOnShow() const
{
    CMevrickFormView* page = nullptr;
    for (CView* v : GetViews())
        if (auto* f = dynamic_cast<CMevrickFormView*>(v))
            page = f;
    return page;
}

BOOL CMevrickDoc::CheckPageOnShow(PageCheck check) const
{
    CMevrickFormView* page = GetPageOnShow();
    return !page || page->CheckBeforeLeaving(check);
}

// --- values shared with the previews ------------------------------------------------------------------

void CMevrickDoc::SetPickedRanges(double a, double b, double c, double d)
{
    m_preview.m_dPickedRanges[0] = a;
    m_preview.m_dPickedRanges[1] = b;
    m_preview.m_dPickedRanges[2] = c;
    m_preview.m_dPickedRanges[3] = d;
}

void CMevrickDoc::ClampToSpectralLimits(double& low, double& high, double limitLow, double limitHigh)
{
    if (limitHigh < limitLow)
        std::swap(limitLow, limitHigh);
    if (high < low)
        std::swap(low, high);
    // With limits 50 to 2000, a pick of 30 to 2500 becomes 50 to 2000. A pick wholly outside, such
    // as 2100 to 2300, collapses to 2000 to 2000.
    low = std::min(limitHigh, std::max(limitLow, low));
    high = std::max(limitLow, std::min(limitHigh, high));
}

void CMevrickDoc::SetRawTimeRange(double low, double high)
{
    if (high < low)
        std::swap(low, high);
    // The ordered pick is stored first, so it stands unclamped when there is no raw file.
    // Otherwise the clamp below changes these two fields in place.
    m_preview.m_dRawTimeLow = low;
    m_preview.m_dRawTimeHigh = high;
    if (!m_pRawFile)
        return;
    // The pick lies on the spectrum axis, so it is bounded by the detector's mass (or
    // wavelength) limits; a detector without such limits leaves it as picked.
    const CRunHeader& header = m_pRawFile->GetRunHeader();
    // Both limits must be zero to count as absent; a range of 0 to 600 still clamps.
    if (header.LowMass() == 0.0 && header.HighMass() == 0.0)
        return;
    ClampToSpectralLimits(m_preview.m_dRawTimeLow, m_preview.m_dRawTimeHigh, header.LowMass(), header.HighMass());
}

void CMevrickDoc::SaveChroZoomRange(double low, double high)
{
    m_preview.m_dChroZoomLow = low;
    m_preview.m_dChroZoomHigh = high;
}

void CMevrickDoc::SaveSpecZoomRange(double low, double high)
{
    m_preview.m_dSpecZoomLow = low;
    m_preview.m_dSpecZoomHigh = high;
}

void CMevrickDoc::ResetChroSpecViews()
{
    // The loop runs over its own copy of the list, so it stays valid if a reset changes the
    // document's list of views.
    const QList<CView*> views = GetViews();
    for (CView* view : views)
        if (auto* preview = dynamic_cast<CPreviewActions*>(view))
            preview->ResetActions();
}

// --- broadcast --------------------------------------------------------------------------------------

void CMevrickDoc::UpdateViews(CView* sender, long hint, QObject* hintObject)
{
    UpdateAllViews(sender, hint, hintObject);
}

void CMevrickDoc::UpdateFrameTitle()
{
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd)
        app->m_pMainWnd->OnUpdateFrameTitle(true);
}

CMevrickDoc* GetMevrickDoc()
{
    CMevrickSession* session = GetMevrickSession();
    // Also null when the session's document is of another class.
    return session ? dynamic_cast<CMevrickDoc*>(session->GetSessionDocument()) : nullptr;
}

bool CMevrickDoc::TakeOpenRawFilePending()
{
    // Reading clears the flag, so a second call returns false until it is set again.
    const bool pending = m_bOpenRawFilePending == 1;
    m_bOpenRawFilePending = 0;
    return pending;
}

const CStringArray& CMevrickDoc::GetSignatureList(int n) const
{
    static const CStringArray none;
    switch (n) {
    case 1: return m_saSignatureList1;
    case 2: return m_saSignatureList2;
    case 3: return m_saSignatureList3;
    case 4: return m_saSignatureList4;
    // Any other number, such as 0 or 5, gets a shared empty list that outlives the call, so the
    // returned reference is valid in every case.
    default: return none;
    }
}

// --- commands -----------------------------------------------------------------------------------------

bool CMevrickDoc::OnCmdMsg(UINT id) { return CDocument::OnCmdMsg(id) || m_pCommands->OnCmdMsg(id); }

// The base class is asked first and the command target only when it declines. Running, updating
// and looking up a command keep this same order, so that one command is handled by the same object
// in all three.
bool CMevrickDoc::OnUpdateCmdUI(CCmdUI* ui) { return CDocument::OnUpdateCmdUI(ui) || m_pCommands->OnUpdateCmdUI(ui); }

bool CMevrickDoc::HasCommand(UINT id) const { return CDocument::HasCommand(id) || m_pCommands->HasCommand(id); }

const CMevrickDoc::SignatureSource& CMevrickDoc::GetSignatureSource() { return Signatures(); }

// The source is shared by the whole program, not held per document. A new one replaces the last,
// and an empty function removes it.
void CMevrickDoc::SetSignatureSource(SignatureSource source) { Signatures() = std::move(source); }

const CMevrickDoc::MethodReport& CMevrickDoc::GetMethodReport() { return Report(); }

void CMevrickDoc::SetMethodReport(MethodReport report) { Report() = std::move(report); }
