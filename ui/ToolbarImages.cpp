/*
 * Loads the eight toolbar icons and the program icon as SVG files from the Qt resources.
 */
#include "ui/ToolbarImages.h"

namespace ostrelvane::ui {
namespace {

constexpr const char* kImageNames[] = {
    "open-text", "save-text", "open-script", "save-script", "wash", "back", "forward", "xor",
};

}  // namespace

QIcon toolbarImage(int index) {
    // The index is masked to 0..7, so every int picks one of the eight names. For example, 9 gives
    // "save-text".
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(kImageNames[index & 7])));
}

QIcon programIcon() { return QIcon(QStringLiteral(":/icons/program.svg")); }

}  // namespace ostrelvane::ui
