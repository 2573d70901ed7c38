#pragma once
// Shows an engine run's progress on a progress bar. Cheap per call: the bar is touched only
// when its value changes, and counts beyond the bar's int range are scaled down.

#include <cstdint>

#include "engine/progress.h"

class QProgressBar;

namespace ostrelvane::ui {

class ProgressBarSink final : public ProgressSink {
public:
    explicit ProgressBarSink(QProgressBar* bar) : m_bar(bar) {}

    void start() override;
    void setMaximum(std::int64_t maximum) override;
    void setPosition(std::int64_t position) override;
    void finish() override;

private:
    int scaled(std::int64_t value) const;

    QProgressBar* m_bar;
    std::int64_t m_divisor = 1;
    int m_lastValue = -1;
};

}  // namespace ostrelvane::ui
