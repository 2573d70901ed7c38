#pragma once
// Lets a dialog reopen where the user left it. QDialog centres itself over its parent every
// time it is shown unless it was moved explicitly, so the first showing is centred and every
// later one goes back to the last place.

#include <QPoint>
#include <QWidget>

namespace ostrelvane::ui {

class RememberedPlace {
public:
    /// Call from the dialog's setVisible(visible) before passing it on to QDialog.
    void beforeSetVisible(QWidget* dialog, bool visible) {
        if (visible && m_shownBefore) dialog->move(m_lastPosition);
        if (!visible && dialog->isVisible()) {
            m_lastPosition = dialog->pos();
            m_shownBefore = true;
        }
    }

private:
    QPoint m_lastPosition;
    bool m_shownBefore = false;
};

}  // namespace ostrelvane::ui
