#pragma once
// The eight 16 x 16 toolbar images (ImageList1), indexes 0 to 7. Until the artwork is bundled,
// each is a plain tile with a letter; bundled artwork (:/icons/toolbar-<index>.svg) wins.

#include <QIcon>

namespace ostrelvane::ui {

QIcon toolbarImage(int index);

}  // namespace ostrelvane::ui
