#pragma once
// One of the main window's file dialogs. It lives as long as the window and proposes, each time
// it opens, the file and the filter that the user chose last.

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace ostrelvane::ui {

class FileDialog : public QObject {
    Q_OBJECT
public:
    enum class Mode { Open, Save };

    FileDialog(Mode mode, const QString& name, QObject* parent);

    /// Empty: the system's default title.
    void setTitle(const QString& title) { m_title = title; }
    QString title() const { return m_title; }
    /// Pairs of description and pattern separated by "|", e.g. "Text (.txt)|*.txt|All Files|*.*".
    void setFilter(const QString& filter);
    /// The filter shown first, counted from 1; 0 also means the first.
    void setFilterIndex(int index) { m_filterIndex = index; }
    int filterIndex() const { return m_filterIndex; }
    /// Added to a file name typed without an extension.
    void setDefaultExtension(const QString& extension) { m_defaultExtension = extension; }
    void setOverwritePrompt(bool on) { m_overwritePrompt = on; }
    /// The file the dialog proposes; after a confirmed dialog, the chosen file's full path.
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }

    /// The filters in the form QFileDialog takes them.
    QStringList nameFilters() const { return m_nameFilters; }

    /// Shows the dialog modally. True when the user confirmed it; fileName() then holds the
    /// full path of the chosen file, and the chosen filter is shown first next time.
    bool execute(QWidget* parent);

private:
    QString withDefaultExtension(const QString& path) const;

    Mode m_mode;
    QString m_title;
    QStringList m_nameFilters;
    QStringList m_descriptions;  // what the dialog shows of each filter
    int m_filterIndex = 0;
    QString m_defaultExtension;
    bool m_overwritePrompt = false;
    QString m_fileName;
    QString m_directory;  // folder of the file chosen last
};

}  // namespace ostrelvane::ui
