/*
 * Fills the frame's bars and the component page. The builders receive the host widget and give it
 * children that carry control ids, except for one bar that gets none here; registration pairs each
 * builder with its dialog id and then registers the warning templates.
 */
#include "resources/FrameTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CWndHelpers.h"
#include "resources/FrameIds.h"
#include "resources/WarningTemplates.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The view bar: four large push-like check buttons with a label under each. The bar places
// them itself whenever its size changes.
void ViewBar(QWidget* w)
{
    const struct { int button, label; const char* text; } sets[] = {
        {IDC_VIEW_QUAN, IDC_VIEW_QUAN_LABEL, "Quan"},
        {IDC_VIEW_QUAL, IDC_VIEW_QUAL_LABEL, "Qual"},
        {IDC_VIEW_REPORTS, IDC_VIEW_REPORTS_LABEL, "Reports"},
        {IDC_VIEW_PROGRAMS, IDC_VIEW_PROGRAMS_LABEL, "Programs"},
    };
    for (const auto& s : sets) {
        auto* b = new QToolButton(w);
        SetDlgCtrlID(b, s.button);
        b->setCheckable(true);
        b->setText(s.text);
        b->setToolTip(s.text);
        b->setAccessibleName(s.text);
        // The button's own text is not drawn in this style; the label created next shows it.
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        auto* l = new QLabel(s.text, w);
        SetDlgCtrlID(l, s.label);
    }
    // Without a layout the children give the bar no minimum size, so it is set by hand.
    w->setMinimumHeight(345);
}

// The component list bar holds a sheet that the bar adds itself.
void ComponentListBar(QWidget*) {}

void ComponentPage(QWidget* w)
{
    w->setWindowTitle("Components");
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(w);
    SetDlgCtrlID(list, IDC_COMPONENT_LIST);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows stay in the order they are inserted.
    list->setSortingEnabled(false);
    // Lets the view measure one row for all, so every row must have the same height.
    list->setUniformItemSizes(true);
    col->addWidget(list);
}
}

void RegisterFrameTemplates()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    AfxRegisterDialogTemplate(IDD_VIEW_BAR, ViewBar);
    AfxRegisterDialogTemplate(IDD_COMPONENT_LIST_BAR, ComponentListBar);
    AfxRegisterDialogTemplate(IDD_COMPONENT_PAGE, ComponentPage);
    RegisterWarningTemplates();
}
