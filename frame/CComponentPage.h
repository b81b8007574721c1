#pragma once

#include "framework/Types.h"

#include <QWidget>

class CMevrickDoc;
class CView;
class QListWidget;

// The page of the component list bar: the method's components in order of retention time.
// Picking one makes it the current component, once the page on show has agreed.
class CComponentPage : public QWidget
{
public:
    CComponentPage();

    // Rebuilds the list on every hint but 11 (a component was chosen).
    void OnDocumentUpdate(CView* sender, long hint, QObject* hintObject);
    // Selects the current component's entry, or none without a current component.
    void UpdateSelection();
    // The user's pick (LBN_SELCHANGE of list 6685).
    void OnSelChangeComponentList();

    QListWidget* GetList() const { return m_pList; }

private:
    CMevrickDoc* Document() const;
    void SelectName(const CString& name);

    QListWidget* m_pList = nullptr;
    bool m_bFilling = false;
};
