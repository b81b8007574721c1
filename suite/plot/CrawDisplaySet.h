#pragma once

#include "suite/plot/CchroDisplay.h"
#include "suite/plot/CspecDisplay.h"
#include "suite/plot/PlotTypes.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class CDataObj;
class CcursorInput;
class QCPTextElement;
class QCustomPlot;
class QScrollBar;
class QWidget;

// One pane of a preview: a chromatogram (report type 1) or a spectrum (report type 0), drawn on
// its own plot widget. It holds both displays (the one of its report type is shown), the data
// object they read, its owner view and the cursor input its region is registered in. Points are
// in the owner view's coordinates; positions in axis units (minutes, m/z or nm) and intensities
// in percent of the largest value in view.
class CrawDisplaySet
{
public:
    enum PlotMode : int { PLOT_SPECTRUM = REPORT_SPECTRUM, PLOT_CHROMATOGRAM = REPORT_CHROMATOGRAM };

    explicit CrawDisplaySet(int reportType = PLOT_CHROMATOGRAM);
    virtual ~CrawDisplaySet();
    CrawDisplaySet(const CrawDisplaySet&) = delete;
    CrawDisplaySet& operator=(const CrawDisplaySet&) = delete;

    // The options dialog of the display on show (spectrum or chromatogram); TRUE when the user
    // chose OK, after which that display holds the new options. Other plot modes have none.
    virtual BOOL DoOptionsDialog();

    int ReportType() const { return m_nPlotMode; }
    bool IsChromatogram() const { return m_nPlotMode == PLOT_CHROMATOGRAM; }
    bool IsSpectrum() const { return m_nPlotMode == PLOT_SPECTRUM; }

    // Owner, cursor input and data.
    void SetOwner(QWidget* view);
    QWidget* Owner() const { return m_pOwner; }
    void SetCursorInput(CcursorInput* input);
    CcursorInput* GetCursorInput() const { return m_pCursorInput; }
    // Binds a data object (the set owns it) to both displays.
    void SetTheDataObjToPlot(CDataObj* data, int reserved1, int reserved2);
    const CDataObj* GetDataObj() const { return m_pData.get(); }
    QCustomPlot* Plot() const;

    // Range operations; those that change the view answer non-zero when they changed it.
    virtual int GetNormMode() const;
    virtual bool IsPercent0To100() const;
    virtual int RangeFull();
    virtual int RangeExpand();
    virtual int RangeZoom();
    virtual int ExpandVertical();
    virtual int ContractVertical();
    virtual int ResetVertical();
    virtual int SetMassRange(double low, double high);
    virtual int SetTimeRange(double low, double high);
    virtual int SetScanRange(int first, int last);
    virtual int SetIntensityRange(double low, double high);
    virtual void GetMassRange(double& low, double& high) const;
    virtual void GetTimeRange(double& low, double& high) const;
    virtual void GetIntensityRange(double& low, double& high) const;
    virtual void GetMassLimits(double& low, double& high) const;
    virtual void GetTimeLimits(double& low, double& high) const;
    // Moves the intensity window of a pane zoomed in intensity along the scale: code is a
    // ScrollCode, position the thumb's (for SB_THUMBTRACK and SB_THUMBPOSITION); only this
    // set's own scroll bar moves it. Non-zero when the window moved.
    virtual int VScroll(int code, int position, QWidget* scrollBar, int reserved);
    // The pane's vertical scroll bar, beside its plot: enabled while the intensity scale shows
    // less than its whole height, its thumb where the window lies (the top of the scale at the
    // top).
    QScrollBar* VScrollBar() const;
    virtual void ClearAnnotations();

    // A pick handed over by the view: a time on a spectrum shows the scan at that time; other
    // picks are marked where they were made.
    void UpdateLink(const PickLink& link, int redraw);

    // Redraws the pane at once from what its displays hold.
    void Invalidate();
    // The plotting area in owner coordinates; empty while the pane is not laid out.
    QRect PlotArea() const;
    // Axis values at an owner point and back (intensity in percent).
    bool ValueAt(const QPoint& point, double& x, double& y) const;
    QPoint PixelOf(double x, double y) const;
    // The intensity shown as 100 % (the largest value in the X range on show).
    double IntensityScale() const;

    // The crosshair's mark (style 1 to 4, corners in axis values); hidden when not visible.
    void SetCrossHairMark(bool visible, int style, double x1, double y1, double x2, double y2);
    bool IsCrossHairShown() const { return m_bCrossVisible; }
    int CrossHairStyle() const { return m_nCrossStyle; }
    void GetCrossHair(double& x1, double& y1, double& x2, double& y2) const;

    int m_nPlotMode = PLOT_CHROMATOGRAM;
    CspecDisplay m_specDisplay;
    CchroDisplay m_chroDisplay;

private:
    void DrawChromatogram();
    void DrawSpectrum();
    void DrawFrame(DWORD backColor, const CString& xName, const CString& yName);
    void DrawMarkers(const CmarkerList& markers);
    void DrawPurity(const std::vector<PeakPurityResult>& results);
    void DrawSpectrumEnhancement(double scale);
    void DrawCrossHair();
    void ApplyYRange(int normMode, double low, double high, double autoLow, double autoHigh);
    void EnsureLaidOut() const;
    void SyncScrollBar();
    // The largest value with its x inside [low, high]; the 100 % of the intensity axis.
    static double ScaleOf(const std::vector<double>& x, const std::vector<double>& y, double low, double high);

    QPointer<QWidget> m_pOwner;
    QPointer<QCustomPlot> m_pPlot;
    QPointer<QScrollBar> m_pScrollBar;
    QCPTextElement* m_pTitle = nullptr;
    CcursorInput* m_pCursorInput = nullptr;
    std::unique_ptr<CDataObj> m_pData;
    bool m_bCrossVisible = false;
    int m_nCrossStyle = 1;
    double m_dCross[4] = {0.0, 0.0, 0.0, 0.0};
};
