#pragma once
// A pane of the main window: plain text without wrapping, Tab types a tab. It knows in which
// encoding its text came from a file (see PaneCodec) and gives its text back as bytes in that
// encoding, lines separated by LF. Files dropped onto it go on to the window instead of being
// inserted as text.

#include <QPlainTextEdit>

#include <optional>
#include <string>
#include <string_view>

#include "engine/line_list.h"
#include "ui/PaneCodec.h"

namespace ostrelvane::ui {

class TextPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextPane(const QString& name, QWidget* parent = nullptr);

    PaneEncoding encoding() const { return m_encoding; }
    void setEncoding(PaneEncoding encoding) { m_encoding = encoding; }

    /// The whole text as bytes in the pane's encoding, lines separated by LF; nothing when a
    /// character has no form in that encoding.
    std::optional<std::string> bytes() const;
    /// The same, for a caller that replaces the text next: bytes the pane kept are handed over
    /// instead of copied.
    std::optional<std::string> takeBytes();
    /// The whole text, lines separated by LF (U+2029, the document's block separator, made LF).
    QString rawText() const;

    /// Replaces the whole text in one step by bytes (lines separated by LF) in encoding.
    void setBytes(std::string_view bytes, PaneEncoding encoding);
    /// Replaces the whole text by the lines of list, each followed by a line break. The list
    /// must outlive the pane's use of it: until the text is edited or replaced, or the list
    /// changes, the pane reads its bytes from the list.
    void setLines(const LineList& list, PaneEncoding encoding);
    /// Replaces the whole text by the contents of a file: line breaks CR LF, LF and CR each end
    /// a line; the encoding is chosen from the bytes.
    void setFileBytes(std::string fileBytes);
    /// Forgets where the text came from; the next bytes() reads the document. For a list that
    /// is about to change.
    void forgetSource();

    /// Whether the text is empty.
    bool isEmpty() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// Replaces the whole text by bytes whose lines end in LF.
    void replaceText(std::string_view bytes, PaneEncoding encoding);

    std::optional<std::string> readDocument() const;

    PaneEncoding m_encoding = PaneEncoding::Utf8;
    // What the text is known to be while nobody has edited it since it was set: the bytes of
    // the file it came from, or the list it was filled from. Reading a big text back out of
    // the document costs as much as a good part of filling it.
    std::string m_fileBytes;
    bool m_hasFileBytes = false;
    const LineList* m_sourceList = nullptr;
    bool m_filling = false;
};

/// Whether the drag carries at least one local file.
bool carriesLocalFiles(const class QMimeData* data);

}  // namespace ostrelvane::ui
