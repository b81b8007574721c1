#pragma once

#include "document/CMevrickDoc.h"
#include "document/Hints.h"
#include "frame/CMainFrame.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "preview/CQualChroSpecView.h"
#include "preview/CQuanChroSpecView.h"
#include "resources/CommandIds.h"
#include "resources/FrameIds.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/plot/Cgrid.h"
#include "suite/plot/CrawDisplaySet.h"
#include "suite/splitters/CStaticSplitters.h"
#include "support/MzmlBuilder.h"
#include "support/program/ProgramFixture.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>

// Records the hints the pages would get from the previews, with their hint objects.
class HintRecorder : public CView
{
public:
    void OnUpdate(CView*, long hint, QObject* object) override
    {
        hints << hint;
        objects << object;
    }
    QList<long> hints;
    QList<QObject*> objects;
};

// The program on a method with one MS component "Target" (m/z 200, expected at 6.0 minutes,
// view width 1 minute) and a 12-minute run attached: the target's peak at 6.0 minutes, another
// ion (m/z 300) at 3.0 minutes. The frame is shown so that the panes are laid out.
class PreviewTest : public ProgramFixture
{
public:
    static constexpr double kApex = 6.0;

    void SetUp() override;
    void TearDown() override;

    // A method with the target, changed by `edit` before it is written.
    QString WriteMethod(const std::function<void(CComponentIO&)>& edit = {});
    static MzmlBuilder Run();
    QString WriteRun(const MzmlBuilder& run, const QString& name = QStringLiteral("run.mzML"));
    void Attach(const QString& rawPath);
    void Command(UINT id);
    void Pump();

    template <class T>
    T* Preview() const
    {
        for (CView* v : Frame()->GetSplitters()->Views())
            if (auto* p = dynamic_cast<T*>(v))
                return p;
        return nullptr;
    }
    CQuanChroSpecView* Quan() const { return Preview<CQuanChroSpecView>(); }
    CQualChroSpecView* Qual() const { return Preview<CQualChroSpecView>(); }

    // Gestures at axis values of a pane, as the mouse makes them.
    static QPoint At(CrawDisplaySet* set, double x, double y = 50.0) { return set->PixelOf(x, y); }
    static void Click(CChroSpecView* view, const QPoint& p);
    static void Drag(CChroSpecView* view, const QPoint& from, const QPoint& to);
    // A click in the pane's margin, outside its plotting area: the pane becomes current.
    static void SelectPane(CChroSpecView* view, CrawDisplaySet* set);

    HintRecorder* AddRecorder();
    // A line edit on the page on show that holds the focus, as the edit a pick is meant for.
    QLineEdit* FocusEditOnPage();

    double XLow(CrawDisplaySet* set) const;
    double XHigh(CrawDisplaySet* set) const;
    const CPeak* TargetPeak() const;

    QString methodPath;
    QString rawPath;
};
