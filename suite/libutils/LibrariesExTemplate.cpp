/*
 * Lays out the dialog as one column: a row with the found libraries, the transfer buttons and the
 * search list side by side, then the closing buttons. It connects no behaviour; the dialog class
 * finds the lists and handles the buttons by the ids given here, so ids and widget types must
 * agree with it.
 */
#include "suite/libutils/LibrariesExTemplate.h"

#include "suite/controls/KC_TemplateKit.h"
#include "suite/libutils/CLibrariesExDlg.h"

#include <QListWidget>
#include <QPushButton>

void BuildLibrariesExTemplate(QWidget* window)
{
    using D = CLibrariesExDlg;
    QBoxLayout* column = kctk::Column(window, QStringLiteral("Library Search List"));
    QBoxLayout* lists = kctk::Row(column);

    QBoxLayout* left = new QVBoxLayout;
    lists->addLayout(left);
    QLabel* availableLabel = kctk::Label(left, 0, QStringLiteral("Libraries &found:"));
    QListWidget* available = kctk::List(left, D::IDC_AVAILABLE);
    // Lets several libraries be selected, which OnAdd then appends in one go.
    available->setSelectionMode(QAbstractItemView::ExtendedSelection);
    availableLabel->setBuddy(available);

    QBoxLayout* middle = new QVBoxLayout;
    lists->addLayout(middle);
    // This stretch and the one below the buttons keep the pair centred beside the lists.
    middle->addStretch();
    kctk::Button(middle, D::IDC_ADD, QStringLiteral("&Add >"));
    kctk::Button(middle, D::IDC_REMOVE, QStringLiteral("< &Remove"));
    middle->addStretch();

    QBoxLayout* right = new QVBoxLayout;
    lists->addLayout(right);
    QLabel* searchLabel = kctk::Label(right, 0, QStringLiteral("&Search in this order:"));
    QListWidget* searchList = kctk::List(right, D::IDC_SEARCH_LIST);
    // Remove and the moves act on the current row alone, so one selected entry is enough.
    searchList->setSelectionMode(QAbstractItemView::SingleSelection);
    searchLabel->setBuddy(searchList);
    QBoxLayout* order = kctk::Row(right);
    kctk::Button(order, D::IDC_MOVE_UP, QStringLiteral("Move &Up"));
    kctk::Button(order, D::IDC_MOVE_DOWN, QStringLiteral("Move &Down"));

    kctk::Buttons(column, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {D::IDC_SAVE_AS_DEFAULT, "Save as &Default"}});
}
