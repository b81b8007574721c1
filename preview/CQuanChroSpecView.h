#pragma once

#include "preview/CChroSpecView.h"

class CComponentIO;
class CPeak;
class CcursorRegion;
class CspecDisplay;

// The quantitation preview beside the component pages with one: the current component's trace
// with its detected peak and the window around it, and the spectrum at the peak's apex or at a
// picked time. Every refresh first re-runs the detection of the current component, so that the
// plot shows what the settings just applied find.
class CQuanChroSpecView : public CChroSpecView
{
public:
    CQuanChroSpecView() = default;
    ~CQuanChroSpecView() override;

    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    void NotifyPick() override;
    void ResetActions() override;
    BOOL ClickPick(const QPoint& point) override;
    BOOL DragPick() override;

    // The spectrum's time: the one picked, else the peak's apex, else scan 1.
    void ChooseSpectrumTime(CrawDisplaySet* spectrum, const CPeak* peak);
    // A vertical line at the apex inside the link's time range, from the baseline to 99.5 % of
    // the apex; the link's times become the apex time.
    void MarkApexAtPick(PickLink& link, const CcursorRegion* region);

    int m_bMassRangePicked = 0;
    int m_bSpectrumPicked = 0;
    int m_bPeakShown = 0;

protected:
    void ClearPicks() override;

private:
    CComponentIO* PlottedComponent() const;
    // A time picked on the spectrum pane is for the identification page (the preview drops its
    // marks) or for the GC detection page's spectrum (the pick takes the spectrum's range);
    // false when no page on show takes it.
    bool TakeSpectrumTimePick();
    // The page beside the preview asks for a spectrum (GC detection with "Spectr&um" selected).
    bool IsSpectrumPageActive() const;
    bool IsIdentPageActive() const;
    void RefreshPanes(CRawfile* raw);
};
