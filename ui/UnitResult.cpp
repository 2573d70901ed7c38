/*
 * Builds the Result Page as a fixed-size tool dialog: a read-only, unwrapped text area starting
 * with the Wash List heading, plus a default Close button that accepts the dialog.
 */
#include "ui/FormFont.h"
#include "ui/UnitResult.h"

#include <QPlainTextEdit>
#include <QPushButton>

// Global instance declared extern in the header; it stays null until something assigns it.
TFormResult* FormResult = nullptr;

namespace {

using ostrelvane::ui::formFont;

}  // namespace

TFormResult::TFormResult(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormResult"));
    setWindowTitle(QStringLiteral("Result Page"));
    setFont(formFont());
    setFixedSize(312, 453);

    ButtonClose = new QPushButton(QStringLiteral("Close"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setGeometry(219, 420, 75, 25);
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormResult::ButtonCloseClick);

    Memo_Result = new QPlainTextEdit(this);
    Memo_Result->setObjectName(QStringLiteral("Memo_Result"));
    Memo_Result->setGeometry(0, 0, 312, 409);
    Memo_Result->setReadOnly(true);
    Memo_Result->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_Result->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Result->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Gives the text area's Base colour the window's colour, so the read-only report blends with
    // the form.
    QPalette face = Memo_Result->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    Memo_Result->setPalette(face);
    Memo_Result->setPlainText(QStringLiteral("Wash List\n========\n"));

    // Close comes before the text area in tab order and starts with focus, so Enter or Space
    // closes at once.
    setTabOrder(ButtonClose, Memo_Result);
    ButtonClose->setFocus();
}

void TFormResult::setVisible(bool visible) {
    // m_place must see each show or hide before the base class acts on it.
    m_place.beforeSetVisible(this, visible);
    QDialog::setVisible(visible);
}

void TFormResult::ButtonCloseClick() { accept(); }
