#pragma once

#include "preview/CChroSpecView.h"

// The qualitative preview beside the qualitative pages with one: the method's qualitative
// peak-detection trace with every peak of the last detection, the qualitative time window as a
// process box, and a spectrum at a chosen time. Its picks give the identification page a time
// or mass range and the spectrum enhancement page a number of scans.
class CQualChroSpecView : public CChroSpecView
{
public:
    CQualChroSpecView() = default;
    ~CQualChroSpecView() override;

    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    void NotifyPick() override;
    BOOL ClickPick(const QPoint& point) override;
    BOOL DragPick() override;

    int m_bMassRangePicked = 0;
    int m_bTimeRangePicked = 0;
    int m_bScanCountPicked = 0;

protected:
    void ClearPicks() override;

private:
    void RefreshPanes(CRawfile* raw, bool specEnhancePage);
    void ChooseSpectrumTime(CrawDisplaySet* spectrum, bool specEnhancePage);
    // The spectrum enhancement page takes a dragged scan count into the focused point edit.
    bool IsScanCountWanted() const;
};
