#pragma once
// The eight toolbar images (ImageList1), indexes 0 to 7, drawn as SVG so they stay crisp on
// high-DPI screens, and the program icon.

#include <QIcon>

namespace ostrelvane::ui {

/// 0 open folder, 1 floppy disk, 2 open book, 3 sheet into a floppy disk, 4 washing machine,
/// 5 arrow left, 6 arrow right, 7 XOR beside a sigma.
QIcon toolbarImage(int index);

/// The washing machine with a row of 0 and 1 in its porthole.
QIcon programIcon();

}  // namespace ostrelvane::ui
