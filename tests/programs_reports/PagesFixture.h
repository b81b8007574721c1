#pragma once

#include "tests/suite/grid/GridUser.h"

#include "app/CMevrickApp.h"
#include "document/CMevrickDoc.h"
#include "frame/CMainFrame.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/FrameIds.h"
#include "suite/grid/CGridPopupMenu.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/splitters/CStaticSplitters.h"
#include "support/program/ProgramFixture.h"

#include <QFile>

#include <set>

// The program started on a new method, with the page of a page command on show.
class PagesFixture : public ProgramFixture
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        AfxPumpMessages();
        CMevrickDoc::SetWarningBits(0x8000);   // the methods here have no calibration levels
    }
    void TearDown() override { CGridPopupMenu::SetChooser({}); }

    CProcMethod& Method() { return *Doc()->GetProcMethod(); }

    template <class Page>
    Page* Show(UINT command)
    {
        Frame()->RouteCommand(command);
        AfxPumpMessages();
        return dynamic_cast<Page*>(Frame()->GetSplitters()->Views().value(0));
    }

    void Click(QWidget* page, int id)
    {
        ASSERT_TRUE(IsDlgItemEnabled(page, id)) << "button " << id << " is disabled";
        ClickDlgButton(page, id);
        AfxPumpMessages();
    }

    // Opens the grid's context menu on a cell, notes which items are greyed and chooses one.
    std::set<UINT> Menu(COcxGridCtrl* ctrl, int row, int col, UINT choose = 0)
    {
        std::set<UINT> greyed;
        CGridPopupMenu::SetChooser([&](const MenuDef&, const std::set<UINT>& disabled) {
            greyed = disabled;
            return choose;
        });
        grid_user::ContextMenu(ctrl, row, col);
        AfxPumpMessages();
        return greyed;
    }

    // "item|old|new|action|n1|n2" of the records queued in a batch.
    static QStringList Queued(const CDBHistoryArray* batch)
    {
        QStringList out;
        for (const DBHistoryRecord& r : *batch)
            out << QStringList({r.item, r.oldValue, r.newValue, r.action, r.number1, r.number2}).join('|');
        return out;
    }

    QString MakeFile(const QString& name)
    {
        const QString path = env.path(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return path;
    }
};
