#pragma once
// The program's plain message box, its error box, and the modal display of its forms, all
// titled with the application's title and all answerable by the test hooks of ModalHooks.

#include <QString>

class QDialog;
class QWidget;

namespace ostrelvane::ui {

/// Title of the program's boxes.
inline const QString kApplicationTitle = QStringLiteral("Ostrelvane");

/// Shows text with one "OK" button and returns when the box is closed.
void messageBox(QWidget* parent, const QString& text);

/// The standard error box: shows message and returns when the box is closed.
void errorBox(QWidget* parent, const QString& message);

/// Shows form modally and returns its result when it closes.
int showModal(QDialog* form);

}  // namespace ostrelvane::ui
