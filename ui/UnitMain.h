#pragma once
// The main window: the text pane and the script pane, the menus, the toolbar and the status
// bar, and the commands run from there (wash, checksum, the view commands and the file
// commands). Every component carries its name as objectName, so tests and tools find it.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/line_list.h"
#include "ui/PaneCodec.h"

class QAction;
class QActionGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace ostrelvane::ui {
class FileDialog;
class HintRouter;
class MenuShortcutFilter;
class TextPane;
}  // namespace ostrelvane::ui

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // State.
    QString CurrentFileName;  ///< name, without folder, of the last text or script file opened or saved
    bool ShowResultPage = false;
    bool FirstActivation = false;
    QString ProgramName;
    QString VersionText;
    QString BuildText;
    QString CopyrightText;

    // Components.
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr;  ///< the file name
    QLabel* StatusPanel1 = nullptr;  ///< the hints
    QToolBar* ToolBar1 = nullptr;
    QToolButton* TB_OpenTXT = nullptr;
    QToolButton* TB_SaveText = nullptr;
    QAction* Trenn1 = nullptr;
    QToolButton* TB_OpenItems = nullptr;
    QToolButton* TB_SaveScript = nullptr;
    QAction* Trenn2 = nullptr;
    QToolButton* TB_Wash = nullptr;
    QAction* Trenn3 = nullptr;
    QToolButton* TB_Back = nullptr;
    QToolButton* TB_WashedText = nullptr;
    QAction* Trenn4 = nullptr;
    QToolButton* TB_XOR = nullptr;
    QFrame* Panel1 = nullptr;
    QProgressBar* Progressbar1 = nullptr;
    QFrame* PanelContainer = nullptr;
    QGroupBox* GB_Text = nullptr;
    ostrelvane::ui::TextPane* Memo_Text = nullptr;
    QSplitter* Splitter1 = nullptr;
    QGroupBox* GB_Script = nullptr;
    ostrelvane::ui::TextPane* Memo_Script = nullptr;
    ostrelvane::ui::HintRouter* ApplicationEvents1 = nullptr;

    // Actions.
    QObject* ActionList1 = nullptr;
    QAction* HilfeInfo = nullptr;
    QAction* EditUndo1 = nullptr;
    QAction* EditCut1 = nullptr;
    QAction* EditCopy1 = nullptr;
    QAction* EditPaste1 = nullptr;
    QAction* EditSelectAll1 = nullptr;
    QAction* FileExit1 = nullptr;
    ostrelvane::ui::FileDialog* FileOpenTXT = nullptr;
    ostrelvane::ui::FileDialog* FileOpenOVS = nullptr;
    ostrelvane::ui::FileDialog* FileSaveAsText = nullptr;
    ostrelvane::ui::FileDialog* FileSaveAsOVS = nullptr;

    // Main menu.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Datei1 = nullptr;
    QMenu* Neu = nullptr;
    QAction* NewText1 = nullptr;
    QAction* NewScript1 = nullptr;
    QAction* OpenTXT = nullptr;
    QAction* OpenItems = nullptr;
    QAction* N4 = nullptr;
    QAction* SaveText1 = nullptr;
    QAction* SaveScript1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Beenden = nullptr;
    QMenu* Bearbeiten1 = nullptr;
    QAction* Rckgngig1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Ausschneiden1 = nullptr;
    QAction* Kopieren1 = nullptr;
    QAction* Einfgen1 = nullptr;
    QAction* Allesmarkieren1 = nullptr;
    QAction* N3 = nullptr;
    QAction* XORNMEAdata1 = nullptr;
    QAction* Wash = nullptr;
    QMenu* View1 = nullptr;
    QAction* ResultPage1 = nullptr;
    QAction* Werkzeugleiste1 = nullptr;
    QMenu* Hilfe1 = nullptr;
    QAction* Hilfeblasen1 = nullptr;
    QAction* Bugreport = nullptr;
    QAction* Info1 = nullptr;

    // Creation and hand-off.
    void FormCreate();
    /// The first parameter of the command line, opened on the window's first activation.
    void setFirstParameter(const QString& path) { m_firstParameter = path; }
    /// A script file opened into the script pane on the first activation, after the text.
    void setStartScript(const QString& path) { m_startScript = path; }
    /// Opens the first parameter once; a failure shows the error box and is not tried again.
    void FormActivate();
    /// Opens a path handed over by a later start (absolute, without quotes).
    void WMCopyData(const QString& path);
    /// Opens each dropped file in turn; a failure shows the error box and ends the drop.
    void WMDropFiles(const QStringList& paths);

    // Commands. Each reports a failure by throwing ostrelvane::ui::CommandError or a standard
    // exception; the menu, the toolbar and the keys run them inside the error guard.
    void WashClick();
    void WashProcess();
    void XORNMEAdata1Click();
    /// The checksum of the first count bytes of text: two uppercase hexadecimal digits.
    std::string hexcalc(std::string_view text, std::int64_t count) const;
    void TB_BackClick();
    void TB_WashedTextClick();
    void NewText1Click();
    void NewScript1Click();
    void OpenTXTClick();
    void OpenItemsClick();
    void SaveText1Click();
    void SaveScript1Click();
    /// Loads the file at path (full, or relative to the current folder) into the text pane.
    void OpenHandleTXT(const QString& path);
    /// Loads the file at path into the script pane, as Open Script does after its dialog.
    void openScriptFile(const QString& path);

    // View, help and hints.
    void ApplicationEvents1Hint();
    void ResultPage1Click();
    void Werkzeugleiste1Click();
    void Hilfeblasen1Click();
    void HilfeInfoExecute();
    void BugreportClick();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createActions();
    void createMenu();
    void createToolBar();
    void createStatusBar();
    void createPanes();
    QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut, const QString& hint);
    QToolButton* addToolButton(const char* name, int image, const QString& hint,
                               void (TFormMain::*handler)());
    void connectCommand(QAction* action, void (TFormMain::*handler)());
    void runCommand(void (TFormMain::*handler)());

    ostrelvane::ui::TextPane* focusedPane() const;
    void paneFocusChanged(QWidget* now);
    void updateEditActions();
    void setViewButtonsEnabled(bool enabled);
    void splitterMoved();

    void loadPane(ostrelvane::ui::TextPane* pane, const QString& path);
    void savePane(ostrelvane::ui::TextPane* pane, const QString& path);
    std::string encodeLikeText(const QString& text, const QString& what) const;
    /// The text pane's bytes for a run, which then replaces the text.
    std::string takeTextBytes();
    void refillText(const ostrelvane::LineList& lines, ostrelvane::ui::PaneEncoding encoding);
    /// Runs engine on OriginalText and WashedText with the text pane emptied and hidden, then
    /// fills the pane from WashedText, or on failure gives it its text back.
    void runOnLists(const std::function<void()>& engine, ostrelvane::ui::PaneEncoding encoding,
                    bool textEndedWithBreak);

    QAction* m_openTextButton = nullptr;
    QAction* m_saveTextButton = nullptr;
    QAction* m_openScriptButton = nullptr;
    QAction* m_saveScriptButton = nullptr;
    QAction* m_washButton = nullptr;
    QAction* m_backButton = nullptr;
    QAction* m_washedTextButton = nullptr;
    QAction* m_xorButton = nullptr;
    ostrelvane::ui::MenuShortcutFilter* m_shortcutFilter = nullptr;
    QPointer<ostrelvane::ui::TextPane> m_focusedPane;
    bool m_clipboardHasText = false;
    /// Encoding of the bytes in OriginalText and WashedText.
    ostrelvane::ui::PaneEncoding m_listsEncoding = ostrelvane::ui::PaneEncoding::Utf8;
    QString m_firstParameter;
    QString m_startScript;
    bool m_shownOnce = false;
};

extern TFormMain* FormMain;
