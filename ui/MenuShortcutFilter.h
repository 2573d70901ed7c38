#pragma once
// Gives a window's menu shortcuts priority over its controls. A key that is the shortcut of a
// menu item never reaches the focused control (a text pane would otherwise take Ctrl+C, Ctrl+X,
// Ctrl+Z and the like itself): the enabled states are brought up to date, the item runs if it
// is enabled, and a disabled item swallows the key.

#include <QObject>

#include <functional>

class QAction;
class QKeyEvent;
class QMenuBar;
class QWidget;

namespace ostrelvane::ui {

class MenuShortcutFilter : public QObject {
    Q_OBJECT
public:
    /// refresh brings the enabled states of the menu items up to date.
    MenuShortcutFilter(QWidget* window, QMenuBar* menus, std::function<void()> refresh);
    ~MenuShortcutFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* menuItemFor(const QKeyEvent* key) const;

    QWidget* m_window;
    QMenuBar* m_menus;
    std::function<void()> m_refresh;
};

}  // namespace ostrelvane::ui
