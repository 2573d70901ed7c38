#pragma once
// The program's one current hint. A hint is a short part, "|", and a long part (a hint without
// "|" is both); a control's short part is its tooltip, its long part its status tip. The
// current hint is the long part of the hint that applies to the control under the mouse, in
// any of the program's windows (its own hint, else its parent's, up to its window), or of the
// highlighted menu item. hintChanged fires only when the current hint changes.
//
// It also switches the tooltips of a window on and off.

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace ostrelvane::ui {

class HintRouter : public QObject {
    Q_OBJECT
public:
    /// Watches every widget of the application from now on.
    explicit HintRouter(QObject* parent = nullptr);
    ~HintRouter() override;

    QString currentHint() const { return m_current; }

    static QString shortPart(const QString& hint);
    static QString longPart(const QString& hint);
    static void setHint(QWidget* widget, const QString& hint);
    static void setHint(QAction* action, const QString& hint);
    /// The long part of the hint that applies to widget.
    static QString applicableHint(const QWidget* widget);

    /// Tooltips of window's controls show only while on (the hints go on either way).
    static void setShowHint(QWidget* window, bool on);
    static bool showsHint(const QWidget* window);

    /// Follows the highlighted item of menu, by mouse or by keyboard.
    void watchMenu(QMenu* menu);
    void watchMenuBar(QMenuBar* menuBar);

signals:
    void hintChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Takes hint as the current one once the events now queued are handled, as the last of
    /// several candidates wins (entering a control enters its parents first).
    void propose(const QString& hint);
    void setCurrent(const QString& hint);
    void followMouse(QWidget* widget, QEvent* event);

    QString m_current;
    QString m_proposed;
    bool m_proposalPending = false;
};

}  // namespace ostrelvane::ui
