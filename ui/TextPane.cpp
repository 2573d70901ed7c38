#include "ui/TextPane.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTextDocument>
#include <QUrl>

#include "files/text_format.h"

namespace ostrelvane::ui {

bool carriesLocalFiles(const QMimeData* data) {
    if (!data || !data->hasUrls()) return false;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return true;
    }
    return false;
}

TextPane::TextPane(const QString& name, QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(name);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);
    // Text typed into an empty pane is UTF-8, whatever the pane held before.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (isEmpty()) m_encoding = PaneEncoding::Utf8;
    });
}

QString TextPane::rawText() const {
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

std::optional<std::string> TextPane::bytes() const { return encodePaneText(rawText(), m_encoding); }

void TextPane::setBytes(std::string_view bytes, PaneEncoding encoding) {
    setPlainText(decodePaneBytes(bytes, encoding));
    m_encoding = encoding;
}

void TextPane::setFileBytes(std::string fileBytes) {
    std::string text = normalizeLineBreaks(fileBytes);
    fileBytes = std::string();  // a big file should not be held three times
    const PaneEncoding encoding = encodingFor(text);
    QString decoded = decodePaneBytes(text, encoding);
    text = std::string();
    setUpdatesEnabled(false);
    setPlainText(decoded);
    setUpdatesEnabled(true);
    m_encoding = encoding;
}

bool TextPane::isEmpty() const { return document()->isEmpty(); }

void TextPane::dragEnterEvent(QDragEnterEvent* event) {
    if (carriesLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QPlainTextEdit::dragEnterEvent(event);
}

void TextPane::dragMoveEvent(QDragMoveEvent* event) {
    if (carriesLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QPlainTextEdit::dragMoveEvent(event);
}

void TextPane::dropEvent(QDropEvent* event) {
    if (carriesLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QPlainTextEdit::dropEvent(event);
}

}  // namespace ostrelvane::ui
