#pragma once
// The About box: the program's name, version and build, the copyright line, what the program
// does, and the web site. A click anywhere but on the web-site address closes it.

#include <QDialog>

#include "ui/RememberedPlace.h"

class QFrame;
class QLabel;

class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* BuildString = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Website = nullptr;
    QLabel* Comments = nullptr;

    void setVisible(bool visible) override;

  public slots:
    void FormCreate();
    void Panel1Click();
    void WebsiteClick();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QLabel* addLabel(const char* name, const QString& text, int left, int top, const QString& hint);

    QWidget* m_pressedOn = nullptr;
    ostrelvane::ui::RememberedPlace m_place;
};

extern TAboutBox* AboutBox;
