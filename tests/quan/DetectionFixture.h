#pragma once

#include "tests/quan/QuanPageFixture.h"

#include "document/Hints.h"
#include "framework/CDialog.h"
#include "quan/CQuanPageBase.h"
#include "support/MzmlBuilder.h"
#include "suite/methodmodel/COptions.h"
#include "suite/methodmodel/MethodTypes.h"

#include <QAbstractButton>
#include <QApplication>

// The program on a method with one MS component "Target" (m/z 200 expected at 6.0 minutes),
// GC or LC, its Detection tab on show; a 12-minute run can be attached: the target's peak at
// 6.0 minutes, another ion (m/z 300) at 3.0 minutes.
class DetectionPageTest : public QuanPageTest
{
public:
    static constexpr int kGC = 0, kLC = 1;

    template <class Page>
    Page* ShowDetection(int chromatography, const std::function<void(CComponentIO&)>& edit = {})
    {
        // A page of an earlier method of the test leaves quietly.
        if (auto* page = dynamic_cast<CQuanPageBase*>(Frame()->GetActiveFormView()); page && page->IsPending())
            ClickDlgButton(page, CQuanPageBase::IDC_DISCARD);
        Doc()->SetModifiedFlag(false);
        OpenMethod([&](CProcMethod& m) {
            m.GetOptions()->Record().Chromatography = chromatography;
            m.GetOptions()->Record().CalibrationMode = 1;
            CComponentIO* c = Component("Target", COMPONENT_TARGET, VDT_MS, 6.0);
            c->Record().RTWindow = 60.0;
            c->Record().ViewWidth = 1.0;
            c->NumMassRanges(1);
            (*c)[0] = {199.5, 200.5};
            if (edit)
                edit(*c);
            m.AddOrReplaceComponent(c);
        });
        Doc()->SetModifiedFlag(false);
        return ShowPage<Page>(ID_PAGE_QUAN_DETECTION);
    }

    static MzmlBuilder Run()
    {
        MzmlBuilder b;
        b.scans(601, 0.0, 12.0).event({1, QString(), 100.0, 600.0, 0.0});
        b.peak(6.0, 0.05, 1.0e4, 200.0).peak(3.0, 0.05, 2.0e4, 300.0);
        b.noise(2.0, 5);
        return b;
    }
    void Attach(const MzmlBuilder& run = Run())
    {
        const QString path = env.path("data/run.mzML");
        ASSERT_TRUE(run.write(path));
        CString error;
        ASSERT_TRUE(Doc()->AttachRawFile(path, error)) << error.toStdString();
        AfxPumpMessages();
    }

    static bool Shown(QWidget* page, int id)
    {
        QWidget* w = GetDlgItem(page, id);
        return w && w->isVisibleTo(page);
    }
    static void Check(QWidget* page, int id, bool on)
    {
        auto* b = GetDlgItemAs<QAbstractButton>(page, id);
        ASSERT_NE(b, nullptr) << id;
        if (b->isChecked() != on)
            b->click();
    }
    // The window shown and active, so that focus moves as it does for a user.
    void ShowWindow()
    {
        Frame()->resize(1280, 900);
        Frame()->show();
        Frame()->activateWindow();
        QApplication::setActiveWindow(Frame());
        AfxPumpMessages();
        QApplication::processEvents();
    }
    static void Focus(QWidget* page, int id)
    {
        QWidget* w = GetDlgItem(page, id);
        ASSERT_NE(w, nullptr) << id;
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        AfxPumpMessages();
    }
    CComponentIO* Method() { return Stored("Target"); }
};
