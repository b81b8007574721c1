#pragma once

#include "framework/CControlHost.h"

#include <QWidget>

class CDocument;
class CFrameWnd;
class QPainter;

// A view of the document: a widget that the document tells of its changes through OnUpdate.
class CView : public QWidget, public CControlHost
{
    friend class CDocument;

public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    virtual void OnUpdate(CView* /*sender*/, long /*hint*/, QObject* /*hintObject*/) { update(); }
    virtual void OnActivateView(bool /*activate*/, CView* /*activated*/, CView* /*deactivated*/) {}
    virtual void OnDraw(QPainter* /*painter*/) {}
    // Asked before the frame routes any command; false drops it (the controls library's form
    // view validates its edits here).
    virtual bool AllowCommand(UINT /*id*/) { return true; }

    // Button clicks of the view's controls are commands routed by the frame (view first).
    void ExecuteCommand(UINT id) override;

protected:
    void paintEvent(QPaintEvent* event) override;

    CDocument* m_pDocument = nullptr;
};

// A view whose controls come from a dialog template.
class CFormView : public CView
{
public:
    explicit CFormView(UINT templateId, QWidget* parent = nullptr);

    UINT GetTemplateId() const { return m_nIDD; }
    // Builds the template's controls once; the frame calls it before the first update.
    virtual void Create();
    bool UpdateData(bool saveAndValidate = true) { return DoDataExchange(saveAndValidate); }

protected:
    virtual bool DoDataExchange(bool /*save*/) { return true; }

private:
    UINT m_nIDD;
    bool m_bCreated = false;
};
