#pragma once

#include "document/CMevrickDoc.h"
#include "frame/CMainFrame.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/CommandIds.h"
#include "resources/FrameIds.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/tabs/CTabStripCtrl.h"
#include "support/program/ProgramFixture.h"

#include <QLineEdit>

#include <functional>

// A view outside the panes that records every hint it receives.
class QuanHintProbe : public CView
{
public:
    void OnUpdate(CView*, long hint, QObject*) override { hints << hint; }
    QList<long> hints;
};

// The program on a method opened from a file, a page of the Quan group on show, the audit
// records read back after they were committed.
class QuanPageTest : public ProgramFixture
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        AfxPumpMessages();
        // The methods here have no calibration levels: that warning is switched off, as a user
        // would.
        CMevrickDoc::SetWarningBits(0x8000);
    }

    void Run(UINT id)
    {
        ASSERT_NE(Frame(), nullptr);
        Frame()->RouteCommand(id);
        AfxPumpMessages();
    }

    // Opens a method whose components the fill makes; the first by retention time is current.
    void OpenMethod(const std::function<void(CProcMethod&)>& fill)
    {
        CProcMethod m;
        fill(m);
        m.FileName(env.path("methods/quan.pmd"));
        ASSERT_NE(m.SaveToDisk(), 0);
        prompts->ExpectFile(m.FileName());
        Run(ID_FILE_OPEN);
    }

    static CComponentIO* Component(const QString& name, int type, int detector, double rt = 1.0)
    {
        auto* c = new CComponentIO(name);
        c->Record().ComponentType = type;
        c->Record().DetectorType = detector;
        c->Record().ExpectedRT = rt;
        return c;
    }

    template <class Page>
    Page* ShowPage(UINT command)
    {
        Run(command);
        return dynamic_cast<Page*>(Frame()->GetActiveFormView());
    }

    // What the user does in an edit: types a new text (EN_CHANGE), then leaves it.
    static void Type(QWidget* page, int id, const QString& text)
    {
        auto* e = GetDlgItemAs<QLineEdit>(page, id);
        ASSERT_NE(e, nullptr) << id;
        e->setText(text);
        emit e->textEdited(text);
    }
    static void Leave(QWidget* page, int id)
    {
        auto* e = GetDlgItemAs<QLineEdit>(page, id);
        ASSERT_NE(e, nullptr) << id;
        emit e->editingFinished();
    }
    static CTabStripCtrl* Tabs(QWidget* page) { return GetDlgItemAs<CTabStripCtrl>(page, IDC_PAGE_TABS); }

    QuanHintProbe* AddHintProbe()
    {
        auto* probe = new QuanHintProbe;
        probe->setParent(Frame());
        probe->hide();
        Doc()->AddView(probe);
        return probe;
    }

    CComponentIO* Stored(const QString& name) const { return Doc()->GetProcMethod()->GetComponent(name); }

    // Commits the session's pending records as a save does; "item|old|new" and the events.
    QStringList History()
    {
        app->m_CFRUtil.CommitAllRecords("quan.pmd", env.path("methods"));
        return Audit().HistoryChanges();
    }
    QStringList Events()
    {
        app->m_CFRUtil.CommitAllRecords("quan.pmd", env.path("methods"));
        return Audit().EventDescriptions();
    }
};
