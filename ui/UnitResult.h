#pragma once
// The Result Page: the report of the last wash, in a small tool window that is only ever
// shown modally. It opens centred over the main window the first time, afterwards where the
// user left it.

#include <QDialog>

#include "ui/RememberedPlace.h"

class QPlainTextEdit;
class QPushButton;

class TFormResult : public QDialog {
    Q_OBJECT
  public:
    explicit TFormResult(QWidget* parent = nullptr);

    QPlainTextEdit* Memo_Result = nullptr;
    QPushButton* ButtonClose = nullptr;

    void setVisible(bool visible) override;

  public slots:
    void ButtonCloseClick();

  private:
    ostrelvane::ui::RememberedPlace m_place;
};

extern TFormResult* FormResult;
