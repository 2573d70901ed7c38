#pragma once
// A later start's side of the hand-off.

#include <QLocalSocket>
#include <QString>

namespace ostrelvane {

/// Hands `absolutePath` to the running instance over `socket` and waits until that instance
/// has handled it (loaded the file, or the user closed its error box). An empty path sends
/// nothing: having connected was enough to bring the window forward. True when the running
/// instance acknowledged the path.
bool handOff(QLocalSocket& socket, const QString& absolutePath);

}  // namespace ostrelvane
