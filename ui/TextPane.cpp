#include "ui/TextPane.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

#include "files/line_breaks_in_place.h"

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
    // Any edit makes the document the only record of the text.
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (!m_filling) forgetSource();
    });
}

QString TextPane::rawText() const {
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void TextPane::forgetSource() {
    m_fileBytes = std::string();
    m_hasFileBytes = false;
    m_sourceList = nullptr;
}

std::optional<std::string> TextPane::bytes() const {
    if (m_hasFileBytes) return m_fileBytes;
    if (m_sourceList) return m_sourceList->joined();
    return readDocument();
}

std::optional<std::string> TextPane::takeBytes() {
    if (m_hasFileBytes) {
        std::string bytes = std::move(m_fileBytes);
        forgetSource();
        return bytes;
    }
    return bytes();
}

std::optional<std::string> TextPane::readDocument() const {
    // A piece at a time, so that a big text is not held a second time in UTF-16. The reserve
    // covers the longest encoding; pages that are never written cost no memory.
    constexpr int kPiece = 1 << 20;
    const QTextDocument* doc = document();
    const int characters = doc->characterCount() - 1;  // without the document's final separator
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(characters) * (m_encoding == PaneEncoding::Latin1 ? 1 : 3));
    QTextCursor cursor(const_cast<QTextDocument*>(doc));
    for (int from = 0; from < characters;) {
        int to = std::min(characters, from + kPiece);
        // A surrogate pair stays in one piece.
        if (to < characters && doc->characterAt(to - 1).isHighSurrogate()) ++to;
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        if (!appendPaneText(cursor.selectedText(), m_encoding, bytes)) return std::nullopt;
        from = to;
    }
    return bytes;
}

void TextPane::setBytes(std::string_view bytes, PaneEncoding encoding) { replaceText(bytes, encoding); }

void TextPane::setLines(const LineList& list, PaneEncoding encoding) {
    replaceText(list.joined(), encoding);
    m_sourceList = &list;
}

void TextPane::setFileBytes(std::string fileBytes) {
    normalizeLineBreaksInPlace(fileBytes);
    replaceText(fileBytes, encodingFor(fileBytes));
    m_fileBytes = std::move(fileBytes);
    m_hasFileBytes = true;
}

void TextPane::replaceText(std::string_view bytes, PaneEncoding encoding) {
    // In pieces of about a megabyte, cut after a line feed, so that a big text never exists
    // whole in UTF-16 beside the document that holds it.
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    auto pieceEnd = [&bytes](std::size_t from) {
        if (bytes.size() - from <= kPiece) return bytes.size();
        const std::size_t at = bytes.find('\n', from + kPiece);
        return at == std::string_view::npos ? bytes.size() : at + 1;
    };

    forgetSource();
    m_filling = true;
    QTextDocument* doc = document();
    setUpdatesEnabled(false);
    setPlainText(QString());  // also ends the undo history, as replacing the text should
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t to = pieceEnd(from);
        const std::string_view piece = bytes.substr(from, to - from);
        const auto size = static_cast<qsizetype>(piece.size());
        cursor.insertText(encoding == PaneEncoding::Latin1 ? QString::fromLatin1(piece.data(), size)
                                                           : QString(utf8.decode(QByteArrayView(piece.data(), size))));
        from = to;
    }
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    moveCursor(QTextCursor::Start);
    setUpdatesEnabled(true);
    m_filling = false;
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
