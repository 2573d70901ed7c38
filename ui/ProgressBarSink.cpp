/*
 * Drives a QProgressBar from 64-bit engine counts. setMaximum picks a divisor that keeps the
 * counts within int, and setPosition writes to the bar only when the scaled value changes.
 */
#include "ui/ProgressBarSink.h"

#include <QProgressBar>

#include <climits>

namespace ostrelvane::ui {

int ProgressBarSink::scaled(std::int64_t value) const {
    return static_cast<int>(value / m_divisor);
}

void ProgressBarSink::start() {
    m_divisor = 1;
    m_lastValue = 0;
    m_bar->setValue(0);
    m_bar->show();
}

void ProgressBarSink::setMaximum(std::int64_t maximum) {
    // For a maximum of 5,000,000,000 the divisor is 5e9 / 2147483647 + 1 = 3, and the bar's
    // maximum becomes 1666666666.
    m_divisor = maximum > INT_MAX ? maximum / INT_MAX + 1 : 1;
    m_bar->setMaximum(scaled(maximum));
    m_lastValue = m_bar->value();
}

void ProgressBarSink::setPosition(std::int64_t position) {
    const int value = scaled(position);
    if (value == m_lastValue) return;
    m_lastValue = value;
    m_bar->setValue(value);
}

void ProgressBarSink::finish() { m_bar->hide(); }

}  // namespace ostrelvane::ui
