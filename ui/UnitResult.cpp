#include "ui/UnitResult.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormResult* FormResult = nullptr;

TFormResult::TFormResult(QWidget* parent) : QDialog(parent) {
    setObjectName("FormResult");
    setWindowTitle("Result Page");
    Memo_Result = new QPlainTextEdit(this);
    Memo_Result->setObjectName("Memo_Result");
    Memo_Result->setReadOnly(true);
    Memo_Result->setLineWrapMode(QPlainTextEdit::NoWrap);
    ButtonClose = new QPushButton("Close", this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo_Result);
    layout->addWidget(ButtonClose, 0, Qt::AlignRight);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormResult::ButtonCloseClick);
}

void TFormResult::ButtonCloseClick() { accept(); }
