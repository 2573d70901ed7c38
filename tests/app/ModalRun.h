#pragma once
// Drives a real modal window: opens it the way the program does, acts on it once it shows, and
// closes it should the action have left it open, so that a failing test never hangs.

#include <functional>
#include <optional>

class QDialog;

namespace apptest {

/// Calls open (which returns when the modal window closes), runs step once dialog is shown
/// and active, and afterwards closes dialog if it is still shown. Returns whether the step left
/// the dialog open, or nothing when the dialog never showed.
std::optional<bool> whileShown(QDialog* dialog, const std::function<void()>& open,
                               const std::function<void()>& step);

/// The same, opening dialog with exec().
std::optional<bool> whileShown(QDialog* dialog, const std::function<void()>& step);

}  // namespace apptest
