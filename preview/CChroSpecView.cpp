/*
 * Shows the open raw file as a chromatogram pane, with a spectrum pane beside it when the preview
 * flags ask for one, and runs the zoom, scaling and context-menu commands on the current pane. The
 * first OnInitialUpdate builds the panes; the constructor only makes the heading, the placeholder
 * and the command map. The zoom and scaling commands first call RefreshRawSeen, which rebinds the
 * panes when the document's raw file has changed, then change the display set and redraw it. Time
 * and mass ranges are kept for the document's next preview, while intensity ranges go to the
 * session.
 */
#include "preview/CChroSpecView.h"

#include "document/CMevrickDoc.h"
#include "document/CMevrickFormView.h"
#include "document/CPageHost.h"
#include "document/Hints.h"
#include "framework/CFrameWnd.h"
#include "framework/CMenuResource.h"
#include "framework/CWaitCursor.h"
#include "framework/CWinApp.h"
#include "resources/DetectionTemplates.h"
#include "resources/FrameIds.h"
#include "resources/Menus.h"
#include "services/CMevrickSession.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/plot/CDataObj.h"
#include "suite/plot/Cgrid.h"
#include "suite/plot/CrawDisplaySet.h"
#include "suite/rawfile/CRawfile.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr UINT ID_SPECTRUM_TIME_NOTIFY = 6370;
constexpr double kMinSpan = 1e-6;

// Builds the menu tree by recursion; each submenu is a child of its menu, so deleting the top one
// removes them all.
QMenu* MakeMenu(const MenuDef& def, QWidget* parent, CFrameWnd* frame)
{
    auto* menu = new QMenu(def.text, parent);
    for (const MenuDef& item : def.items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            menu->addMenu(MakeMenu(item, menu, frame));
        } else {
            QAction* action = menu->addAction(item.text);
            action->setProperty("ctrlId", int(item.id));
            // Copied by value: OnRButtonUp's MenuDef is a local, gone before the user picks an
            // item. With menu as the context object, the connection ends with the menu.
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, menu, [frame, id] {
                if (frame)
                    frame->RouteCommand(id);
            });
        }
    }
    return menu;
}
}

CChroSpecView::CChroSpecView()
{
    setFocusPolicy(Qt::ClickFocus);
    setMinimumHeight(120);
    m_pStack = new QStackedLayout(this);
    m_pNoRawFile = new QLabel(QStringLiteral("No raw file open"), this);
    m_pNoRawFile->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pNoRawFile->setContentsMargins(10, 10, 10, 10);
    // Clicks on the label and, below, on the panel and its panes pass through to this view, which
    // takes the focus and looks up the region under the point itself.
    m_pNoRawFile->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pStack->addWidget(m_pNoRawFile);
    m_pPanel = new QWidget(this);
    m_pPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(m_pPanel);
    column->setContentsMargins(4, 2, 4, 4);
    m_pHeading = new QLabel(m_pPanel);
    QFont font = m_pHeading->font();
    font.setBold(true);
    font.setPointSize(9);
    m_pHeading->setFont(font);
    m_pHeading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(m_pHeading);
    m_pStack->addWidget(m_pPanel);
    // The window that gives the focus to the preview is the one its picks are meant for.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { RememberPriorFocus(old, now); });
    RegisterPreviewMenus();
    MapCommands();
}

CChroSpecView::~CChroSpecView()
{
    // The grid is a child widget; its display sets leave the cursor input while it still exists.
    delete m_pGrid;
    // ChroSet(), SpecSet() and ActiveSet() return null from here on.
    m_pGrid = nullptr;
}

void CChroSpecView::RememberPriorFocus(QWidget* old, QWidget* now)
{
    // old is null when no widget had the focus before; the window remembered earlier then stays.
    if (now == this && old && old != this)
        m_pPriorFocus = old;
}

// Falls back to the program's document while the view is attached to none or to one of another
// class.
CMevrickDoc* CChroSpecView::Doc() const
{
    if (auto* doc = dynamic_cast<CMevrickDoc*>(GetDocument()))
        return doc;
    return GetMevrickDoc();
}

// A view outside a frame uses the main window; the result may still be null, which the actions of
// MakeMenu check.
CFrameWnd* CChroSpecView::Frame() const
{
    if (CFrameWnd* frame = GetParentFrame())
        return frame;
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

CMevrickFormView* CChroSpecView::ActivePage() const
{
    CMevrickDoc* doc = Doc();
    return doc ? doc->GetPageOnShow() : nullptr;
}

bool CChroSpecView::IsPageOnShow(UINT templateId) const
{
    const CMevrickFormView* page = ActivePage();
    return page && page->GetTemplateId() == templateId;
}

// Tells whether the page just left was one of the two listed for the view set. Anything but
// VIEWSET_QUAN is handled as the qualitative set, and only that set's switch is asked for. False
// without a host or a switch.
bool CChroSpecView::IsSharedPageSwitch(int viewSet) const
{
    CPageHost* host = CPageHost::Get();
    int previous = 0;
    const bool quan = viewSet == VIEWSET_QUAN;
    if (!host || !(quan ? host->TakeQuanTabSwitch(previous) : host->TakeQualTabSwitch(previous)))
        return false;
    if (quan)
        return previous == int(ID_PAGE_QUAN_IDENTIFICATION) || previous == int(ID_PAGE_QUAN_DETECTION);
    return previous == int(ID_PAGE_QUAL_IDENTIFICATION) || previous == int(ID_PAGE_QUAL_SPEC_ENHANCE);
}

CRawfile* CChroSpecView::RawFileToShow()
{
    CRawfile* raw = RefreshRawSeen();
    // Without a file, an earlier detector refusal is lifted, since IsZoomEnabled depends on this
    // flag.
    if (!raw)
        m_bDetectorOK = 1;
    return raw;
}

// Applies the picked time to the pane as a range of no width, such as 2.5 to 2.5. False means that
// no pick is in force and the pane was left unchanged.
bool CChroSpecView::ShowKeptSpectrumTime(CrawDisplaySet* spectrum) const
{
    CMevrickDoc* doc = Doc();
    if (!doc || !doc->GetPreviewState().m_bPreviewPickMode)
        return false;
    const double t = doc->GetSpectrumTime();
    spectrum->SetTimeRange(t, t);
    return true;
}

// Turns pick mode on along with the time; without the mode ShowKeptSpectrumTime ignores the time.
void CChroSpecView::SetPickedSpectrumTime(double time)
{
    if (CMevrickDoc* doc = Doc()) {
        doc->GetPreviewState().m_bPreviewPickMode = 1;
        doc->SetSpectrumTime(time);
    }
}

// Call it only with a spectrum pane present. The time goes to the document first, so it is already
// stored when the link update runs.
void CChroSpecView::ShowSpectrumAt(PickLink& link)
{
    SetPickedSpectrumTime(link.positionLow);
    SpecSet()->UpdateLink(link, 1);
}

bool CChroSpecView::BeginClickPick(const QPoint& point, PickLink& link, const CcursorRegion*& region)
{
    // Earlier picks go even when this click hits nothing.
    ClearPicks();
    region = m_CursorInput.Find(point);
    if (!Doc() || !region)
        return false;
    FillClickLink(*region, point, link);
    return true;
}

bool CChroSpecView::BeginDragPick(PickLink& link, QPoint& first, QPoint& second, const CcursorRegion*& region)
{
    ClearPicks();
    // FillDragLink runs before the document check, so the outputs may be filled although the
    // result is false.
    return FillDragLink(link, first, second, region) && Doc();
}

// --- construction -------------------------------------------------------------------------------

void CChroSpecView::OnInitialUpdate()
{
    // Pane layout and kept zoom come from the document, which is not yet attached in the
    // constructor; a repeated initial update must not build a second grid.
    if (!m_bInitialised) {
        m_bInitialised = true;
        CMevrickDoc* doc = Doc();
        BuildPanes(doc ? doc->GetPreviewState().m_dwPreviewFlags : 0);
        ApplyDisplayOptions();
        if (doc) {
            // The zoom the previous preview of this view set showed.
            m_dChroRangeLow = doc->GetPreviewState().m_dChroZoomLow;
            m_dChroRangeHigh = doc->GetPreviewState().m_dChroZoomHigh;
            // 0 to 0 means that nothing was kept; 0 to 5 counts as kept because one end is not
            // zero.
            m_bChroRangeKept = (m_dChroRangeLow != 0.0 || m_dChroRangeHigh != 0.0) ? 1 : 0;
            m_dSpecRangeLow = doc->GetPreviewState().m_dSpecZoomLow;
            m_dSpecRangeHigh = doc->GetPreviewState().m_dSpecZoomHigh;
            m_bSpecRangeKept = (m_dSpecRangeLow != 0.0 || m_dSpecRangeHigh != 0.0) ? 1 : 0;
        }
        ShowRawFile();
    }
    // The base call triggers OnUpdate, so the panes must exist by now.
    CView::OnInitialUpdate();
}

void CChroSpecView::BuildPanes(int previewFlags)
{
    auto* chro = new CrawDisplaySet(CrawDisplaySet::PLOT_CHROMATOGRAM);
    // Flags 0x1 give two panes; 0x21 gives the chromatogram alone, because bit 0x20 overrides bit
    // 0x1.
    if ((previewFlags & 0x1) && !(previewFlags & 0x20)) {
        m_pGrid = new Cgrid(1, 2, this);
        auto* spec = new CrawDisplaySet(CrawDisplaySet::PLOT_SPECTRUM);
        m_pGrid->SetClient(0, 0, chro);
        m_pGrid->SetClient(0, 1, spec);
        m_pGrid->SetColumnWidth(2.0);
        // Commands act on the current cell, so they start out on the spectrum.
        m_pGrid->SetCurrentCell(0, 1);
    } else {
        m_pGrid = new Cgrid(1, 1, this);
        m_pGrid->ZoomFullHeight();
        m_pGrid->SetClient(0, 0, chro);
    }
    // The stretch of 1 gives the grid the height that the fixed heading leaves.
    static_cast<QVBoxLayout*>(m_pPanel->layout())->addWidget(m_pGrid, 1);
    for (CrawDisplaySet* set : m_pGrid->Clients()) {
        set->SetOwner(this);
        set->SetCursorInput(&m_CursorInput);
    }
}

void CChroSpecView::ApplyDisplayOptions()
{
    CMevrickSession* session = GetMevrickSession();
    CMevrickDoc* doc = Doc();
    if (!session)
        return;
    // Two decimals unless the qualitative detection gives its own precision.
    const int massPrecision =
        (doc && doc->GetQualPeakDetection()) ? doc->GetQualPeakDetection()->Record().MassPrecision : 2;
    CrawDisplaySet* chro = ChroSet();
    CrawDisplaySet* spec = SpecSet();
    if (!session->AreDisplayOptionsInitialised()) {
        // The first preview fixes the options from the plotting library's own.
        if (chro)
            chro->m_chroDisplay.GetDisplayOptions(session->GetChroDisplayOptions());
        if (spec)
            spec->m_specDisplay.GetDisplayOptions(session->GetSpecDisplayOptions());
        session->SaveDisplayOptions();
        session->SetDisplayOptionsInitialised(true);
        session->SaveSpecLabelDecimals(massPrecision);
        // Handed back so that the pane shows with the label decimals just saved.
        if (spec)
            spec->m_specDisplay.SetDisplayOptions(session->GetSpecDisplayOptions());
        return;
    }
    // From the second preview on, the session's options replace the panes' own.
    session->SaveSpecLabelDecimals(massPrecision);
    if (chro)
        chro->m_chroDisplay.SetDisplayOptions(session->GetChroDisplayOptions());
    if (spec)
        spec->m_specDisplay.SetDisplayOptions(session->GetSpecDisplayOptions());
}

// Column 0 holds the chromatogram. Null until BuildPanes has run, so callers test it.
CrawDisplaySet* CChroSpecView::ChroSet() const { return m_pGrid ? m_pGrid->GetClient(0, 0) : nullptr; }

// BuildPanes fills column 1 only in the two-pane layout.
CrawDisplaySet* CChroSpecView::SpecSet() const { return m_pGrid ? m_pGrid->GetClient(0, 1) : nullptr; }

CrawDisplaySet* CChroSpecView::ActiveSet() const { return m_pGrid ? m_pGrid->CurrentClient() : nullptr; }

bool CChroSpecView::IsChroCurrent() const { return ActiveSet() && ActiveSet()->IsChromatogram(); }

bool CChroSpecView::IsSpecCurrent() const { return ActiveSet() && ActiveSet()->IsSpectrum(); }

QString CChroSpecView::HeadingText() const { return m_pHeading->text(); }

// --- raw file and drawing ------------------------------------------------------------------------

CRawfile* CChroSpecView::RefreshRawSeen()
{
    CMevrickDoc* doc = Doc();
    CRawfile* raw = doc ? doc->GetRawFile() : nullptr;
    // The file is polled: callers run this before they rely on m_pRawSeen, so a changed file is
    // picked up at the next command or activation. A closed file is a change too and binds null.
    if (raw != m_pRawSeen) {
        m_pRawSeen = raw;
        // Bound to the qualitative detection until the derived update binds its own.
        const CPeakDetection* detection = doc ? doc->GetQualPeakDetection() : nullptr;
        const int device = detection ? detection->Record().DetectorType : 0;
        const int trace = detection ? detection->Record().Trace1Type : 1;
        if (m_pGrid)
            for (CrawDisplaySet* set : m_pGrid->Clients()) {
                set->SetOwner(this);
                set->SetCursorInput(&m_CursorInput);
                // Each pane gets a data object of its own, also when raw is null; without a
                // detection the device is 0 and the trace type 1.
                set->SetTheDataObjToPlot(new CDataObj(raw, device, trace), 0, 0);
            }
        ShowRawFile();
    }
    return raw;
}

// Heading and stack page both follow m_pRawSeen, so set that first; a null file brings up the
// placeholder label.
void CChroSpecView::ShowRawFile()
{
    RawFillHeading(m_Heading, m_pRawSeen);
    m_pHeading->setText(m_Heading.Text());
    m_pStack->setCurrentWidget(m_pRawSeen ? m_pPanel : static_cast<QWidget*>(m_pNoRawFile));
}

void CChroSpecView::RedrawAll()
{
    if (!m_pGrid)
        return;
    for (CrawDisplaySet* set : m_pGrid->Clients())
        set->Invalidate();
}

void CChroSpecView::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    // Without a raw file neither the focus nor the grid's active state changes.
    if (RefreshRawSeen()) {
        // Taking the focus fires focusChanged, through which RememberPriorFocus notes the widget
        // that had it.
        if (activate)
            setFocus(Qt::MouseFocusReason);
        if (m_pGrid)
            m_pGrid->SetActive(activate);
    }
    CView::OnActivateView(activate, activated, deactivated);
}

// On screen the heading and the panes are child widgets that paint themselves; a print of the
// view itself gets only its name.
void CChroSpecView::OnDraw(QPainter* painter)
{
    if (painter->device() && painter->device()->devType() == QInternal::Printer)
        painter->drawText(rect(), Qt::AlignCenter, QStringLiteral("Chro Spec View"));
}

// --- kept ranges -------------------------------------------------------------------------------------

void CChroSpecView::SetChroRange(double low, double high)
{
    // Ranges no wider than 1e-6 are dropped and the former one stays, so a range without width,
    // such as 3.2 to 3.2, cannot wipe it. The ends may come in either order.
    if (std::fabs(high - low) > kMinSpan) {
        m_dChroRangeLow = low;
        m_dChroRangeHigh = high;
    }
}

void CChroSpecView::SetSpecRange(double low, double high)
{
    // Same rule as in SetChroRange, for masses.
    if (std::fabs(high - low) > kMinSpan) {
        m_dSpecRangeLow = low;
        m_dSpecRangeHigh = high;
    }
}

void CChroSpecView::ForgetKeptRanges()
{
    // All zero is also what OnInitialUpdate reads as nothing kept.
    m_bChroRangeKept = m_bSpecRangeKept = 0;
    m_dChroRangeLow = m_dChroRangeHigh = m_dSpecRangeLow = m_dSpecRangeHigh = 0.0;
}

void CChroSpecView::HandOverKeptRanges(int ownViewSet)
{
    CMevrickDoc* doc = GetMevrickDoc();
    if (!doc)
        return;
    // The ranges are passed on only while the document is still on this preview's own view set;
    // otherwise zeros make the next preview start without a kept zoom.
    if (doc->GetViewSet() == ownViewSet) {
        doc->SaveChroZoomRange(m_dChroRangeLow, m_dChroRangeHigh);
        doc->SaveSpecZoomRange(m_dSpecRangeLow, m_dSpecRangeHigh);
    } else {
        doc->SaveChroZoomRange(0.0, 0.0);
        doc->SaveSpecZoomRange(0.0, 0.0);
    }
}

void CChroSpecView::PushSpectrumMassRange(CrawDisplaySet* set)
{
    CMevrickDoc* doc = Doc();
    if (!set || !set->IsSpectrum() || !doc)
        return;
    double low = 0.0, high = 0.0;
    set->GetMassRange(low, high);
    // What SetRawTimeRange receives here is a mass range; a chromatogram has already returned
    // above.
    doc->SetRawTimeRange(low, high);
}

// Replaces the given time span by the apex in it: both times become the apex time, and the
// intensities run from 0 to just under the peak as a percentage of the pane's scale. Without a
// trace or a raw file the arguments stay as they are.
void CChroSpecView::FindApexInTimeRange(double& timeLow, double& timeHigh, double& intensityLow, double& intensityHigh)
{
    CrawDisplaySet* chro = ChroSet();
    if (!chro || !chro->m_chroDisplay.HasTrace() || !m_pRawSeen)
        return;
    const std::vector<double>& t = chro->m_chroDisplay.Trace().Times();
    const std::vector<double>& y = chro->m_chroDisplay.ShownIntensities();
    auto nearest = [&t](double time) {
        // lower_bound gives the first time not below the target, so the nearest is that one or its
        // predecessor. With times 1.0 and 2.0, a target of 1.7 gives index 1 and 1.2 gives index
        // 0; a tie such as 1.5 goes to the earlier scan.
        const auto it = std::lower_bound(t.begin(), t.end(), time);
        if (it == t.begin())
            return size_t(0);
        if (it == t.end())
            return t.size() - 1;
        const size_t i = size_t(it - t.begin());
        return (t[i] - time < time - t[i - 1]) ? i : i - 1;
    };
    // min and max let a drag run from right to left.
    const size_t s1 = nearest(std::min(timeLow, timeHigh));
    const size_t s2 = nearest(std::max(timeLow, timeHigh));
    size_t best = s1;
    // With equal maxima the earliest scan wins.
    for (size_t s = s1 + 1; s <= s2 && s < y.size(); ++s)
        if (y[s] > y[best])
            best = s;
    timeLow = timeHigh = t[best];
    intensityLow = 0.0;
    // A peak of 5000 on a scale of 10000 gives 50 and, after the factor, 49.75.
    intensityHigh = 100.0 * y[best] / chro->IntensityScale() * 0.995;
}

// --- commands -----------------------------------------------------------------------------------------

void CChroSpecView::MapCommands()
{
    // The zoom and scaling handlers look up the current pane when the command arrives, so one
    // mapping serves both panes.
    OnCommand(ID_ZOOM_IN_Y, [this] { OnZoomInY(); });
    OnCommand(ID_ZOOM_OUT_Y, [this] { OnZoomOutY(); });
    OnCommand(ID_NORMALIZE, [this] { OnNormalize(); });
    OnCommand(ID_AUTO_RANGE, [this] { OnAutoRange(); });
    OnCommand(ID_ZOOM_IN_X, [this] { OnZoomInX(); });
    OnCommand(ID_ZOOM_OUT_X, [this] { OnZoomOutX(); });
    OnCommand(ID_DISPLAY_ALL, [this] { OnDisplayAll(); });
    OnCommand(ID_RESET_SCALING, [this] { OnResetScaling(); });
    OnCommand(ID_SPECTRUM_TIME_NOTIFY, [this] { NotifyPick(); });
    auto zoom = [this](CCmdUI* ui) { ui->Enable(IsZoomEnabled()); };
    for (UINT id : {ID_ZOOM_IN_Y, ID_ZOOM_OUT_Y, ID_ZOOM_IN_X, ID_ZOOM_OUT_X, ID_DISPLAY_ALL, ID_RESET_SCALING})
        OnUpdateCommand(id, zoom);
    OnUpdateCommand(ID_NORMALIZE, [this](CCmdUI* ui) {
        ui->Enable(IsZoomEnabled());
        CrawDisplaySet* set = ActiveSet();
        // Percent mode alone is not enough for the check mark; the pane must also show the whole 0
        // to 100.
        ui->SetCheck(set && set->GetNormMode() == NORM_PERCENT && set->IsPercent0To100() ? 1 : 0);
    });
    OnUpdateCommand(ID_AUTO_RANGE, [this](CCmdUI* ui) {
        ui->Enable(IsZoomEnabled());
        CrawDisplaySet* set = ActiveSet();
        ui->SetCheck(set && set->GetNormMode() == NORM_AUTO_RANGE ? 1 : 0);
    });
    OnUpdateCommand(ID_SPECTRUM_TIME_NOTIFY, [this](CCmdUI* ui) {
        CMevrickDoc* doc = Doc();
        // Refreshed first, since the test below reads m_pRawSeen. A time of 0.0 is valid; a
        // negative one disables the command.
        RefreshRawSeen();
        ui->Enable(doc && m_pRawSeen && doc->GetSpectrumTime() >= 0.0);
    });
}

// The qualitative view set takes the type from its peak detection, others from the working or else
// the default component. -1 means unknown, which disables the spectrum zoom.
int CChroSpecView::CurrentDetectorType() const
{
    CMevrickDoc* doc = Doc();
    if (!doc)
        return -1;
    if (doc->GetViewSet() == VIEWSET_QUAL) {
        const CPeakDetection* detection = doc->GetQualPeakDetection();
        return detection ? detection->Record().DetectorType : -1;
    }
    // Asking must not change anything: the default component as it is, not re-read.
    const CComponentIO* component = doc->GetWorkingComponent() ? doc->GetWorkingComponent() : doc->GetDefaultComponent();
    return component ? component->DetectorType() : -1;
}

bool CChroSpecView::IsZoomEnabled() const
{
    CrawDisplaySet* set = ActiveSet();
    if (!set)
        return false;
    // A chromatogram can be zoomed whatever the detector type; a spectrum needs MS or PDA.
    if (set->IsChromatogram())
        return m_bDetectorOK != 0;
    const int detector = CurrentDetectorType();
    return (detector == VDT_MS || detector == VDT_PDA) && m_bDetectorOK != 0;
}

// The intensity range a pane shows after a vertical zoom is the application's remembered one.
void CChroSpecView::KeepShownIntensityRange(CrawDisplaySet* set)
{
    double low = 0.0, high = 0.0;
    set->GetIntensityRange(low, high);
    // Without a session the range is not remembered, but the pane is still redrawn.
    if (CMevrickSession* session = GetMevrickSession())
        set->IsChromatogram() ? session->SetChroZoomRange(low, high) : session->SetSpecZoomRange(low, high);
    set->Invalidate();
}

void CChroSpecView::OnZoomInY()
{
    RefreshRawSeen();
    CrawDisplaySet* set = ActiveSet();
    // On a false result neither the session nor the screen is touched.
    if (set && set->ExpandVertical())
        KeepShownIntensityRange(set);
}

void CChroSpecView::OnZoomOutY()
{
    RefreshRawSeen();
    CrawDisplaySet* set = ActiveSet();
    if (set && set->ContractVertical())
        KeepShownIntensityRange(set);
}

void CChroSpecView::OnNormalize()
{
    RefreshRawSeen();
    CrawDisplaySet* set = ActiveSet();
    CMevrickSession* session = GetMevrickSession();
    if (!set || !set->ResetVertical())
        return;
    // The remembered zoom range goes together with the one just reset in the pane.
    if (session)
        set->IsChromatogram() ? session->ResetChroZoomRange() : session->ResetSpecZoomRange();
    set->Invalidate();
}

void CChroSpecView::OnAutoRange()
{
    RefreshRawSeen();
    CrawDisplaySet* set = ActiveSet();
    if (!set)
        return;
    // The mode lives in the display of the pane's own kind. The session's remembered range is left
    // alone, unlike in OnNormalize.
    if (set->IsChromatogram())
        set->m_chroDisplay.m_nNormMode = NORM_AUTO_RANGE;
    else
        set->m_specDisplay.m_nNormMode = NORM_AUTO_RANGE;
    set->Invalidate();
}

// The range the pane shows now is the one kept for the next preview and for the application.
void CChroSpecView::KeepShownRange(CrawDisplaySet* set)
{
    double low = 0.0, high = 0.0;
    if (set->IsChromatogram()) {
        m_bChroRangeKept = 1;
        set->GetTimeRange(low, high);
        SetChroRange(low, high);
    } else {
        m_bSpecRangeKept = 1;
        set->GetMassRange(low, high);
        SetSpecRange(low, high);
    }
}

void CChroSpecView::OnZoomInX()
{
    RefreshRawSeen();
    CrawDisplaySet* set = ActiveSet();
    if (!set || !set->RangeZoom())
        return;
    // Does nothing for a chromatogram; for a spectrum the document learns the new masses before
    // the redraw.
    PushSpectrumMassRange(set);
    KeepShownRange(set);
    set->Invalidate();
}

void CChroSpecView::OnZoomOutX()
{
    RefreshRawSeen();
    CrawDisplaySet* set = ActiveSet();
    if (!set || !set->RangeExpand())
        return;
    PushSpectrumMassRange(set);
    KeepShownRange(set);
    set->Invalidate();
}

void CChroSpecView::OnDisplayAll()
{
    RefreshRawSeen();
    CrawDisplaySet* set = ActiveSet();
    if (!set || !set->RangeFull())
        return;
    OnDisplayAllKept(set);
    set->Invalidate();
}

void CChroSpecView::OnResetScaling()
{
    RefreshRawSeen();
    CrawDisplaySet* set = ActiveSet();
    if (!set)
        return;
    bool vertical = false;
    // In auto range the intensity scale is left alone and only the horizontal range is restored;
    // every other mode goes back to percent.
    if (set->GetNormMode() != NORM_AUTO_RANGE) {
        vertical = set->ResetVertical() != 0;
        if (set->IsChromatogram())
            set->m_chroDisplay.m_nNormMode = NORM_PERCENT;
        else
            set->m_specDisplay.m_nNormMode = NORM_PERCENT;
    }
    if (set->RangeFull()) {
        OnDisplayAllKept(set);
        set->Invalidate();
    } else if (vertical) {
        // Only the intensity scale changed: it is still shown.
        set->Invalidate();
    }
}

// Counterpart of KeepShownRange for a full display: it keeps the data's limits instead of the
// range shown, and for a spectrum passes them to the document as well, so callers need no
// PushSpectrumMassRange.
void CChroSpecView::OnDisplayAllKept(CrawDisplaySet* set)
{
    double low = 0.0, high = 0.0;
    if (set->IsChromatogram()) {
        m_bChroRangeKept = 1;
        set->GetTimeLimits(low, high);
        SetChroRange(low, high);
    } else {
        m_bSpecRangeKept = 1;
        set->GetMassLimits(low, high);
        SetSpecRange(low, high);
        if (CMevrickDoc* doc = Doc())
            doc->SetRawTimeRange(low, high);
    }
}

// --- display options --------------------------------------------------------------------------------

int CChroSpecView::GetPlotMode() const
{
    CrawDisplaySet* set = ActiveSet();
    // PLOT_NONE when no pane is current.
    return set ? set->m_nPlotMode : PLOT_NONE;
}

void CChroSpecView::GetChroDisplayOptions(ChroDisplayOptions& options) const
{
    // With no current pane, options stays as the caller passed it; the same holds for the spectrum
    // version.
    if (CrawDisplaySet* set = ActiveSet())
        set->m_chroDisplay.GetDisplayOptions(options);
}

void CChroSpecView::GetSpecDisplayOptions(SpecDisplayOptions& options) const
{
    if (CrawDisplaySet* set = ActiveSet())
        set->m_specDisplay.GetDisplayOptions(options);
}

BOOL CChroSpecView::DoDisplayOptionsDialog()
{
    CrawDisplaySet* set = ActiveSet();
    return set && set->DoOptionsDialog();
}

// --- context menu -------------------------------------------------------------------------------------

UINT CChroSpecView::OnRButtonUp(const QPoint& point)
{
    const CcursorRegion* region = m_CursorInput.Find(point);
    double value = 0.0;
    const int kind = region ? region->XValue(point, value) : CI_NONE;
    // The menu's commands work on the current pane, so it opens only over a region of that pane's
    // kind: time for the chromatogram, mass for the spectrum. A return of 0 means that no menu was
    // shown.
    if (!((kind == CI_TIME && IsChroCurrent()) || (kind == CI_MASS && IsSpecCurrent())))
        return 0;
    const UINT id = IsPageOnShow(IDD_QUAN_GC_DETECTION) ? IDR_PREVIEW_CONTEXT_GC : IDR_PREVIEW_CONTEXT;
    MenuDef def;
    if (!AfxLoadMenu(id, def) || def.items.empty())
        return 0;
    // Only the first entry of the loaded menu is shown, as the popup itself.
    QMenu* menu = MakeMenu(def.items.front(), this, Frame());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("PreviewContextMenu"));
    // popup() returns at once, so the menu lives on after this method and deletes itself on
    // closing.
    menu->popup(mapToGlobal(point));
    return id;
}
