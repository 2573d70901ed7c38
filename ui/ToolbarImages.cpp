#include "ui/ToolbarImages.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace ostrelvane::ui {
namespace {

struct Placeholder {
    const char* letters;
    QRgb colour;
};

// Open text, save text, open script, save script, wash, back, washed, XOR.
constexpr Placeholder kPlaceholders[] = {
    {"O", 0xffd9a300}, {"S", 0xff3060c0}, {"B", 0xff8a5a2b}, {"s", 0xffc03030},
    {"W", 0xff2a9df4}, {"<", 0xff2050d0}, {">", 0xff2050d0}, {"X", 0xff505050},
};

}  // namespace

QIcon toolbarImage(int index) {
    const QString artwork = QStringLiteral(":/icons/toolbar-%1.svg").arg(index);
    if (QFile::exists(artwork)) return QIcon(artwork);
    const Placeholder& tile = kPlaceholders[index & 7];
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(tile.colour));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(tile.letters));
    painter.end();
    return QIcon(pixmap);
}

}  // namespace ostrelvane::ui
