/*
 * Sends each prompt to one replaceable service object and implements the Qt version of that
 * service. The free functions look the service up at every call, so an Install takes effect from
 * the next prompt on. In the Qt version the type flags choose icon and buttons, and the button
 * pressed is turned back into an ID code.
 */
#include "framework/CPromptService.h"

#include "framework/CDialog.h"
#include "framework/CStringTable.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {
std::unique_ptr<CPromptService>& current()
{
    // Made on first use, so a prompt finds the Qt service even if Install has not been called.
    static std::unique_ptr<CPromptService> service = std::make_unique<CWidgetPromptService>();
    return service;
}

QMessageBox::Icon iconOf(UINT type)
{
    // The icon sits in bits 4 to 7. MB_YESNOCANCEL | MB_ICONWARNING is 0x33, and the mask leaves
    // 0x30, the warning.
    switch (type & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
}

CPromptService& CPromptService::Instance() { return *current(); }

std::unique_ptr<CPromptService> CPromptService::Install(std::unique_ptr<CPromptService> service)
{
    // The caller receives ownership of the old service and can install it again later. The new one
    // must not be null, because Instance dereferences it.
    std::unique_ptr<CPromptService> old = std::move(current());
    current() = std::move(service);
    return old;
}

int CWidgetPromptService::MessageBox(const CString& text, UINT type, UINT)
{
    QMessageBox box(iconOf(type), QApplication::applicationDisplayName(), text);
    // The low four bits choose the buttons; a value not listed gets OK alone.
    switch (type & 0xF) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

int CWidgetPromptService::RunDialog(CDialog& dialog) { return dialog.exec(); }

CString CWidgetPromptService::FileDialog(FileDialogKind kind, const CString& title, const CString& folder,
                                         const CString& fileName, const CString& filter)
{
    const QString start = fileName.isEmpty() ? folder : folder + "/" + fileName;
    return kind == FileDialogKind::Open ? QFileDialog::getOpenFileName(nullptr, title, start, filter)
                                        : QFileDialog::getSaveFileName(nullptr, title, start, filter);
}

bool CWidgetPromptService::PrintSetup(QPrinter& printer)
{
    QPrintDialog dialog(&printer);
    // An empty option set turns off the optional parts of the dialog, such as the page range.
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    return dialog.exec() == QDialog::Accepted;
}

void CWidgetPromptService::Beep(UINT) { QApplication::beep(); }

int AfxMessageBox(const CString& text, UINT type, UINT helpId)
{
    return CPromptService::Instance().MessageBox(text, type, helpId);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    // The default helpId, UINT(-1), makes the string id serve as the help id too; an explicit 0 is
    // passed on as 0.
    return CPromptService::Instance().MessageBox(AfxLoadString(stringId), type,
                                                 helpId == UINT(-1) ? stringId : helpId);
}

void MessageBeep(UINT type) { CPromptService::Instance().Beep(type); }
