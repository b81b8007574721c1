#pragma once

#include <QLineEdit>

// The edit of the user library combo box: the characters a file name may not hold
// (\ / : * ? " < > |) are not taken as typed. Pasted text is not filtered; the page checks the
// whole name on OK.
class CEditValidFolderName : public QLineEdit
{
    Q_OBJECT

public:
    explicit CEditValidFolderName(QWidget* parent = nullptr);

    static bool IsForbidden(QChar c);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
