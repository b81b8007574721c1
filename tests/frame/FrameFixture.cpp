/*
 * Gives the frame tests their common steps: starting the program, running commands, putting a
 * probe page or a probe view in place, and turning panes and menus into text that can be compared.
 * StartProgram has to run first, since the other frame helpers go through Frame() or Doc().
 * Commands pump the message queue before they return, so a test can check the result at once.
 */
#include "tests/frame/FrameFixture.h"

#include "framework/CRuntimeClass.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/FrameIds.h"
#include "services/WarningBits.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/splitters/CStaticSplitters.h"

#include <QRegularExpression>
#include <QVBoxLayout>

#include <typeinfo>

ProbePage::ProbePage() : CMevrickFormView(6150)
{
    auto* col = new QVBoxLayout(this);
    auto* edit = new CKC_DoubleEditCtrl(this);
    SetDlgCtrlID(edit, 100);
    // The value 1.0 lies within the limits 0.0 and 5.0, so a new page passes ValidateAll until a
    // test types something else.
    edit->Initialize(1.0, 0.0, 5.0, 8, 1);
    col->addWidget(edit);
}

BOOL ProbePage::AreControlsValid() { return ValidateAll(); }

// The refusal is looked at first, so a page told to refuse never reaches the base class and its
// question about pending changes.
BOOL ProbePage::CanLeavePage() { return !m_bRefuseLeave && CMevrickFormView::CanLeavePage(); }

BOOL ProbePage::ApplyPendingChanges()
{
    // Counted before the answer is given, so a failed apply counts too.
    ++m_nApplied;
    return m_bApplyWorks;
}

void FrameFixture::StartProgram(const QStringList& arguments)
{
    ASSERT_TRUE(Start(arguments));
    ASSERT_NE(Frame(), nullptr);
    Command(ID_PAGE_QUAN_START);
}

void FrameFixture::Command(UINT id)
{
    Frame()->RouteCommand(id);
    AfxPumpMessages();
}

ProbePage* FrameFixture::ShowProbePage()
{
    // The cast gives null if the view on show is not a ProbePage.
    return dynamic_cast<ProbePage*>(Frame()->GetSplitters()->SingleView(Doc(), Frame(), RUNTIME_CLASS(ProbePage)));
}

HintProbe* FrameFixture::AddHintProbe()
{
    auto* probe = new HintProbe;
    // The frame becomes the parent and deletes the probe with its other children.
    probe->setParent(Frame());
    // An explicit hide keeps the probe out of sight when the frame is shown later.
    probe->hide();
    Doc()->AddView(probe);
    return probe;
}

QStringList FrameFixture::PaneClasses() const
{
    QStringList names;
    // With GCC and Clang the type name starts with its length, as in "12CReportsView"; removing
    // the digits leaves the class name.
    for (CView* v : Frame()->GetSplitters()->Views())
        names << QString::fromLatin1(typeid(*v).name()).remove(QRegularExpression("^[0-9]+"));
    return names;
}

QString FrameFixture::MenuSignature() const
{
    // Each popup's title and its items' texts and ids, as one line per popup.
    QStringList lines;
    for (const MenuDef& popup : Frame()->GetMenuDef().items) {
        QStringList items;
        for (const MenuDef& item : popup.items)
            items << (item.IsSeparator() ? QStringLiteral("-") : item.text + "#" + QString::number(item.id));
        lines << popup.text + ": " + items.join(" | ");
    }
    return lines.join("\n");
}

void FrameFixture::AddComponent(const QString& name, double rt)
{
    auto* c = new CComponentIO(name);
    c->Record().ExpectedRT = rt;
    Doc()->GetProcMethod()->AddOrReplaceComponent(c);
}

QString FrameFixture::WriteMethodFile(const QString& name)
{
    const QString path = env.path("methods/" + name);
    CProcMethod method;
    method.FileName(path);
    EXPECT_NE(method.SaveToDisk(), 0);
    return path;
}
