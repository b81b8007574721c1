#pragma once

#include "document/CPreviewActions.h"
#include "document/CPreviewDisplay.h"
#include "framework/CView.h"
#include "suite/plot/CcrossHair.h"
#include "suite/plot/CcursorInput.h"
#include "suite/plot/CcursorPick.h"
#include "suite/plot/CtextBlock.h"
#include "suite/plot/PlotTypes.h"

#include <QPointer>

class CFrameWnd;
class CMevrickDoc;
class CMevrickFormView;
class CRawfile;
class Cgrid;
class CrawDisplaySet;
class QLabel;
class QStackedLayout;

// The base of both previews beside the pages: a heading and a grid of a chromatogram pane and a
// spectrum pane drawn from the attached raw file. It carries out the Zoom commands on the
// current pane, remembers the zoomed X ranges, tells clicks from drags and hands them to the
// derived views' picks, and shares the display options with the application. What is plotted
// is set by the derived views' OnUpdate.
//
// Points are in the view's own coordinates. The mouse handlers are public so that anything
// that drives the view as a user does (the mouse events, tests) goes the same way.
class CChroSpecView : public CView, public CPreviewActions, public CPreviewDisplay
{
public:
    CChroSpecView();
    ~CChroSpecView() override;

    // Lays the panes out by the document's preview flags and applies the display options, then
    // runs the first update.
    void OnInitialUpdate() override;
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    void OnDraw(QPainter* painter) override;

    // The pick operations of the derived views.
    virtual void NotifyPick() {}
    void ResetActions() override {}
    virtual BOOL ClickPick(const QPoint& /*point*/) { return false; }
    virtual BOOL DragPick() { return false; }

    // Mouse gestures.
    void OnLButtonDown(const QPoint& point);
    void OnMouseMove(const QPoint& point);
    void OnLButtonUp(const QPoint& point);
    // The context menu at the point; the menu id shown (0 for none).
    UINT OnRButtonUp(const QPoint& point);

    // Zoom commands on the current pane.
    void OnZoomInY();
    void OnZoomOutY();
    void OnNormalize();
    void OnAutoRange();
    void OnZoomInX();
    void OnZoomOutX();
    void OnDisplayAll();
    void OnResetScaling();

    // What Options > Display reads.
    int GetPlotMode() const override;
    void GetChroDisplayOptions(ChroDisplayOptions& options) const override;
    void GetSpecDisplayOptions(SpecDisplayOptions& options) const override;
    BOOL DoDisplayOptionsDialog() override;
    int GetDetectorOK() const override { return m_bDetectorOK; }

    Cgrid* GetGrid() const { return m_pGrid; }
    CrawDisplaySet* ChroSet() const;
    CrawDisplaySet* SpecSet() const;
    // The current pane, on which the Zoom commands act.
    CrawDisplaySet* ActiveSet() const;
    CcursorInput& GetCursorInput() { return m_CursorInput; }
    CcrossHair& GetCrossHair() { return m_CrossHair; }
    QWidget* PriorFocusWindow() const { return m_pPriorFocus; }
    QString HeadingText() const;

    // 1 when the plotted detector is among the raw file's (or no raw file is attached).
    int m_bDetectorOK = 1;

    // Kept X ranges.
    int m_bChroRangeKept = 0;
    double m_dChroRangeLow = 0.0, m_dChroRangeHigh = 0.0;
    int m_bSpecRangeKept = 0;
    double m_dSpecRangeLow = 0.0, m_dSpecRangeHigh = 0.0;

protected:
    CMevrickDoc* Doc() const;
    // The window that routes the context menu's commands.
    CFrameWnd* Frame() const;
    CMevrickFormView* ActivePage() const;
    // Whether the page on show is the one of this template (the previews follow some pages).
    bool IsPageOnShow(UINT templateId) const;
    // The two pages of a group that share this preview (Quan identification and detection, Qual
    // identification and spectrum enhancement): true when this update is a tab switch between
    // them, which keeps the plot (the switch is then no longer pending).
    bool IsSharedPageSwitch(int viewSet) const;
    // The raw file to draw, refreshed from the document; without one the detector counts as
    // shown and nothing is drawn.
    CRawfile* RawFileToShow();

    // The spectrum time: a time picked before is kept (true, the spectrum shows it); a new one
    // is the pick mode's.
    bool ShowKeptSpectrumTime(CrawDisplaySet* spectrum) const;
    void SetPickedSpectrumTime(double time);
    // The spectrum pane shows the link's time, which becomes the picked time.
    void ShowSpectrumAt(PickLink& link);
    // The start of every pick: the derived view's pick flags cleared, then the link of the
    // click (false without a document or off every pane) or of the drag.
    virtual void ClearPicks() {}
    bool BeginClickPick(const QPoint& point, PickLink& link, const CcursorRegion*& region);
    bool BeginDragPick(PickLink& link, QPoint& first, QPoint& second, const CcursorRegion*& region);

    void SetChroRange(double low, double high);
    void SetSpecRange(double low, double high);
    void ForgetKeptRanges();
    // The view goes: the document keeps its ranges for the next preview while its view set is
    // still on show, else forgets them.
    void HandOverKeptRanges(int ownViewSet);
    void PushSpectrumMassRange(CrawDisplaySet* set);
    void KeepShownRange(CrawDisplaySet* set);
    void KeepShownIntensityRange(CrawDisplaySet* set);
    void FindApexInTimeRange(double& timeLow, double& timeHigh, double& intensityLow, double& intensityHigh);

    // The raw file the view saw last, refreshed from the document; null without one.
    CRawfile* RefreshRawSeen();
    // Shows the panes (or "No raw file open") and the heading for the raw file seen.
    void ShowRawFile();
    // Redraws every pane at once.
    void RedrawAll();

    // Picks.
    void FillClickLink(const CcursorRegion& region, const QPoint& point, PickLink& link) const;
    // Ends the rubber band and converts it; FALSE when it cannot be converted.
    BOOL FillDragLink(PickLink& link, QPoint& first, QPoint& second, const CcursorRegion*& region);
    void InPaneClick(const PickLink& link);
    void ZoomDrag(const PickLink& link);
    // Marks a picked range on a pane; removeRangeMarks first takes away the pane's range marks.
    void MarkRange(CrawDisplaySet* target, const PickLink& link, const QPoint& first, const QPoint& second,
                   bool removeRangeMarks);
    void DrawCrossHairIfShown();
    // The current pane kind matching an axis kind: time over a chromatogram, mass over a spectrum.
    bool IsChroCurrent() const;
    bool IsSpecCurrent() const;

    // The detector the Zoom commands are enabled for (component or qualitative detection).
    int CurrentDetectorType() const;
    bool IsZoomEnabled() const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    Cgrid* m_pGrid = nullptr;
    QPoint m_ptDragStart;
    CcursorInput m_CursorInput;
    CcursorPick m_CursorPick;
    CcrossHair m_CrossHair{10};
    CtextBlock m_Heading;
    CRawfile* m_pRawSeen = nullptr;
    QPointer<QWidget> m_pPriorFocus;

private:
    void BuildPanes(int previewFlags);
    void ApplyDisplayOptions();
    void MapCommands();
    // The X range shown in full becomes the kept range (and, for a spectrum, the picked range).
    void OnDisplayAllKept(CrawDisplaySet* set);
    void RememberPriorFocus(QWidget* old, QWidget* now);

    QStackedLayout* m_pStack = nullptr;
    QLabel* m_pNoRawFile = nullptr;
    QLabel* m_pHeading = nullptr;
    QWidget* m_pPanel = nullptr;
    bool m_bInitialised = false;
};
