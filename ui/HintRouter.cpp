/*
 * Keeps one current hint for the whole application from an application-wide event filter. Mouse
 * enter, move and leave over widgets, menus and the menu bar, the hovered signals of watched
 * menus, and the menu bar losing focus all feed propose. propose keeps only the latest candidate
 * and applies it once through a zero-delay timer. setCurrent emits hintChanged only when the text
 * really changes. Tooltips are suppressed per window through a dynamic property that is checked on
 * each ToolTip event.
 */
#include "ui/HintRouter.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace ostrelvane::ui {
namespace {

// This is a dynamic property on a window; when it was never set, showsHint treats tooltips as on.
const char kShowHintProperty[] = "ostrelvaneShowHint";

QString menuItemHint(const QAction* action) {
    return action && !action->isSeparator() ? action->statusTip() : QString();
}

}  // namespace

HintRouter::HintRouter(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("ApplicationEvents1"));
    qApp->installEventFilter(this);
}

HintRouter::~HintRouter() {
    // qApp can already be gone when the router is destroyed during shutdown.
    if (qApp) qApp->removeEventFilter(this);
}

QString HintRouter::shortPart(const QString& hint) {
    // Only the first "|" splits: "a|b|c" gives the short part "a", and longPart gives "b|c".
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString HintRouter::longPart(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void HintRouter::setHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(shortPart(hint));
    widget->setStatusTip(longPart(hint));
}

void HintRouter::setHint(QAction* action, const QString& hint) {
    action->setToolTip(shortPart(hint));
    action->setStatusTip(longPart(hint));
}

QString HintRouter::applicableHint(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        // The search stops at the first widget that has either tip. A widget with only a tooltip
        // therefore returns an empty hint and hides its parent's.
        if (!widget->statusTip().isEmpty() || !widget->toolTip().isEmpty()) return widget->statusTip();
        // Stopping at the window keeps a dialog from showing the hint of the window beneath it.
        if (widget->isWindow()) break;
    }
    return QString();
}

void HintRouter::setShowHint(QWidget* window, bool on) {
    window->setProperty(kShowHintProperty, on);
    if (!on) QToolTip::hideText();
}

bool HintRouter::showsHint(const QWidget* window) {
    const QVariant on = window->property(kShowHintProperty);
    return !on.isValid() || on.toBool();
}

void HintRouter::watchMenu(QMenu* menu) {
    // Keyboard highlighting; the mouse is followed in eventFilter.
    connect(menu, &QMenu::hovered, this, [this](QAction* action) { propose(menuItemHint(action)); });
    connect(menu, &QMenu::aboutToHide, this, [this] { propose(QString()); });
}

void HintRouter::watchMenuBar(QMenuBar* menuBar) {
    connect(menuBar, &QMenuBar::hovered, this,
            [this](QAction* action) { propose(menuItemHint(action)); });
}

void HintRouter::propose(const QString& hint) {
    m_proposed = hint;
    // While a proposal is pending, later calls only replace the text. Entering a child after its
    // parent therefore leaves the child's hint as the one applied.
    if (m_proposalPending) return;
    m_proposalPending = true;
    QTimer::singleShot(0, this, [this] {
        m_proposalPending = false;
        setCurrent(m_proposed);
    });
}

void HintRouter::setCurrent(const QString& hint) {
    if (hint == m_current) return;
    m_current = hint;
    emit hintChanged();
}

void HintRouter::followMouse(QWidget* widget, QEvent* event) {
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            propose(menuItemHint(menu->actionAt(move->position().toPoint())));
        } else if (event->type() == QEvent::Leave) {
            // Leaving the menu takes the highlight away unless a submenu holds it.
            QPointer<QMenu> guard(menu);
            // The check is deferred until the menu's active action is settled; the QPointer skips
            // a menu destroyed in the meantime.
            QTimer::singleShot(0, this, [this, guard] {
                if (guard && guard->isVisible() && !guard->activeAction()) propose(QString());
            });
        }
        return;
    }
    if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            propose(menuItemHint(bar->actionAt(move->position().toPoint())));
        } else if (event->type() == QEvent::Leave) {
            // The highlight stays on a title only while its menu is open.
            if (!bar->activeAction() || !bar->activeAction()->menu() ||
                !bar->activeAction()->menu()->isVisible()) {
                propose(QString());
            }
        }
        return;
    }
    if (event->type() == QEvent::Leave) {
        // Leaving a window for a place outside the program: no control is under the mouse.
        if (widget->isWindow()) propose(QString());
        return;
    }
    // For Enter or MouseMove over an ordinary widget, the widget's hint is used, or the nearest
    // ancestor's hint inside its window.
    propose(applicableHint(widget));
}

bool HintRouter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::Leave:
            if (watched->isWidgetType()) followMouse(static_cast<QWidget*>(watched), event);
            break;
        case QEvent::FocusOut:
            // The menu bar leaves its keyboard mode: no title is highlighted any more.
            if (qobject_cast<QMenuBar*>(watched) &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                propose(QString());
            }
            break;
        case QEvent::ToolTip:
            if (watched->isWidgetType() && !showsHint(static_cast<QWidget*>(watched)->window())) {
                QToolTip::hideText();
                // Consuming the event stops the tooltip from showing; the status hint is still
                // followed.
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ostrelvane::ui
