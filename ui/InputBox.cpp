/*
 * Shows a one-line input dialog, or returns an answer queued in ModalHooks without showing
 * anything. The hooked path records the caption and prompt as an Input box. The real dialog is
 * modal, with a wrapped prompt, a 255-character line edit, and OK and Abbrechen buttons. It
 * returns the edit's text on OK and defaultText otherwise.
 */
#include "ui/InputBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ModalHooks.h"

namespace ostrelvane::ui {
namespace {

constexpr int kMaximumLength = 255;

}  // namespace

QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                 const QString& defaultText) {
    if (auto answer = ModalHooks::takeAnswer()) {
        ModalHooks::record({ShownBox::Kind::Input, caption, prompt});
        // The queued answer may itself be empty; it then yields defaultText, as a cancel would.
        return answer->value_or(defaultText);
    }

    QDialog box(parent);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(caption);
    auto* label = new QLabel(prompt, &box);
    label->setObjectName(QStringLiteral("InputBoxPrompt"));
    label->setWordWrap(true);
    auto* edit = new QLineEdit(&box);
    edit->setObjectName(QStringLiteral("InputBoxEdit"));
    edit->setMaxLength(kMaximumLength);
    edit->setText(defaultText);
    // The default text is selected so that typing replaces it.
    edit->selectAll();
    auto* buttons = new QDialogButtonBox(&box);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("InputBoxOK"));
    // As the default button, OK is pressed by Enter in the line edit.
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("InputBoxCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    edit->setFocus();

    // Rejecting by Abbrechen, Escape or the close button returns defaultText unchanged.
    return box.exec() == QDialog::Accepted ? edit->text() : defaultText;
}

}  // namespace ostrelvane::ui
