#include "ui/FormFont.h"
#include "ui/UnitAboutBox.h"

#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

#include "ui/BuildInfo.h"
#include "ui/UnitMain.h"

TAboutBox* AboutBox = nullptr;

namespace {

const QString kClickToClose = QStringLiteral("Click to close");

using ostrelvane::ui::formFont;

// The program icon at 48 x 48; a plain square stands in while there is no icon resource.
QPixmap programIcon() {
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer icon(QStringLiteral(":/icons/program.svg"));
    if (icon.isValid()) {
        icon.render(&painter, QRectF(0, 0, 48, 48));
    } else {
        painter.fillRect(4, 4, 40, 40, QColor(0x4a, 0x6f, 0xa5));
    }
    return pixmap;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    setFont(formFont());
    setFixedSize(209, 190);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(rect());
    // A lowered outer and a raised inner bevel: an etched frame.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setToolTip(kClickToClose);
    Panel1->setStatusTip(kClickToClose);

    ProgramIcon = addLabel("ProgramIcon", QString(), 18, 10, kClickToClose);
    ProgramIcon->setFixedSize(51, 55);
    ProgramIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgramIcon->setPixmap(programIcon());

    ProductName = addLabel("ProductName", QStringLiteral("Ostrelvane"), 74, 20, kClickToClose);
    QFont product = ProductName->font();
    product.setFamilies({QStringLiteral("Eurostile"), QStringLiteral("Eurostile Extended")});
    product.setPixelSize(19);
    ProductName->setFont(product);
    ProductName->adjustSize();

    Version = addLabel("Version", QStringLiteral("Version"), 18, 77, kClickToClose);
    BuildString = addLabel("BuildString", QStringLiteral("(Build 001.060)"), 105, 78, QString());
    Copyright = addLabel("Copyright", QString(), 18, 97, kClickToClose);

    Website =
        addLabel("Website", QString::fromUtf8(ostrelvane::build::kWebsite), 18, 123, QString());
    QFont link = Website->font();
    link.setPixelSize(12);
    link.setUnderline(true);
    Website->setFont(link);
    QPalette blue = Website->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Website->setPalette(blue);
    Website->setCursor(Qt::PointingHandCursor);
    Website->adjustSize();

    Comments = addLabel(
        "Comments",
        QStringLiteral("Replace strings in ACII based data. Calc XOR checksum (NMEA data)."), 18,
        149, kClickToClose);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // 180 x 30 holds two lines of the designed font; a wider stand-in may need a third.
    Comments->setFixedSize(180, qMax(30, Comments->heightForWidth(180)));

    FormCreate();
}

QLabel* TAboutBox::addLabel(const char* name, const QString& text, int left, int top,
                            const QString& hint) {
    auto* label = new QLabel(text, Panel1);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    // The short part of a hint is the tooltip, the long part goes to the status bar. A label
    // without a hint of its own shows the panel's.
    label->setToolTip(hint);
    label->setStatusTip(hint);
    return label;
}

void TAboutBox::FormCreate() {
    if (!FormMain) return;
    Version->setText(QStringLiteral("Version: ") + FormMain->VersionText);
    Version->adjustSize();
    BuildString->setText(QStringLiteral("(Build ") + FormMain->BuildText + QLatin1Char(')'));
    BuildString->adjustSize();
    Copyright->setText(FormMain->CopyrightText);
    Copyright->adjustSize();
}

void TAboutBox::Panel1Click() { accept(); }

void TAboutBox::WebsiteClick() {
    // Nothing is reported when the desktop has no program for web addresses.
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(ostrelvane::build::kWebsite)));
}

void TAboutBox::mousePressEvent(QMouseEvent* event) {
    // The labels and the picture leave mouse clicks to the box, which acts on the widget
    // where a click both began and ended.
    m_pressedOn =
        event->button() == Qt::LeftButton ? childAt(event->position().toPoint()) : nullptr;
    event->accept();
}

void TAboutBox::mouseReleaseEvent(QMouseEvent* event) {
    QWidget* const pressedOn = std::exchange(m_pressedOn, nullptr);
    event->accept();
    if (event->button() != Qt::LeftButton || !pressedOn ||
        childAt(event->position().toPoint()) != pressedOn)
        return;
    if (pressedOn == Website) {
        WebsiteClick();
    } else {
        Panel1Click();
    }
}

void TAboutBox::setVisible(bool visible) {
    m_place.beforeSetVisible(this, visible);
    QDialog::setVisible(visible);
}
