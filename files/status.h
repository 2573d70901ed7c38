#pragma once
// The outcome of an operation that can fail: success, or a message for the user that names
// what failed and why. Lower layers return it; the window turns it into an error box and the
// command line into a line on standard error and an exit status.

#include <string>
#include <utility>

namespace ostrelvane {

class Status {
public:
    static Status success() { return Status(); }
    static Status failure(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    const std::string& message() const { return message_; }

private:
    Status() = default;
    explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

    bool failed_ = false;
    std::string message_;
};

}  // namespace ostrelvane
