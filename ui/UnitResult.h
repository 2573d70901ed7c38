#pragma once
// The Result Page: the report of the last wash.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TFormResult : public QDialog {
    Q_OBJECT
public:
    explicit TFormResult(QWidget* parent = nullptr);

    QPlainTextEdit* Memo_Result = nullptr;
    QPushButton* ButtonClose = nullptr;

public slots:
    void ButtonCloseClick();
};

extern TFormResult* FormResult;
