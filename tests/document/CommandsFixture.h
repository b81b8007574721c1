#pragma once

#include "DocumentFixture.h"

#include "document/CMevrickFormView.h"
#include "document/Hints.h"
#include "framework/CCmdTarget.h"
#include "framework/CDialog.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "suite/shareddialogs/LaunchProgram.h"

// The program on a method opened from a file, with the document's menu commands run as the
// menus run them and the audit records read back after a save.
class CommandsTest : public DocumentTest
{
public:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SetProgramLauncher([this](const CString& exe, const CStringArray& args) {
            launched << (QStringList{exe} + args).join('|');
            return true;
        });
    }
    void TearDown() override
    {
        SetProgramLauncher({});
        CMevrickDoc::SetSignatureSource({});
    }

    // Opens a method of components given as (name, type, ISTD reference) in a calibration mode.
    void UseMethod(int calibrationMode, std::initializer_list<std::tuple<const char*, int, const char*>> components)
    {
        const QString path = WriteMethod("commands.pmd", [&](CProcMethod& m) {
            m.GetOptions()->Record().CalibrationMode = calibrationMode;
            double rt = 1.0;
            for (const auto& [name, type, istd] : components)
                m.AddOrReplaceComponent(Component(name, type, rt++, istd));
        });
        OpenThroughMenu(path);
    }
    CComponentIO* Get(const char* name) { return Method()->GetComponent(name); }

    // Saves the opened method to its file and returns the committed history as "item|old|new".
    QStringList SavedHistory()
    {
        Run(ID_FILE_SAVE);
        return Audit().HistoryChanges();
    }

    // What the update handler of a command says.
    CCmdUI Update(UINT id)
    {
        CCmdUI ui(id);
        Doc()->OnUpdateCmdUI(&ui);
        return ui;
    }

    static void Click(CDialog& d, std::initializer_list<int> ids)
    {
        for (int id : ids)
            ASSERT_TRUE(ClickDlgButton(&d, id)) << id;
    }

    QStringList launched;
};

// A page with chosen answers to the leave protocol.
class ScriptedPage : public CMevrickFormView
{
public:
    ScriptedPage() : CMevrickFormView(6150) {}
    BOOL CanLeavePage() override { return canLeave; }
    BOOL AreControlsValid() override { return valid; }
    BOOL ValidatePage() override { return true; }
    bool canLeave = true;
    bool valid = true;
};
