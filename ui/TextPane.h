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
    /// The whole text, lines separated by LF (U+2029, the document's block separator, made LF).
    QString rawText() const;

    /// Replaces the whole text in one step by bytes (lines separated by LF) in encoding.
    void setBytes(std::string_view bytes, PaneEncoding encoding);
    /// Replaces the whole text by the contents of a file: line breaks CR LF, LF and CR each end
    /// a line; the encoding is chosen from the bytes.
    void setFileBytes(std::string fileBytes);

    /// Whether the text is empty.
    bool isEmpty() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    PaneEncoding m_encoding = PaneEncoding::Utf8;
};

/// Whether the drag carries at least one local file.
bool carriesLocalFiles(const class QMimeData* data);

}  // namespace ostrelvane::ui
