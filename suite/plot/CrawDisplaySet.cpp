/*
 * Shows one chromatogram or one spectrum in a plot widget, with intensities as percent of the
 * highest point in view. The state lies in two display objects, and the plot mode decides which of
 * them is used. The range methods alter that state and answer whether the view changed, but do not
 * redraw; Invalidate then rebuilds the plot, the crosshair and the scroll bar from it. The
 * geometry methods convert between owner points and axis values; they need an owner, and lay the
 * plot out first when its layout is out of date.
 */
#include "suite/plot/CrawDisplaySet.h"

#include "suite/plot/CDataObj.h"
#include "suite/plot/CDisplayOptionsDlg.h"
#include "suite/plot/CcursorInput.h"

#include <qcustomplot.h>

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {
// An X range this narrow is not zoomed further, and drawing widens it to 1.
constexpr double kMinSpan = 1e-6;
constexpr int kSpectrumLabels = 5;

// The lowest byte is red, then green, then blue, so 0x0000FF gives pure red.
QColor ColorOf(DWORD c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The tolerance grows with the values but never falls below 1e-9, so that comparisons with zero
// work too. For two values near 500 it is about 1e-6.
bool Same(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a) + std::fabs(b)); }

// Zooms an X range about its centre by `factor`, kept within the limits.
void Scale(double& low, double& high, double factor, double limitLow, double limitHigh)
{
    // With 10 to 20, factor 2 and limits 0 to 18, the centre is 15 and half grows to 10, is cut to
    // 9 and gives 6 to 24. The upper end is 6 too high, so both ends move down to 0 to 18.
    const double centre = (low + high) / 2.0;
    double half = (high - low) / 2.0 * factor;
    // Limits without a span mean no limits. Cutting half first makes sure that the shifts below
    // cannot push the other end out.
    if (limitHigh > limitLow)
        half = std::min(half, (limitHigh - limitLow) / 2.0);
    low = centre - half;
    high = centre + half;
    if (limitHigh > limitLow) {
        if (low < limitLow) {
            high += limitLow - low;
            low = limitLow;
        }
        if (high > limitHigh) {
            low -= high - limitHigh;
            high = limitHigh;
        }
    }
}
}

CrawDisplaySet::CrawDisplaySet(int reportType) : m_nPlotMode(reportType)
{
    m_pPlot = new QCustomPlot;
    // The owner view takes every mouse gesture; the plot only draws.
    m_pPlot->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pPlot->setMinimumSize(120, 90);
    m_pPlot->setNoAntialiasingOnDrag(true);
    // The new first row makes room for the title above the axis rectangle.
    m_pPlot->plotLayout()->insertRow(0);
    QFont font = m_pPlot->font();
    font.setPointSize(9);
    font.setBold(true);
    m_pTitle = new QCPTextElement(m_pPlot, QString(), font);
    m_pPlot->plotLayout()->addElement(0, 0, m_pTitle);
    m_pPlot->axisRect()->setupFullAxesBox(false);
    m_pScrollBar = new QScrollBar(Qt::Vertical);
    // The bar stays off until SyncScrollBar finds a window that can move.
    m_pScrollBar->setEnabled(false);
    m_pScrollBar->setRange(0, 0);
}

CrawDisplaySet::~CrawDisplaySet()
{
    // Done first, so that the cursor input keeps no region that points to a destroyed set.
    if (m_pCursorInput)
        m_pCursorInput->Unregister(this);
    // A parent widget may have deleted the bar or the plot already; the guarded pointers are then
    // null and the deletes do nothing.
    delete m_pScrollBar.data();
    delete m_pPlot.data();
}

QCustomPlot* CrawDisplaySet::Plot() const { return m_pPlot.data(); }

QScrollBar* CrawDisplaySet::VScrollBar() const { return m_pScrollBar.data(); }

BOOL CrawDisplaySet::DoOptionsDialog()
{
    if (IsChromatogram()) {
        ChroDisplayOptions options;
        // The present options are read first, so that those the dialog does not show go back
        // unchanged. Leaving the dialog without OK returns before anything is stored or redrawn.
        m_chroDisplay.GetDisplayOptions(options);
        CDisplayOptionsDlg dlg(true, options.labelDecimals, options.labelTime);
        if (dlg.DoModal() != IDOK)
            return false;
        options.labelDecimals = dlg.m_nLabelDecimals;
        options.labelTime = dlg.m_bLabels;
        m_chroDisplay.SetDisplayOptions(options);
    } else if (IsSpectrum()) {
        SpecDisplayOptions options;
        m_specDisplay.GetDisplayOptions(options);
        CDisplayOptionsDlg dlg(false, options.labelDecimals, options.labelMass);
        if (dlg.DoModal() != IDOK)
            return false;
        options.labelDecimals = dlg.m_nLabelDecimals;
        options.labelMass = dlg.m_bLabels;
        m_specDisplay.SetDisplayOptions(options);
    } else {
        return false;
    }
    Invalidate();
    return true;
}

void CrawDisplaySet::SetOwner(QWidget* view) { m_pOwner = view; }

void CrawDisplaySet::SetCursorInput(CcursorInput* input)
{
    if (m_pCursorInput == input)
        return;
    // Leaving the old input before joining the new one keeps the set out of two maps at once.
    if (m_pCursorInput)
        m_pCursorInput->Unregister(this);
    m_pCursorInput = input;
    if (input)
        input->Register(this);
}

void CrawDisplaySet::SetTheDataObjToPlot(CDataObj* data, int, int)
{
    // m_pData holds the object; both displays get the same bare pointer, whatever the plot mode.
    m_pData.reset(data);
    m_chroDisplay.SetDataObj(data);
    m_specDisplay.SetDataObj(data);
}

// --- range operations -----------------------------------------------------------------------------

int CrawDisplaySet::GetNormMode() const { return IsChromatogram() ? m_chroDisplay.m_nNormMode : m_specDisplay.m_nNormMode; }

bool CrawDisplaySet::IsPercent0To100() const
{
    double low = 0.0, high = 0.0;
    GetIntensityRange(low, high);
    // Compared with a tolerance, since the ends may come from repeated halving and doubling.
    return Same(low, 0.0) && Same(high, 100.0);
}

int CrawDisplaySet::RangeFull()
{
    double low = 0.0, high = 0.0, limitLow = 0.0, limitHigh = 0.0;
    if (IsChromatogram()) {
        // The old state is read before SetFullRange overwrites it. Going from a chosen range to
        // the full one counts as a change even when both have the same ends.
        const bool wasFull = m_chroDisplay.IsFullRange();
        m_chroDisplay.GetXRange(low, high);
        m_chroDisplay.GetTimeLimits(limitLow, limitHigh);
        m_chroDisplay.SetFullRange();
        return !wasFull || !Same(low, limitLow) || !Same(high, limitHigh);
    }
    const bool wasFull = m_specDisplay.IsFullRange();
    m_specDisplay.GetXRange(low, high);
    m_specDisplay.GetMassLimits(limitLow, limitHigh);
    m_specDisplay.SetFullRange();
    return !wasFull || !Same(low, limitLow) || !Same(high, limitHigh);
}

int CrawDisplaySet::RangeExpand()
{
    double low = 0.0, high = 0.0, limitLow = 0.0, limitHigh = 0.0;
    if (IsChromatogram()) {
        m_chroDisplay.GetXRange(low, high);
        m_chroDisplay.GetTimeLimits(limitLow, limitHigh);
    } else {
        m_specDisplay.GetXRange(low, high);
        m_specDisplay.GetMassLimits(limitLow, limitHigh);
    }
    // The range already fills the limits, so doubling it could show nothing more.
    if (Same(low, limitLow) && Same(high, limitHigh))
        return 0;
    double newLow = low, newHigh = high;
    // Twice the width about the same centre: 10 to 14 becomes 8 to 16 when the limits allow it.
    Scale(newLow, newHigh, 2.0, limitLow, limitHigh);
    return IsChromatogram() ? SetTimeRange(newLow, newHigh) : SetMassRange(newLow, newHigh);
}

int CrawDisplaySet::RangeZoom()
{
    double low = 0.0, high = 0.0;
    if (IsChromatogram())
        m_chroDisplay.GetXRange(low, high);
    else
        m_specDisplay.GetXRange(low, high);
    if (high - low <= kMinSpan)
        return 0;
    double newLow = low, newHigh = high;
    // Halving stays inside the present range, so no limits are needed: 10 to 20 becomes 12.5 to
    // 17.5.
    Scale(newLow, newHigh, 0.5, 0.0, 0.0);
    return IsChromatogram() ? SetTimeRange(newLow, newHigh) : SetMassRange(newLow, newHigh);
}

int CrawDisplaySet::ExpandVertical()
{
    double low = 0.0, high = 0.0;
    GetIntensityRange(low, high);
    if (high - low <= 1e-3)
        return 0;
    // The low end stays and the top comes down, so 0 to 100 becomes 0 to 50 and the peaks look
    // twice as high.
    return SetIntensityRange(low, low + (high - low) / 2.0);
}

int CrawDisplaySet::ContractVertical()
{
    double low = 0.0, high = 0.0;
    GetIntensityRange(low, high);
    // The lower bound lets even an empty window grow again, and the upper one stops at the whole
    // scale: a span of 50 gives 100, and so does a span of 80.
    const double span = std::min(100.0, std::max(high - low, 1e-3) * 2.0);
    return SetIntensityRange(low, low + span);
}

int CrawDisplaySet::ResetVertical()
{
    double low = 0.0, high = 0.0;
    GetIntensityRange(low, high);
    const bool changed = !Same(low, 0.0) || !Same(high, 100.0);
    // The normalisation mode is left as it is here, while SetIntensityRange switches it to
    // percent.
    if (IsChromatogram()) {
        m_chroDisplay.m_dPercentLow = 0.0;
        m_chroDisplay.m_dPercentHigh = 100.0;
    } else {
        m_specDisplay.m_dPercentLow = 0.0;
        m_specDisplay.m_dPercentHigh = 100.0;
    }
    return changed;
}

int CrawDisplaySet::SetMassRange(double low, double high)
{
    if (!IsSpectrum())
        return 0;
    double oldLow = 0.0, oldHigh = 0.0;
    // The full-range flag is read before SetXRange, because fixing a range that was full counts as
    // a change even with equal ends. The ends are sorted for the comparison, as they may come in
    // either order.
    const bool wasFull = m_specDisplay.IsFullRange();
    m_specDisplay.GetXRange(oldLow, oldHigh);
    m_specDisplay.SetXRange(low, high);
    return wasFull || !Same(oldLow, std::min(low, high)) || !Same(oldHigh, std::max(low, high));
}

int CrawDisplaySet::SetTimeRange(double low, double high)
{
    // A spectrum has no time axis, so the low time picks the scan to show and the high one is
    // ignored. The answer is non-zero only when another scan appears.
    if (IsSpectrum()) {
        const int before = m_specDisplay.ScanNumber();
        return m_specDisplay.ShowTime(low) && m_specDisplay.ScanNumber() != before;
    }
    double oldLow = 0.0, oldHigh = 0.0;
    const bool wasFull = m_chroDisplay.IsFullRange();
    m_chroDisplay.GetXRange(oldLow, oldHigh);
    m_chroDisplay.SetXRange(low, high);
    return wasFull || !Same(oldLow, std::min(low, high)) || !Same(oldHigh, std::max(low, high));
}

int CrawDisplaySet::SetScanRange(int first, int)
{
    if (!IsSpectrum())
        return 0;
    // Asking for the scan already shown answers 0, which spares the caller a redraw.
    const int before = m_specDisplay.ScanNumber();
    return m_specDisplay.ShowScan(first) && m_specDisplay.ScanNumber() != before;
}

int CrawDisplaySet::SetIntensityRange(double low, double high)
{
    if (high < low)
        std::swap(low, high);
    double oldLow = 0.0, oldHigh = 0.0;
    GetIntensityRange(oldLow, oldHigh);
    // A fixed window only has a meaning in percent mode, so the mode is switched below. That alone
    // counts as a change, even when the ends stay the same.
    const int oldMode = GetNormMode();
    if (IsChromatogram()) {
        m_chroDisplay.m_nNormMode = NORM_PERCENT;
        m_chroDisplay.m_dPercentLow = low;
        m_chroDisplay.m_dPercentHigh = high;
    } else {
        m_specDisplay.m_nNormMode = NORM_PERCENT;
        m_specDisplay.m_dPercentLow = low;
        m_specDisplay.m_dPercentHigh = high;
    }
    return oldMode != NORM_PERCENT || !Same(oldLow, low) || !Same(oldHigh, high);
}

void CrawDisplaySet::GetMassRange(double& low, double& high) const
{
    // A chromatogram has no mass axis and answers 0 to 0.
    low = high = 0.0;
    if (IsSpectrum())
        m_specDisplay.GetXRange(low, high);
}

void CrawDisplaySet::GetTimeRange(double& low, double& high) const
{
    if (IsChromatogram()) {
        m_chroDisplay.GetXRange(low, high);
        return;
    }
    // A spectrum stands at a single time, so both ends are equal.
    low = high = m_specDisplay.ScanTime();
}

void CrawDisplaySet::GetIntensityRange(double& low, double& high) const
{
    if (IsChromatogram()) {
        low = m_chroDisplay.m_dPercentLow;
        high = m_chroDisplay.m_dPercentHigh;
    } else {
        low = m_specDisplay.m_dPercentLow;
        high = m_specDisplay.m_dPercentHigh;
    }
}

void CrawDisplaySet::GetMassLimits(double& low, double& high) const { m_specDisplay.GetMassLimits(low, high); }

void CrawDisplaySet::GetTimeLimits(double& low, double& high) const { m_chroDisplay.GetTimeLimits(low, high); }

namespace {
// The scroll bar counts tenths of a percent of the intensity scale.
constexpr double kScrollUnits = 10.0;
}

int CrawDisplaySet::VScroll(int code, int position, QWidget* scrollBar, int)
{
    // Only this set's own bar is obeyed. With automatic ranging the data set the scale, so there
    // is no window to move.
    if (!scrollBar || scrollBar != m_pScrollBar || GetNormMode() == NORM_AUTO_RANGE)
        return 0;
    double low = 0.0, high = 0.0;
    GetIntensityRange(low, high);
    const double span = high - low;
    const double top = 100.0 - span;   // the highest the window's low end goes
    // A window over the whole scale has nowhere to go.
    if (top <= 1e-9)
        return 0;
    double next = low;
    switch (code) {
    // Up means towards higher intensities, while the bar's value is 0 at the top, hence the
    // subtraction for the thumb. For a window of 20 to 40, top is 80: a line up gives 22 to 42, a
    // page up 40 to 60, and thumb position 300 gives 80 - 30 = 50, so 50 to 70.
    case SB_LINEUP: next = low + span / 10.0; break;
    case SB_LINEDOWN: next = low - span / 10.0; break;
    case SB_PAGEUP: next = low + span; break;
    case SB_PAGEDOWN: next = low - span; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: next = top - position / kScrollUnits; break;
    case SB_TOP: next = top; break;
    case SB_BOTTOM: next = 0.0; break;
    default: return 0;
    }
    // At either end the clamp gives back the present position, and the call answers 0.
    next = std::clamp(next, 0.0, top);
    if (Same(next, low))
        return 0;
    // The span is carried over, so scrolling never changes the magnification. The plot itself is
    // not redrawn; the 1 tells the caller that the window moved.
    SetIntensityRange(next, next + span);
    SyncScrollBar();
    return 1;
}

void CrawDisplaySet::SyncScrollBar()
{
    if (!m_pScrollBar)
        return;
    double low = 0.0, high = 0.0;
    GetIntensityRange(low, high);
    const double top = 100.0 - (high - low);
    // The changes below would otherwise send value signals, as if the user had moved the bar.
    const QSignalBlocker block(m_pScrollBar);
    if (GetNormMode() == NORM_AUTO_RANGE || top <= 1e-9) {
        m_pScrollBar->setRange(0, 0);
        m_pScrollBar->setEnabled(false);
        return;
    }
    m_pScrollBar->setEnabled(true);
    // A window of 20 to 40 gives a range of 0 to 800, a page of 200, a step of 20 and the value
    // 600. VScroll turns 600 back into a low end of 20, so both must use the same units.
    m_pScrollBar->setRange(0, int(std::lround(top * kScrollUnits)));
    m_pScrollBar->setPageStep(std::max(1, int(std::lround((high - low) * kScrollUnits))));
    m_pScrollBar->setSingleStep(std::max(1, int(std::lround((high - low)))));
    const int value = int(std::lround((top - low) * kScrollUnits));
    m_pScrollBar->setValue(value);
    m_pScrollBar->setSliderPosition(value);
}

void CrawDisplaySet::ClearAnnotations()
{
    // Markers left by picks are kept. The process box is set to no width, which DrawChromatogram
    // does not draw, and the change shows at the next Invalidate.
    m_chroDisplay.ClearAutoPeaks();
    m_chroDisplay.ClearPurityResults();
    m_chroDisplay.m_bPurityShown = 0;
    m_chroDisplay.SetProcessBox(0.0, 0.0);
}

void CrawDisplaySet::UpdateLink(const PickLink& link, int redraw)
{
    // A time picked elsewhere makes a spectrum show the scan at that time; other links leave a
    // mark on the display.
    if (IsSpectrum() && link.positionKind == CI_TIME) {
        // A link without a filter passes an empty one rather than null.
        const CFilter none;
        m_specDisplay.ShowTime(link.positionLow, link.useFilter ? &link.filter : &none);
    } else {
        CmarkerList& markers = IsChromatogram() ? m_chroDisplay.Markers() : m_specDisplay.Markers();
        // Removing the earlier mark of this type first leaves only the latest linked pick, while
        // marks of other types stay.
        markers.Remove(1);
        markers.Add({1, link.positionLow, link.intensityLow, link.positionHigh, link.intensityHigh, 2});
    }
    if (redraw)
        Invalidate();
}

// --- drawing --------------------------------------------------------------------------------------

double CrawDisplaySet::ScaleOf(const std::vector<double>& x, const std::vector<double>& y, double low, double high)
{
    // Only points in view count, so the highest of them is drawn at 100 percent and the scale
    // changes with the X range. When no point in view is positive the answer is 1, so callers can
    // divide by it.
    double scale = 0.0;
    for (size_t i = 0; i < x.size() && i < y.size(); ++i)
        if (x[i] >= low && x[i] <= high)
            scale = std::max(scale, y[i]);
    return scale > 0.0 ? scale : 1.0;
}

void CrawDisplaySet::Invalidate()
{
    if (!m_pPlot)
        return;
    // The whole plot is rebuilt on each call, so no pointer to a graph or item may be kept from
    // one call to the next.
    m_pPlot->clearGraphs();
    m_pPlot->clearItems();
    if (IsChromatogram())
        DrawChromatogram();
    else
        DrawSpectrum();
    // This comes after the drawing above, because a crosshair across the pane takes its ends from
    // the axis ranges set there.
    DrawCrossHair();
    SyncScrollBar();
    m_pPlot->replot(QCustomPlot::rpImmediateRefresh);
}

void CrawDisplaySet::DrawFrame(DWORD backColor, const CString& xName, const CString& yName)
{
    m_pPlot->setBackground(ColorOf(backColor));
    m_pPlot->xAxis->setLabel(xName);
    m_pPlot->yAxis->setLabel(yName);
}

void CrawDisplaySet::ApplyYRange(int normMode, double low, double high, double autoLow, double autoHigh)
{
    if (normMode == NORM_AUTO_RANGE) {
        // Five percent is added at each end, but at least 1, so that a flat trace does not lie on
        // the frame: 20 to 100 gives 16 to 104.
        const double margin = std::max(1.0, (autoHigh - autoLow) * 0.05);
        m_pPlot->yAxis->setRange(autoLow - margin, autoHigh + margin);
    } else {
        // Headroom above the top of the scale for the labels of the highest peaks.
        high = std::max(high, low + 1e-3);
        // A window of 0 to 50 gives an axis up to 56. GetIntensityRange still answers 50, so the
        // headroom is not part of the window.
        m_pPlot->yAxis->setRange(low, high + (high - low) * 0.12);
    }
}

void CrawDisplaySet::DrawChromatogram()
{
    const CchroDisplay& d = m_chroDisplay;
    const ChroDisplayOptions& o = d.Options();
    DrawFrame(o.backColor, o.xAxesName, d.YAxisName());
    double low = 0.0, high = 0.0;
    d.GetXRange(low, high);
    // An axis needs some width, so an empty range is drawn 1 wide; the stored range is not
    // touched.
    if (high - low <= kMinSpan)
        high = low + 1.0;
    m_pPlot->xAxis->setRange(low, high);
    m_pTitle->setText(QString());
    // Without a trace the axes and markers still appear, and the message is placed by ratio, in
    // the middle of the pane whatever the ranges are.
    if (!d.IsDetectorOk() || !d.HasTrace()) {
        auto* text = new QCPItemText(m_pPlot);
        text->position->setType(QCPItemPosition::ptAxisRectRatio);
        text->position->setCoords(0.5, 0.5);
        text->setText(d.IsDetectorOk() ? QStringLiteral("No data for this trace")
                                       : QStringLiteral("Detector not in raw file"));
        ApplyYRange(NORM_PERCENT, 0.0, 100.0, 0.0, 100.0);
        DrawMarkers(d.Markers());
        return;
    }
    const std::vector<double>& t = d.Trace().Times();
    const std::vector<double>& y = d.ShownIntensities();
    const double scale = ScaleOf(t, y, low, high);
    QVector<double> xs(int(t.size())), ys(int(t.size()));
    // The ends start reversed, so the first point in view sets both. With no point in view they
    // stay so, and the call to ApplyYRange below makes 100 to 101 of them.
    double autoLow = 100.0, autoHigh = 0.0;
    for (size_t i = 0; i < t.size(); ++i) {
        xs[int(i)] = t[i];
        // Points outside the view are scaled as well and may exceed 100; they must not widen the
        // automatic range.
        ys[int(i)] = 100.0 * y[i] / scale;
        if (t[i] >= low && t[i] <= high) {
            autoLow = std::min(autoLow, ys[int(i)]);
            autoHigh = std::max(autoHigh, ys[int(i)]);
        }
    }
    QCPGraph* trace = m_pPlot->addGraph();
    trace->setName(QStringLiteral("trace"));
    trace->setPen(QPen(ColorOf(o.traceColor[0]), 1.2));
    // The last argument tells the plot that the times are already in ascending order, so it does
    // not sort them.
    trace->setData(xs, ys, true);
    ApplyYRange(d.m_nNormMode, d.m_dPercentLow, d.m_dPercentHigh, autoLow, std::max(autoHigh, autoLow + 1.0));

    QColor fill = ColorOf(o.traceColor[0]);
    fill.setAlpha(70);
    // The detected peaks, and a peak that only its purity shows (the quantitation preview's).
    std::vector<PeakRecord> peaks;
    for (const auto& peak : d.AutoPeaks())
        peaks.push_back(peak->Record());
    // Only when no peak was detected, or the same peak could be filled twice.
    if (d.m_bPurityShown && d.AutoPeaks().empty())
        for (const PeakPurityResult& p : d.PurityResults())
            peaks.push_back(p.peak);
    for (const PeakRecord& r : peaks) {
        QVector<double> px, py;
        // The fill uses the trace's own points between the peak's start and end, both included, so
        // its upper edge follows the trace.
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] >= r.StartTime && t[i] <= r.EndTime) {
                px << t[i];
                py << 100.0 * y[i] / scale;
            }
        QCPGraph* area = m_pPlot->addGraph();
        area->setName(QStringLiteral("peak"));
        area->setPen(Qt::NoPen);
        area->setBrush(fill);
        area->setData(px, py, true);
        auto* baseline = new QCPItemLine(m_pPlot);
        // Baseline and height are raw intensities and need the same scale as the trace to line up
        // with it.
        baseline->start->setCoords(r.StartTime, 100.0 * r.BaselineStart / scale);
        baseline->end->setCoords(r.EndTime, 100.0 * r.BaselineEnd / scale);
        baseline->setPen(QPen(Qt::darkRed, 1.0));
        if (o.labelTime) {
            auto* label = new QCPItemText(m_pPlot);
            label->setPositionAlignment(Qt::AlignBottom | Qt::AlignHCenter);
            const double apexY = 100.0 * r.Height / scale;
            // The label sits at the higher of the recorded height and the highest point drawn, so
            // it does not fall inside the peak. A peak without points has no maximum to read and
            // counts as 0.
            label->position->setCoords(r.ApexTime, std::max(apexY, py.isEmpty() ? 0.0 : *std::max_element(py.begin(), py.end())));
            label->setText(QString::number(r.ApexTime, 'f', std::clamp(o.labelDecimals, 0, 10)));
            label->setColor(Qt::darkRed);
        }
    }
    if (d.m_bPurityShown)
        DrawPurity(d.PurityResults());
    if (d.ProcessBoxHigh() > d.ProcessBoxLow()) {
        auto* box = new QCPItemRect(m_pPlot);
        box->setObjectName(QStringLiteral("processBox"));
        // Heights are ratios here, 0 at the top and 1 at the bottom, so the box spans the pane at
        // any vertical zoom. The X ends stay in axis values.
        box->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        box->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        box->topLeft->setCoords(d.ProcessBoxLow(), 0.0);
        box->bottomRight->setCoords(d.ProcessBoxHigh(), 1.0);
        box->setPen(QPen(QColor(0, 120, 0), 1.0, Qt::DashLine));
        box->setBrush(QColor(0, 160, 0, 25));
    }
    DrawMarkers(d.Markers());
}

void CrawDisplaySet::DrawSpectrumEnhancement(double scale)
{
    const EnhancedSpectrum& e = m_specDisplay.Enhanced();
    QVector<double> xs(int(e.masses.size())), ys(int(e.masses.size()));
    for (size_t i = 0; i < e.masses.size(); ++i) {
        xs[int(i)] = e.masses[i];
        // The scale is the enhanced spectrum's own, not the scan's.
        ys[int(i)] = 100.0 * e.intensities[i] / scale;
    }
    QCPGraph* sticks = m_pPlot->addGraph();
    sticks->setName(QStringLiteral("enhanced"));
    sticks->setLineStyle(QCPGraph::lsImpulse);
    sticks->setPen(QPen(QColor(0, 140, 60), 1.6));
    sticks->setData(xs, ys, true);
}

// Each peak's match with its apex spectrum, scan by scan, on the percent scale, and its purity
// above the apex.
void CrawDisplaySet::DrawPurity(const std::vector<PeakPurityResult>& results)
{
    const QColor colour(170, 0, 170);
    for (const PeakPurityResult& p : results) {
        QCPGraph* curve = m_pPlot->addGraph();
        curve->setName(QStringLiteral("purity"));
        curve->setPen(QPen(colour, 1.0, Qt::DotLine));
        curve->setData(QVector<double>(p.times.begin(), p.times.end()), QVector<double>(p.matches.begin(), p.matches.end()),
                       true);
        auto* label = new QCPItemText(m_pPlot);
        label->setObjectName(QStringLiteral("purityLabel"));
        // Beside the peak's end, clear of the label at its apex.
        label->setPositionAlignment(Qt::AlignTop | Qt::AlignLeft);
        // Held at a fixed height in the pane while its X follows the peak, so vertical zoom does
        // not move it.
        label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        label->position->setCoords(p.peak.EndTime, 0.12);
        label->setText(QStringLiteral("Purity %1%").arg(p.purity, 0, 'f', 1));
        label->setColor(colour);
    }
}

void CrawDisplaySet::DrawSpectrum()
{
    const CspecDisplay& d = m_specDisplay;
    const SpecDisplayOptions& o = d.Options();
    DrawFrame(o.backColor, d.XAxisName(), d.YAxisName());
    double low = 0.0, high = 0.0;
    d.GetXRange(low, high);
    if (high - low <= kMinSpan)
        high = low + 1.0;
    m_pPlot->xAxis->setRange(low, high);
    // With no scan to draw, the title shows no scan number, and only the empty axes and the
    // markers are drawn.
    if (!d.IsDetectorPresent() || !d.HasScan()) {
        m_pTitle->setText(d.IsDetectorPresent() ? QString() : QStringLiteral("Detector not in raw file"));
        ApplyYRange(NORM_PERCENT, 0.0, 100.0, 0.0, 100.0);
        DrawMarkers(d.Markers());
        return;
    }
    const EnhancedSpectrum& enhanced = d.Enhanced();
    // Indexed by the enhancement mode, so the order must match its values 0 to 2; a negative mode
    // means that there is no enhanced spectrum.
    static const char* const kModes[] = {"Refine", "Combine", "Threshold"};
    m_pTitle->setText(QStringLiteral("Scan #%1  RT: %2").arg(d.ScanNumber()).arg(d.ScanTime(), 0, 'f', 2) +
                      (enhanced.mode >= 0 ? QStringLiteral("  (enhanced: %1)").arg(kModes[enhanced.mode]) : QString()));
    const std::vector<double>& m = d.Masses();
    const std::vector<double>& y = d.Intensities();
    const double scale = ScaleOf(m, y, low, high);
    QVector<double> xs(int(m.size())), ys(int(m.size()));
    for (size_t i = 0; i < m.size(); ++i) {
        xs[int(i)] = m[i];
        ys[int(i)] = 100.0 * y[i] / scale;
    }
    QCPGraph* sticks = m_pPlot->addGraph();
    sticks->setName(QStringLiteral("spectrum"));
    // Detector type 3 gives a continuous curve; the others give one stick for each mass.
    sticks->setLineStyle(d.DetectorType() == 3 ? QCPGraph::lsLine : QCPGraph::lsImpulse);
    // Beside an enhanced spectrum the scan itself steps back.
    sticks->setPen(QPen(enhanced.mode >= 0 ? QColor(190, 190, 190) : ColorOf(o.regularColor), 1.0));
    sticks->setData(xs, ys, true);
    // Both spectra reach 100 at their highest point in view, so their shapes can be compared, but
    // not their absolute heights.
    if (enhanced.mode >= 0)
        DrawSpectrumEnhancement(ScaleOf(enhanced.masses, enhanced.intensities, low, high));
    // With automatic ranging the fixed ends 0 and 100 give an axis from -5 to 105.
    ApplyYRange(d.m_nNormMode, d.m_dPercentLow, d.m_dPercentHigh, 0.0, 100.0);
    if (o.labelMass) {
        // The most intense points in view, above the label threshold.
        // A PDA spectrum is a curve: only its maxima are labelled, not the points beside them.
        const bool curve = d.DetectorType() == 3;
        auto isMaximum = [&](int i) {
            // The comparison is strict on the right only, so a flat top is labelled once, at its
            // last point: in 40, 80, 80, 30 only the second 80 counts. The first and last points
            // need only one neighbour.
            return !curve || ((i == 0 || ys[i] >= ys[i - 1]) && (i + 1 >= int(m.size()) || ys[i] > ys[i + 1]));
        };
        std::vector<int> order;
        for (int i = 0; i < int(m.size()); ++i)
            if (m[i] >= low && m[i] <= high && ys[i] >= o.labelThreshold && isMaximum(i))
                order.push_back(i);
        // Sorted by falling height before the cut below, so the labels kept belong to the highest
        // points.
        std::sort(order.begin(), order.end(), [&](int a, int b) { return ys[a] > ys[b]; });
        order.resize(std::min<size_t>(order.size(), kSpectrumLabels));
        for (int i : order) {
            auto* label = new QCPItemText(m_pPlot);
            label->setPositionAlignment(Qt::AlignBottom | Qt::AlignHCenter);
            label->position->setCoords(m[i], ys[i]);
            label->setText(QString::number(m[i], 'f', std::clamp(o.labelDecimals, 0, 10)));
        }
    }
    DrawMarkers(d.Markers());
}

void CrawDisplaySet::DrawMarkers(const CmarkerList& markers)
{
    if (!markers.m_bShowMarkers)
        return;
    for (const CMarker& mark : markers.Markers()) {
        auto* rect = new QCPItemRect(m_pPlot);
        rect->setObjectName(QStringLiteral("marker"));
        // The corners of a mark may come in any order, while the rectangle needs the smaller X and
        // the larger intensity at its top left.
        rect->topLeft->setCoords(std::min(mark.x1, mark.x2), std::max(mark.y1, mark.y2));
        rect->bottomRight->setCoords(std::max(mark.x1, mark.x2), std::min(mark.y1, mark.y2));
        if (mark.style == 4 || mark.x1 == mark.x2 || mark.y1 == mark.y2) {
            // A range over the whole height: the intensity ends are not part of the pick.
            rect->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
            rect->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
            // The coordinates are set again because they are now ratios of the pane's height, with
            // 0 at the top.
            rect->topLeft->setCoords(std::min(mark.x1, mark.x2), 0.0);
            rect->bottomRight->setCoords(std::max(mark.x1, mark.x2), 1.0);
        }
        rect->setPen(QPen(QColor(200, 100, 0), 1.0));
        rect->setBrush(QColor(255, 160, 0, 40));
    }
}

void CrawDisplaySet::DrawCrossHair()
{
    if (!m_bCrossVisible)
        return;
    auto* line = new QCPItemLine(m_pPlot);
    line->setObjectName(QStringLiteral("crossHair"));
    line->setPen(QPen(QColor(200, 0, 0), 1.0, m_nCrossStyle == 1 ? Qt::SolidLine : Qt::DashLine));
    // Styles other than 2 and 3 keep both corners and draw a line between them, solid for style 1
    // and dashed otherwise.
    double x1 = m_dCross[0], y1 = m_dCross[1], x2 = m_dCross[2], y2 = m_dCross[3];
    if (m_nCrossStyle == 2) {         // a position: a vertical line over the height
        // The ends are read at each redraw, so the line still spans the pane after a zoom.
        y1 = m_pPlot->yAxis->range().lower;
        y2 = m_pPlot->yAxis->range().upper;
        x2 = x1;
    } else if (m_nCrossStyle == 3) {  // an intensity: a horizontal line across
        x1 = m_pPlot->xAxis->range().lower;
        x2 = m_pPlot->xAxis->range().upper;
        y2 = y1;
    }
    line->start->setCoords(x1, y1);
    line->end->setCoords(x2, y2);
}

void CrawDisplaySet::SetCrossHairMark(bool visible, int style, double x1, double y1, double x2, double y2)
{
    // This only records the mark; it appears at the next Invalidate.
    m_bCrossVisible = visible;
    m_nCrossStyle = style;
    m_dCross[0] = x1;
    m_dCross[1] = y1;
    m_dCross[2] = x2;
    m_dCross[3] = y2;
}

void CrawDisplaySet::GetCrossHair(double& x1, double& y1, double& x2, double& y2) const
{
    x1 = m_dCross[0];
    y1 = m_dCross[1];
    x2 = m_dCross[2];
    y2 = m_dCross[3];
}

// --- geometry ---------------------------------------------------------------------------------------

void CrawDisplaySet::EnsureLaidOut() const
{
    if (!m_pPlot)
        return;
    // The axis rectangle is laid out by a replot; a pane resized since then lays out anew.
    const QRect outer = m_pPlot->axisRect()->outerRect();
    // Without this, the first conversion after a resize would use the old axis rectangle and give
    // wrong values.
    if (outer.isEmpty() || !m_pPlot->rect().contains(outer) || m_pPlot->viewport() != m_pPlot->rect())
        m_pPlot->replot(QCustomPlot::rpImmediateRefresh);
}

QRect CrawDisplaySet::PlotArea() const
{
    // A hidden pane gives an empty rectangle, which contains no point, so the cursor input never
    // finds it.
    if (!m_pPlot || !m_pOwner || !m_pPlot->isVisibleTo(m_pOwner))
        return {};
    EnsureLaidOut();
    const QRect area = m_pPlot->axisRect()->rect();
    // The mapping needs the owner to be an ancestor of the plot; the same holds for ValueAt and
    // PixelOf.
    return QRect(m_pPlot->mapTo(m_pOwner, area.topLeft()), area.size());
}

bool CrawDisplaySet::ValueAt(const QPoint& point, double& x, double& y) const
{
    // On failure x and y keep the caller's values.
    if (!m_pPlot || !m_pOwner)
        return false;
    EnsureLaidOut();
    const QPoint local = m_pPlot->mapFrom(m_pOwner, point);
    // Points outside the axis rectangle are not refused; they give values beyond the visible
    // range. Y is in percent, not raw intensity.
    x = m_pPlot->xAxis->pixelToCoord(local.x());
    y = m_pPlot->yAxis->pixelToCoord(local.y());
    return true;
}

QPoint CrawDisplaySet::PixelOf(double x, double y) const
{
    if (!m_pPlot || !m_pOwner)
        return {};
    EnsureLaidOut();
    // Rounded to the nearest pixel, so converting a point to values and back does not drift
    // through truncation.
    const QPoint local(int(std::lround(m_pPlot->xAxis->coordToPixel(x))), int(std::lround(m_pPlot->yAxis->coordToPixel(y))));
    return m_pPlot->mapTo(m_pOwner, local);
}

double CrawDisplaySet::IntensityScale() const
{
    // This is the raw intensity at 100 percent for the present X range: with a scale of 2000, a
    // height of 25 percent means 500. It must be read again after the range changes.
    double low = 0.0, high = 0.0;
    if (IsChromatogram()) {
        m_chroDisplay.GetXRange(low, high);
        return ScaleOf(m_chroDisplay.Trace().Times(), m_chroDisplay.ShownIntensities(), low, high);
    }
    m_specDisplay.GetXRange(low, high);
    return ScaleOf(m_specDisplay.Masses(), m_specDisplay.Intensities(), low, high);
}
