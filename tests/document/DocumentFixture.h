#pragma once

#include "document/CMevrickDoc.h"
#include "frame/CMainFrame.h"
#include "framework/CWinApp.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "resources/CommandIds.h"
#include "resources/FrameIds.h"
#include "support/program/ProgramFixture.h"

#include <QFile>

#include <functional>
#include <memory>

// The program started on a new method, with helpers to write method and result files and to
// run commands as the menus do.
class DocumentTest : public ProgramFixture
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        AfxPumpMessages();
        // The methods of these tests have no calibration levels; the checks' warning is
        // switched off as a user would, and the tests of the checks switch it on again.
        CMevrickDoc::SetWarningBits(kInsufficientLevelsWarning);
    }

    static constexpr DWORD kInsufficientLevelsWarning = 0x8000;

    // A command as the menu sends it; the work it posts runs too.
    void Run(UINT id)
    {
        ASSERT_NE(Frame(), nullptr);
        Frame()->RouteCommand(id);
        AfxPumpMessages();
    }

    static CComponentIO* Component(const QString& name, int type, double rt, const QString& istd = QString())
    {
        auto* c = new CComponentIO(name);
        c->Record().ComponentType = type;
        c->Record().ExpectedRT = rt;
        c->ISTDReference(istd);
        return c;
    }

    // An external-standard method with targets A (RT 5), B (RT 2) and C (RT 2), in that order.
    static void ThreeTargets(CProcMethod& m)
    {
        m.GetOptions()->Record().CalibrationMode = 1;
        m.AddOrReplaceComponent(Component("A", COMPONENT_TARGET, 5.0));
        m.AddOrReplaceComponent(Component("B", COMPONENT_TARGET, 2.0));
        m.AddOrReplaceComponent(Component("C", COMPONENT_TARGET, 2.0));
    }

    QString WriteMethod(const QString& name, const std::function<void(CProcMethod&)>& fill = ThreeTargets)
    {
        CProcMethod m;
        if (fill)
            fill(m);
        m.FileName(env.path("methods/" + name));
        EXPECT_NE(m.SaveToDisk(), 0);
        return m.FileName();
    }

    QString WriteResult(const QString& name, const std::function<void(CProcMethod&)>& fill = ThreeTargets)
    {
        CProcMethod m;
        fill(m);
        CRsltFile r;
        r.SetProcMethod(m);
        r.FileName(env.path("data/" + name));
        EXPECT_NE(r.SaveToDisk(), 0);
        return r.FileName();
    }

    static void WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    static QByteArray ReadBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // File > Open with the path chosen in the dialog.
    void OpenThroughMenu(const QString& path)
    {
        prompts->ExpectFile(path);
        Run(ID_FILE_OPEN);
    }

    // Marks the method on show, to tell later whether it is still the same method.
    void MarkMethod() { Method()->Header().WriteDesc("marked method"); }
    bool IsMarkedMethod() const { return Method() && Method()->Header().ReadDesc() == "marked method"; }

    CProcMethod* Method() const { return Doc() ? Doc()->GetProcMethod() : nullptr; }
    int PendingEvents() const { return app->m_CFRUtil.PendingEventCount(); }
    int PendingHistory() const { return app->m_CFRUtil.PendingHistoryCount(); }
};
