#pragma once
// How an engine run tells the window how far it has come. The window maps these calls onto its
// progress bar; the command line passes NoProgress.

#include <cstdint>

namespace ostrelvane {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    /// A run begins: position 0, then the indicator is shown.
    virtual void start() = 0;
    virtual void setMaximum(std::int64_t maximum) = 0;
    virtual void setPosition(std::int64_t position) = 0;
    /// The run's work is done: the indicator is hidden.
    virtual void finish() = 0;
};

class NoProgress final : public ProgressSink {
public:
    void start() override {}
    void setMaximum(std::int64_t) override {}
    void setPosition(std::int64_t) override {}
    void finish() override {}
};

}  // namespace ostrelvane
