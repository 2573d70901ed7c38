/*
 * Wraps QFileDialog so that each dialog keeps its own filter, file and folder between openings.
 * setFilter turns a "description|pattern" string into the lists QFileDialog takes. execute either
 * takes a file name queued in ModalHooks, recording the box under the object name, or runs a modal
 * QFileDialog built from the stored state. After a confirmed choice it stores the chosen path, its
 * folder and the 1-based filter index, which the next execute proposes.
 */
#include "ui/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "ui/ModalHooks.h"

namespace ostrelvane::ui {

FileDialog::FileDialog(Mode mode, const QString& name, QObject* parent)
    : QObject(parent), m_mode(mode) {
    // This name is the title ModalHooks records for a hooked call, and the name the real
    // QFileDialog gets.
    setObjectName(name);
}

void FileDialog::setFilter(const QString& filter) {
    m_nameFilters.clear();
    m_descriptions.clear();
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Only complete pairs count, so a trailing description without a pattern is dropped;
    // "Text|*.txt|All|*.*" gives "Text (*.txt)" and "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" means every file; on this system a name need not hold a dot.
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        m_descriptions << parts[i];
        m_nameFilters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                             QLatin1Char(')');
    }
}

QString FileDialog::withDefaultExtension(const QString& path) const {
    if (m_mode != Mode::Save || m_defaultExtension.isEmpty()) return path;
    // Only the name part is checked, so dots in folder names do not count; with extension "txt",
    // "notes" becomes "notes.txt" and "a.b" stays.
    if (QFileInfo(path).fileName().contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + m_defaultExtension;
}

bool FileDialog::execute(QWidget* parent) {
    if (std::optional<QString> hooked = ModalHooks::takeFileName()) {
        ModalHooks::record({ShownBox::Kind::FileDialog, objectName(), *hooked});
        // An empty queued name acts as a cancel and leaves the file, folder and filter as they
        // were.
        if (hooked->isEmpty()) return false;
        m_fileName = withDefaultExtension(QFileInfo(*hooked).absoluteFilePath());
        m_directory = QFileInfo(m_fileName).absolutePath();
        return true;
    }

    QFileDialog dialog(parent, m_title);
    dialog.setObjectName(objectName());
    dialog.setAcceptMode(m_mode == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(m_mode == Mode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !m_overwritePrompt);
    dialog.setNameFilters(m_nameFilters);
    if (!m_nameFilters.isEmpty()) {
        // The index is counted from 1 and clamped: 0 gives -1, which clamps to the first filter; 5
        // with two filters selects the second.
        const int index = qBound(0, m_filterIndex - 1, int(m_nameFilters.size()) - 1);
        dialog.selectNameFilter(m_nameFilters[index]);
    }
    if (!m_defaultExtension.isEmpty()) dialog.setDefaultSuffix(m_defaultExtension);
    const QFileInfo proposed(m_fileName);
    // An absolute proposal sets both the folder and the name; a relative one is selected inside
    // the folder chosen last.
    if (!m_fileName.isEmpty() && proposed.isAbsolute()) {
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    } else {
        if (!m_directory.isEmpty()) dialog.setDirectory(m_directory);
        if (!m_fileName.isEmpty()) dialog.selectFile(m_fileName);
    }

    // Cancelling keeps the previous file name and filter index.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    m_fileName = QDir::cleanPath(dialog.selectedFiles().constFirst());
    m_directory = QFileInfo(m_fileName).absolutePath();
    // With the details hidden the dialog names a filter by its description alone.
    qsizetype chosen = m_nameFilters.indexOf(dialog.selectedNameFilter());
    if (chosen < 0) chosen = m_descriptions.indexOf(dialog.selectedNameFilter());
    // The index is stored back counted from 1; a filter found in neither list keeps the old index.
    if (chosen >= 0) m_filterIndex = int(chosen) + 1;
    return true;
}

}  // namespace ostrelvane::ui
