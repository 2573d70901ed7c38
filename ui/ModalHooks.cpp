/*
 * Keeps the state of all hooks in one function-local static that every ModalHooks call shares.
 * Tests queue answers and file names there, and the boxes take them first in, first out, one per
 * showing. The same state holds the recording flag and the log of boxes recorded.
 */
#include "ui/ModalHooks.h"

#include <deque>
#include <utility>

namespace ostrelvane::ui {
namespace {

struct HookState {
    // An answer: whether it is "OK", and the text then.
    std::deque<std::pair<bool, QString>> answers;
    std::deque<QString> fileNames;
    bool recording = false;
    QList<ShownBox> shown;
};

HookState& state() {
    static HookState hooks;
    return hooks;
}

}  // namespace

void ModalHooks::setNextAnswer(std::optional<QString> answer) {
    // An empty answer is stored as (false, empty text), so that cancel and an "OK" with empty text
    // stay apart in the queue.
    state().answers.emplace_back(answer.has_value(), answer.value_or(QString()));
}

void ModalHooks::setNextFileName(const QString& path) { state().fileNames.push_back(path); }

void ModalHooks::setRecording(bool on) { state().recording = on; }

QList<ShownBox> ModalHooks::takeShown() { return std::exchange(state().shown, {}); }

// Assigning a fresh HookState clears both queues, the flag and the log in one step.
void ModalHooks::reset() { state() = HookState(); }

// The outer optional is empty when nothing is queued, so the box shows its real dialog. An empty
// inner optional means the queued answer was a cancel.
std::optional<std::optional<QString>> ModalHooks::takeAnswer() {
    auto& answers = state().answers;
    if (answers.empty()) return std::nullopt;
    auto [ok, text] = std::move(answers.front());
    answers.pop_front();
    if (!ok) return std::optional<QString>();
    return std::optional<QString>(std::move(text));
}

std::optional<QString> ModalHooks::takeFileName() {
    auto& names = state().fileNames;
    if (names.empty()) return std::nullopt;
    QString name = std::move(names.front());
    names.pop_front();
    return name;
}

bool ModalHooks::recording() { return state().recording; }

void ModalHooks::record(ShownBox box) { state().shown.push_back(std::move(box)); }

}  // namespace ostrelvane::ui
