#include "ui/MenuShortcutFilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <utility>

namespace ostrelvane::ui {
namespace {

QAction* findShortcut(const QList<QAction*>& actions, const QKeySequence& key) {
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        if (QMenu* submenu = action->menu()) {
            if (QAction* found = findShortcut(submenu->actions(), key)) return found;
            continue;
        }
        if (!action->shortcut().isEmpty() && action->shortcut() == key) return action;
    }
    return nullptr;
}

// Whether every menu above action is enabled.
bool menusEnabled(const QAction* action) {
    for (const QObject* object : action->associatedObjects()) {
        if (const auto* menu = qobject_cast<const QMenu*>(object)) {
            if (!menu->isEnabled() || !menu->menuAction()->isEnabled()) return false;
        }
    }
    return true;
}

}  // namespace

MenuShortcutFilter::MenuShortcutFilter(QWidget* window, QMenuBar* menus, std::function<void()> refresh)
    : QObject(window), m_window(window), m_menus(menus), m_refresh(std::move(refresh)) {
    qApp->installEventFilter(this);
}

MenuShortcutFilter::~MenuShortcutFilter() {
    if (qApp) qApp->removeEventFilter(this);
}

QAction* MenuShortcutFilter::menuItemFor(const QKeyEvent* key) const {
    const QKeyCombination combination = key->keyCombination();
    if (combination.key() == Qt::Key_unknown) return nullptr;
    return findShortcut(m_menus->actions(), QKeySequence(combination));
}

bool MenuShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != m_window) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QAction* item = menuItemFor(key);
    if (!item) return false;
    if (type == QEvent::ShortcutOverride) {
        // Left unaccepted, the key goes to the shortcut of the menu item and not to the control.
        m_refresh();
        key->ignore();
        return true;
    }
    // A key press arrives only when no enabled shortcut took the key: the item is disabled
    // (or the shortcut did not reach it), and the key must not reach the control either.
    m_refresh();
    if (item->isEnabled() && menusEnabled(item)) item->trigger();
    key->accept();
    return true;
}

}  // namespace ostrelvane::ui
