#pragma once

#include "document/CMevrickDoc.h"
#include "document/Hints.h"
#include "frame/CMainFrame.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "preview/CQualChroSpecView.h"
#include "suite/splitters/CStaticSplitters.h"
#include "resources/CommandIds.h"
#include "resources/FrameIds.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/tabs/CTabStripCtrl.h"
#include "support/MzmlBuilder.h"
#include "support/program/ProgramFixture.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

// A view outside the panes that records every hint it receives with its sender.
class QualHintProbe : public CView
{
public:
    void OnUpdate(CView* sender, long hint, QObject*) override
    {
        hints << hint;
        senders << sender;
    }
    QList<long> hints;
    QList<CView*> senders;
};

// The program with its window shown on a method opened from a file, the Qual view set on show,
// and the audit records read back after they were committed.
class QualPageTest : public ProgramFixture
{
public:
    void SetUp() override;
    void TearDown() override { Pump(); }

    void Pump();
    void Run(UINT id);

    // Opens a method (its qualitative detection an MS whole-signal trace with Halvard, unless
    // `fill` says otherwise) and shows the Qual view set.
    void OpenMethod(const std::function<void(CProcMethod&)>& fill = {});
    // A 12-minute MS run of 601 scans: ions at m/z 200 (6.0 min) and 300 (3.0 min).
    static MzmlBuilder MsRun();
    void Attach(const MzmlBuilder& run = MsRun());

    template <class Page>
    Page* ShowPage(UINT command)
    {
        Run(command);
        return dynamic_cast<Page*>(Frame()->GetActiveFormView());
    }
    CPeakDetection* Method() const { return Doc()->GetQualPeakDetection(); }
    CQualChroSpecView* Preview() const
    {
        for (CView* v : Frame()->GetSplitters()->Views())
            if (auto* p = dynamic_cast<CQualChroSpecView*>(v))
                return p;
        return nullptr;
    }

    // What the user does: types a text (EN_CHANGE), leaves a field, chooses a list entry.
    static void Type(QWidget* page, int id, const QString& text);
    static void Leave(QWidget* page, int id);
    static void Choose(QWidget* page, int id, int index);
    static void ChooseText(QWidget* page, int id, const QString& text);
    static CTabStripCtrl* Tabs(QWidget* page) { return GetDlgItemAs<CTabStripCtrl>(page, IDC_PAGE_TABS); }
    static bool Shown(QWidget* page, int id);

    QualHintProbe* AddHintProbe();

    // Commits the session's pending records as a save does; "item|old|new" and the events.
    QStringList History();
    QStringList Events();
    // "item|old|new|action" of every history record.
    QStringList HistoryWithActions();
};
