#pragma once

#include "document/CMevrickDoc.h"
#include "document/CMevrickFormView.h"
#include "frame/CMainFrame.h"
#include "support/program/ProgramFixture.h"

#include <QStringList>

// A page whose answers to the leave protocol a test chooses, with one numeric edit (100).
class ProbePage : public CMevrickFormView
{
public:
    ProbePage();
    BOOL CanLeavePage() override;
    BOOL AreControlsValid() override;
    BOOL ValidatePage() override { return m_bPageValid; }
    QWidget* GetInvalidControl() override { return m_pInvalid; }
    BOOL HasPendingChanges() const override { return m_bPending; }
    BOOL ApplyPendingChanges() override;
    void DropPendingChanges() override { ++m_nReverted; }

    bool m_bPageValid = true;
    bool m_bPending = false;     // CanLeavePage asks "Apply changes?"
    bool m_bApplyWorks = true;
    bool m_bRefuseLeave = false;
    QWidget* m_pInvalid = nullptr;
    int m_nApplied = 0, m_nReverted = 0;
};

// A view outside the panes that records every hint it receives.
class HintProbe : public CView
{
public:
    void OnUpdate(CView*, long hint, QObject*) override { hints << hint; }
    QList<long> hints;
};

// The program started, its start page on show.
class FrameFixture : public ProgramFixture
{
protected:
    void StartProgram(const QStringList& arguments = {});
    // Runs a command as the menu does and then whatever it posted.
    void Command(UINT id);
    // The page on show as a probe page.
    ProbePage* ShowProbePage();
    HintProbe* AddHintProbe();
    QStringList PaneClasses() const;
    QString MenuSignature() const;
    void AddComponent(const QString& name, double rt);
    QString WriteMethodFile(const QString& name);
};
