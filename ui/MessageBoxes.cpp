/*
 * Shows the program's message box, error box and modal forms. When ModalHooks recording is on,
 * each call is logged as a ShownBox and returns at once, and nothing is shown.
 */
#include "ui/MessageBoxes.h"

#include <QDialog>
#include <QMessageBox>

#include "ui/ModalHooks.h"

namespace ostrelvane::ui {
namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& objectName,
             const QString& text) {
    QMessageBox box(icon, kApplicationTitle, text, QMessageBox::Ok, parent);
    box.setObjectName(objectName);
    // Plain text makes a message that looks like markup show literally.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void messageBox(QWidget* parent, const QString& text) {
    if (ModalHooks::recording()) {
        ModalHooks::record({ShownBox::Kind::Message, kApplicationTitle, text});
        return;
    }
    showBox(parent, QMessageBox::NoIcon, QStringLiteral("MessageBox"), text);
}

void errorBox(QWidget* parent, const QString& message) {
    if (ModalHooks::recording()) {
        ModalHooks::record({ShownBox::Kind::Error, kApplicationTitle, message});
        return;
    }
    showBox(parent, QMessageBox::Critical, QStringLiteral("ErrorBox"), message);
}

int showModal(QDialog* form) {
    if (ModalHooks::recording()) {
        ModalHooks::record({ShownBox::Kind::Form, form->objectName(), QString()});
        // A logged form counts as accepted, so callers go on as if the user had confirmed it.
        return QDialog::Accepted;
    }
    return form->exec();
}

}  // namespace ostrelvane::ui
