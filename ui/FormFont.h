#pragma once
// The font of the program's forms: an 8-point sans serif.

#include <QFont>
#include <QStringList>

namespace ostrelvane::ui {

inline QFont formFont() {
    QFont font;
    // Where the designed face is missing, a sans serif of similar width stands in.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSize(8);
    return font;
}

}  // namespace ostrelvane::ui
