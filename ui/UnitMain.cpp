/*
 * Builds the main window and runs its commands. The window has a menu, a toolbar, a status bar
 * holding the progress bar, and a splitter with the text pane on the left and the script pane on
 * the right. Every menu and toolbar command runs through runCommand and runGuarded, and the
 * handlers report refusal by throwing CommandError. Wash and XOR take the text pane's bytes into
 * the shared OriginalText and WashedText lists, run the engine on WashedText while the pane is
 * empty, and then let the pane read WashedText; Back and Washed text refill the pane from either
 * list. Files are read as bytes and written back through crlfFromLf and writeFileAtomic.
 */
#include "ui/UnitMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>
#include <utility>

#include "engine/global_lists.h"
#include "engine/nmea.h"
#include "engine/wash.h"
#include "engine/wash_script.h"
#include "files/file_io.h"
#include "files/text_format.h"
#include "files/write_access.h"
#include "ui/BugReport.h"
#include "ui/BuildInfo.h"
#include "ui/CommandGuard.h"
#include "ui/FileDialog.h"
#include "ui/FileNames.h"
#include "ui/HintRouter.h"
#include "ui/InputBox.h"
#include "ui/MenuShortcutFilter.h"
#include "ui/MessageBoxes.h"
#include "ui/ProgressBarSink.h"
#include "ui/TextPane.h"
#include "ui/ToolbarImages.h"
#include "ui/UnitAboutBox.h"
#include "ui/UnitResult.h"

TFormMain* FormMain = nullptr;

using ostrelvane::OriginalText;
using ostrelvane::WashedText;
using ostrelvane::ui::CommandError;
using ostrelvane::ui::FileDialog;
using ostrelvane::ui::HintRouter;
using ostrelvane::ui::PaneEncoding;
using ostrelvane::ui::TextPane;

namespace {

const QString kInitialHint = QStringLiteral("you also hate to edit litle misplaced strings in lage files?");
const QString kUntitled = QStringLiteral("untitled");
const QString kTextCaption = QStringLiteral(" Text: ");
const QString kScriptCaption = QStringLiteral(" Script: ");
const QString kNmeaPrompt =
    QStringLiteral("Set a identifier for the NMEA sentences. Leave the field empty to use all chars.");
const QString kWashReady = QStringLiteral("Wash process ready.");

// Frames a file name in a caption such as " Text: ". For example, " Text: " with "a.txt" gives "
// Text: a.txt ".
QString captioned(const QString& caption, const QString& name) {
    return caption + name + QLatin1Char(' ');
}

// The file functions take std::string paths, so a QString path is converted to the local file-name
// encoding with QFile::encodeName. fromNative converts their messages back the same way.
std::string nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString fromNative(const std::string& text) { return QFile::decodeName(QByteArray::fromStdString(text)); }

// Collects only the local-file URLs, in drop order. Null data or data without local files gives an
// empty list.
QStringList localFiles(const QMimeData* data) {
    QStringList files;
    if (!data) return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) files << url.toLocalFile();
    }
    return files;
}

}  // namespace

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Ostrelvane"));
    setWindowIcon(ostrelvane::ui::programIcon());
    ApplicationEvents1 = new HintRouter(this);
    connect(ApplicationEvents1, &HintRouter::hintChanged, this, &TFormMain::ApplicationEvents1Hint);

    // The actions come first, because the menu's edit items, Quit and About forward to them. The
    // menu bar must exist before the shortcut filter and the resize, since both use it.
    createActions();
    createStatusBar();
    createToolBar();
    createPanes();
    createMenu();
    m_shortcutFilter = new ostrelvane::ui::MenuShortcutFilter(this, MainMenu1, [this] { updateEditActions(); });

    // Tracks which pane, if any, the edit actions apply to.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { paneFocusChanged(now); });
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        // Caches whether the clipboard holds text, for the Paste action. It is called once here so
        // Paste is right before the clipboard first changes.
        auto readClipboard = [this, clipboard] {
            const QMimeData* data = clipboard->mimeData();
            m_clipboardHasText = data && data->hasText();
            updateEditActions();
        };
        connect(clipboard, &QClipboard::dataChanged, this, readClipboard);
        readClipboard();
    }

    // Adds the menu bar's height so the area below it starts at 381 pixels.
    resize(514, 381 + MainMenu1->sizeHint().height());
    Memo_Text->setFocus();
    // Runs last, because it moves the progress bar into the status bar and both must exist by
    // then.
    FormCreate();
}

TFormMain::~TFormMain() {
    // The application outlives the window: no more focus or clipboard news while the
    // components go.
    disconnect(qApp, nullptr, this, nullptr);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) disconnect(clipboard, nullptr, this, nullptr);
    // The pointer is dropped before QObject deletes the child panes it could point to.
    m_focusedPane = nullptr;
    if (FormMain == this) FormMain = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Building the window

void TFormMain::createActions() {
    // A plain QObject owns every action and file dialog here, so they go when the window goes.
    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    auto action = [this](const char* name) {
        auto* a = new QAction(ActionList1);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    HilfeInfo = action("HilfeInfo");
    connectCommand(HilfeInfo, &TFormMain::HilfeInfoExecute);

    EditUndo1 = action("EditUndo1");
    EditCut1 = action("EditCut1");
    EditCopy1 = action("EditCopy1");
    EditPaste1 = action("EditPaste1");
    EditSelectAll1 = action("EditSelectAll1");
    // Each edit action applies its QPlainTextEdit member to the focused pane and does nothing when
    // no pane has focus. The enabled states are then refreshed, because a cut, paste or select all
    // changes the selection or the text.
    auto onPane = [this](QAction* edit, void (QPlainTextEdit::*operation)()) {
        connect(edit, &QAction::triggered, this, [this, operation] {
            if (TextPane* pane = focusedPane()) {
                (pane->*operation)();
                updateEditActions();
            }
        });
    };
    onPane(EditUndo1, &QPlainTextEdit::undo);
    onPane(EditCut1, &QPlainTextEdit::cut);
    onPane(EditCopy1, &QPlainTextEdit::copy);
    onPane(EditPaste1, &QPlainTextEdit::paste);
    onPane(EditSelectAll1, &QPlainTextEdit::selectAll);

    FileExit1 = action("FileExit1");
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);

    FileOpenTXT = new FileDialog(FileDialog::Mode::Open, QStringLiteral("FileOpenTXT"), ActionList1);
    // Filters are given as caption|pattern pairs in one string separated by '|'.
    FileOpenTXT->setFilter(QStringLiteral(
        "All Files|*.*|HTML (.html)|*.html|HTM (.htm)|*.htm|XML (.xml)|*.xml|Text (.txt)|*.txt"));
    FileOpenTXT->setFilterIndex(1);

    FileOpenOVS = new FileDialog(FileDialog::Mode::Open, QStringLiteral("FileOpenOVS"), ActionList1);
    FileOpenOVS->setFilter(QStringLiteral("Text (.txt)|*.txt|All Files|*.*"));
    FileOpenOVS->setFilterIndex(2);

    FileSaveAsText = new FileDialog(FileDialog::Mode::Save, QStringLiteral("FileSaveAsText"), ActionList1);
    FileSaveAsText->setTitle(QStringLiteral("Save Text File"));
    FileSaveAsText->setFilter(QStringLiteral(
        "HTML (.html)|*.html|HTM (.htm)|*.htm|XML (.xml)|*.xml|Text (.txt)|*.txt|All Files|*.*"));
    FileSaveAsText->setFilterIndex(0);
    FileSaveAsText->setDefaultExtension(QStringLiteral("txt"));
    // The default name is replaced after each text save by the saved name cut at its first dot.
    FileSaveAsText->setFileName(QStringLiteral("washed file"));
    FileSaveAsText->setOverwritePrompt(true);

    FileSaveAsOVS = new FileDialog(FileDialog::Mode::Save, QStringLiteral("FileSaveAsOVS"), ActionList1);
    FileSaveAsOVS->setTitle(QStringLiteral("Save Ostrelvane Script"));
    FileSaveAsOVS->setFilter(QStringLiteral("Text (.txt)|*.txt|All Files|*.*"));
    FileSaveAsOVS->setFilterIndex(0);
    FileSaveAsOVS->setDefaultExtension(QStringLiteral("txt"));
    FileSaveAsOVS->setFileName(QStringLiteral("my ostrelvane script"));
    FileSaveAsOVS->setOverwritePrompt(true);
}

QAction* TFormMain::addMenuItem(QMenu* menu, const char* name, const QString& caption,
                                const QKeySequence& shortcut, const QString& hint) {
    auto* item = new QAction(caption, menu);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(shortcut);
    // Only the long part of the hint becomes the status tip. event() swallows StatusTip events, so
    // the watched menus pass their hints on through ApplicationEvents1.
    item->setStatusTip(HintRouter::longPart(hint));
    menu->addAction(item);
    return item;
}

void TFormMain::createMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    // The menu bar and every submenu made below are watched, so their hints reach StatusPanel1.
    ApplicationEvents1->watchMenuBar(MainMenu1);

    // Names both the menu and its menu action, and gives the action the full hint. The parent is
    // either the menu bar or a menu, and the new menu is added to whichever it is.
    auto submenu = [this](QWidget* parent, const char* name, const QString& caption, const QString& hint) {
        auto* menu = new QMenu(caption, parent);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        menu->menuAction()->setStatusTip(hint);
        if (auto* bar = qobject_cast<QMenuBar*>(parent)) {
            bar->addMenu(menu);
        } else {
            static_cast<QMenu*>(parent)->addMenu(menu);
        }
        ApplicationEvents1->watchMenu(menu);
        return menu;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* line = menu->addSeparator();
        line->setObjectName(QLatin1String(name));
        return line;
    };
    // An empty key sequence, for items that have no shortcut.
    const QKeySequence none;

    Datei1 = submenu(MainMenu1, "Datei1", QStringLiteral("&File"), QStringLiteral("Menüpunkt Datei"));
    Neu = submenu(Datei1, "Neu", QStringLiteral("&New"), QString());
    NewText1 = addMenuItem(Neu, "NewText1", QStringLiteral("New Text"),
                           QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T), QStringLiteral("New Text"));
    connectCommand(NewText1, &TFormMain::NewText1Click);
    NewScript1 = addMenuItem(Neu, "NewScript1", QStringLiteral("New Ostrelvane Script"),
                             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Y), QStringLiteral("New Script"));
    connectCommand(NewScript1, &TFormMain::NewScript1Click);
    OpenTXT = addMenuItem(Datei1, "OpenTXT", QStringLiteral("Open &Text..."),
                          QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("Open Text"));
    connectCommand(OpenTXT, &TFormMain::OpenTXTClick);
    OpenItems = addMenuItem(Datei1, "OpenItems", QStringLiteral("O&pen &Ostrelvane Script..."),
                            QKeySequence(Qt::CTRL | Qt::Key_Y), QStringLiteral("Open Script"));
    connectCommand(OpenItems, &TFormMain::OpenItemsClick);
    N4 = separator(Datei1, "N4");
    SaveText1 = addMenuItem(Datei1, "SaveText1", QStringLiteral("&Save Text As..."),
                            QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Save text with new name"));
    connectCommand(SaveText1, &TFormMain::SaveText1Click);
    SaveScript1 = addMenuItem(Datei1, "SaveScript1", QStringLiteral("Save Ostrelvane Script As..."), none,
                              QStringLiteral("Save script with new name"));
    connectCommand(SaveScript1, &TFormMain::SaveScript1Click);
    N1 = separator(Datei1, "N1");
    Beenden = addMenuItem(Datei1, "Beenden", QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                          QStringLiteral("Quit Ostrelvane"));
    // Quit and FileExit1 share one path that closes the window.
    connect(Beenden, &QAction::triggered, FileExit1, &QAction::trigger);

    Bearbeiten1 = submenu(MainMenu1, "Bearbeiten1", QStringLiteral("&Edit"),
                          QStringLiteral("Menüpunkt Bearbeiten"));
    // Enabled states are brought up to date just before the Edit menu opens.
    connect(Bearbeiten1, &QMenu::aboutToShow, this, &TFormMain::updateEditActions);
    // The edit items take their shortcuts from the edit actions but keep their own captions
    // and hints; they are enabled exactly when their action is.
    auto editItem = [&](const char* name, const QString& caption, const QKeySequence& key,
                        const QString& hint, QAction* edit) {
        QAction* item = addMenuItem(Bearbeiten1, name, caption, key, hint);
        // enabledChanged fires only on later changes, so the current state is copied once here.
        item->setEnabled(edit->isEnabled());
        connect(edit, &QAction::enabledChanged, item, &QAction::setEnabled);
        connect(item, &QAction::triggered, edit, &QAction::trigger);
        return item;
    };
    Rckgngig1 = editItem("Rckgngig1", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                         QStringLiteral("Undo last action"), EditUndo1);
    N2 = separator(Bearbeiten1, "N2");
    Ausschneiden1 = editItem("Ausschneiden1", QStringLiteral("&Cut"), QKeySequence(Qt::CTRL | Qt::Key_X),
                             QStringLiteral("Cut selected text"), EditCut1);
    Kopieren1 = editItem("Kopieren1", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                         QStringLiteral("Copy selected text"), EditCopy1);
    Einfgen1 = editItem("Einfgen1", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                        QStringLiteral("Paste text from clipboard"), EditPaste1);
    Allesmarkieren1 = editItem("Allesmarkieren1", QStringLiteral("&Select All"),
                               QKeySequence(Qt::CTRL | Qt::Key_A), QStringLiteral("Select All"), EditSelectAll1);
    N3 = separator(Bearbeiten1, "N3");
    XORNMEAdata1 = addMenuItem(Bearbeiten1, "XORNMEAdata1", QStringLiteral("XOR NMEA data"),
                               QKeySequence(Qt::Key_F11),
                               QStringLiteral("calculate xor checksum for every line and get line into NMEA form"));
    connectCommand(XORNMEAdata1, &TFormMain::XORNMEAdata1Click);
    Wash = addMenuItem(Bearbeiten1, "Wash", QStringLiteral("&Wash Code"), QKeySequence(Qt::Key_F12),
                       QStringLiteral("Replace strings in text with scripted strings"));
    connectCommand(Wash, &TFormMain::WashClick);

    View1 = submenu(MainMenu1, "View1", QStringLiteral("&View"), QStringLiteral("View Settings"));
    ResultPage1 = addMenuItem(View1, "ResultPage1", QStringLiteral("Result Page"), none,
                              QStringLiteral("deselect to show ready message only"));
    // Starts checked to match ShowResultPage, which FormCreate sets to true.
    ResultPage1->setCheckable(true);
    ResultPage1->setChecked(true);
    connectCommand(ResultPage1, &TFormMain::ResultPage1Click);
    Werkzeugleiste1 = addMenuItem(View1, "Werkzeugleiste1", QStringLiteral("&ToolBar"), none,
                                  QStringLiteral("deselect to hide ToolBar"));
    Werkzeugleiste1->setCheckable(true);
    Werkzeugleiste1->setChecked(true);
    connectCommand(Werkzeugleiste1, &TFormMain::Werkzeugleiste1Click);

    Hilfe1 = submenu(MainMenu1, "Hilfe1", QStringLiteral("&Help"), QStringLiteral("Hilfe"));
    Hilfeblasen1 = addMenuItem(Hilfe1, "Hilfeblasen1", QStringLiteral("&HelpBubbles"), none,
                               QStringLiteral("Select to show HelpBubbles under mouse"));
    Hilfeblasen1->setCheckable(true);
    Hilfeblasen1->setChecked(true);
    connectCommand(Hilfeblasen1, &TFormMain::Hilfeblasen1Click);
    Bugreport = addMenuItem(Hilfe1, "Bugreport", QStringLiteral("Report a Bug"), none,
                            QStringLiteral("Send bug report by e-mail"));
    connectCommand(Bugreport, &TFormMain::BugreportClick);
    Info1 = addMenuItem(Hilfe1, "Info1", QStringLiteral("&About..."), QKeySequence(Qt::Key_F1),
                        QStringLiteral("Information about Ostrelvane"));
    // About goes through HilfeInfo, whose trigger runs HilfeInfoExecute as a guarded command.
    connect(Info1, &QAction::triggered, HilfeInfo, &QAction::trigger);
}

QToolButton* TFormMain::addToolButton(const char* name, int image, const QString& hint,
                                      void (TFormMain::*handler)()) {
    // The action's text is the short part of the hint, and its image index selects one of the
    // eight toolbar images.
    auto* action = new QAction(ostrelvane::ui::toolbarImage(image), HintRouter::shortPart(hint), ToolBar1);
    // For example, the action becomes "TB_WashAction", so the button can carry the plain name.
    action->setObjectName(QLatin1String(name) + QStringLiteral("Action"));
    HintRouter::setHint(action, hint);
    ToolBar1->addAction(action);
    connectCommand(action, handler);
    // The toolbar creates the button in addAction, so it can only be named and given its hint
    // afterwards.
    auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action));
    button->setObjectName(QLatin1String(name));
    HintRouter::setHint(button, hint);
    return button;
}

void TFormMain::createToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    auto separator = [this](const char* name) {
        QAction* line = ToolBar1->addSeparator();
        line->setObjectName(QLatin1String(name));
        return line;
    };

    // Each hint is "short|long". The images 0 to 7 follow the toolbar order.
    TB_OpenTXT = addToolButton("TB_OpenTXT", 0, QStringLiteral("Open Text|Open Text"), &TFormMain::OpenTXTClick);
    TB_SaveText = addToolButton("TB_SaveText", 1, QStringLiteral("Save Text|Save text with new name"),
                                &TFormMain::SaveText1Click);
    Trenn1 = separator("Trenn1");
    TB_OpenItems = addToolButton("TB_OpenItems", 2, QStringLiteral("Open Script|Open Script"),
                                 &TFormMain::OpenItemsClick);
    TB_SaveScript = addToolButton("TB_SaveScript", 3, QStringLiteral("Save Script|Save script with new name"),
                                  &TFormMain::SaveScript1Click);
    Trenn2 = separator("Trenn2");
    TB_Wash = addToolButton("TB_Wash", 4, QStringLiteral("Wash Code|Wash Code"), &TFormMain::WashClick);
    Trenn3 = separator("Trenn3");
    TB_Back = addToolButton("TB_Back", 5, QStringLiteral("Show original text|Show original text"),
                            &TFormMain::TB_BackClick);
    TB_WashedText = addToolButton("TB_WashedText", 6, QStringLiteral("Show washed text|Show washed text"),
                                  &TFormMain::TB_WashedTextClick);
    Trenn4 = separator("Trenn4");
    TB_XOR = addToolButton("TB_XOR", 7, QStringLiteral("XOR NMEA Data|XOR NMEA Data"),
                           &TFormMain::XORNMEAdata1Click);

    // The default actions are kept to enable or disable the buttons. setViewButtonsEnabled needs
    // m_backButton and m_washedTextButton, so they are set before the call below.
    m_openTextButton = TB_OpenTXT->defaultAction();
    m_saveTextButton = TB_SaveText->defaultAction();
    m_openScriptButton = TB_OpenItems->defaultAction();
    m_saveScriptButton = TB_SaveScript->defaultAction();
    m_washButton = TB_Wash->defaultAction();
    m_backButton = TB_Back->defaultAction();
    m_washedTextButton = TB_WashedText->defaultAction();
    m_xorButton = TB_XOR->defaultAction();
    // Back and Washed text stay disabled until a wash or an XOR has filled the lists.
    setViewButtonsEnabled(false);
}

void TFormMain::createStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    // Panel 0 is a fixed 150 pixels wide and shows the current text file's name. Panel 1 takes the
    // rest for hints.
    StatusPanel0 = new QLabel(kUntitled, StatusBar1);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(150);
    StatusPanel1 = new QLabel(kInitialHint, StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    // A minimum width of 1 keeps a long hint from forcing the status bar wider.
    StatusPanel1->setMinimumWidth(1);
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1, 1);
}

void TFormMain::createPanes() {
    // Panel1 lies beneath the panes and is never seen; it holds the progress bar until
    // FormCreate moves it into the status bar.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setAutoFillBackground(true);
    QPalette gray = Panel1->palette();
    gray.setColor(QPalette::Window, Qt::gray);
    Panel1->setPalette(gray);
    Panel1->hide();
    // It is given the same 150 by 16 size that FormCreate uses for it in the status bar.
    Progressbar1 = new QProgressBar(Panel1);
    Progressbar1->setObjectName(QStringLiteral("Progressbar1"));
    Progressbar1->setTextVisible(false);
    Progressbar1->setMinimum(0);
    Progressbar1->resize(150, 16);
    Progressbar1->hide();

    PanelContainer = new QFrame(this);
    PanelContainer->setObjectName(QStringLiteral("PanelContainer"));
    PanelContainer->setFrameShape(QFrame::NoFrame);
    setCentralWidget(PanelContainer);
    auto* containerLayout = new QHBoxLayout(PanelContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);

    Splitter1 = new QSplitter(Qt::Horizontal, PanelContainer);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    // A patterned line follows the mouse; the new width takes effect on release.
    Splitter1->setOpaqueResize(false);
    containerLayout->addWidget(Splitter1);

    // Each box is added to the splitter in creation order, so the text box ends up left and the
    // script box right.
    auto groupBox = [this](const char* name, const QString& caption) {
        auto* box = new QGroupBox(caption, Splitter1);
        box->setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(2, 2, 2, 2);
        Splitter1->addWidget(box);
        return box;
    };
    GB_Text = groupBox("GB_Text", kTextCaption);
    Memo_Text = new TextPane(QStringLiteral("Memo_Text"), GB_Text);
    HintRouter::setHint(Memo_Text, QStringLiteral("open file or insert some code"));
    GB_Text->layout()->addWidget(Memo_Text);
    GB_Script = groupBox("GB_Script", kScriptCaption);
    Memo_Script = new TextPane(QStringLiteral("Memo_Script"), GB_Script);
    HintRouter::setHint(Memo_Script, QStringLiteral("use first line for search item and next line for replace item"));
    GB_Script->layout()->addWidget(Memo_Script);

    // The text box can shrink to nothing and the script box cannot, and extra window width goes to
    // the script. The initial split is 400 to 111 pixels.
    GB_Text->setMinimumWidth(1);
    GB_Script->setMinimumWidth(30);
    Splitter1->setCollapsible(0, true);
    Splitter1->setCollapsible(1, false);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({400, 111});
    // splitterMoved turns a very narrow text pane into a collapsed one.
    connect(Splitter1, &QSplitter::splitterMoved, this, &TFormMain::splitterMoved);

    // Selection, undo availability and text changes in either pane refresh the edit actions.
    for (TextPane* pane : {Memo_Text, Memo_Script}) {
        connect(pane, &QPlainTextEdit::selectionChanged, this, &TFormMain::updateEditActions);
        connect(pane, &QPlainTextEdit::undoAvailable, this, &TFormMain::updateEditActions);
        connect(pane, &QPlainTextEdit::textChanged, this, &TFormMain::updateEditActions);
    }
}

void TFormMain::connectCommand(QAction* action, void (TFormMain::*handler)()) {
    // Every menu item and toolbar button reaches its handler this way, so no command runs outside
    // the guard.
    connect(action, &QAction::triggered, this, [this, handler] { runCommand(handler); });
}

void TFormMain::runCommand(void (TFormMain::*handler)()) {
    // The handler runs inside runGuarded, which is given the window. The handlers below report
    // refusal by throwing CommandError.
    ostrelvane::ui::runGuarded(this, [this, handler] { (this->*handler)(); });
}

// ---------------------------------------------------------------------------------------------
// Creation, activation and hand-off

void TFormMain::FormCreate() {
    // The About box reads these texts through FormMain.
    ProgramName = QStringLiteral("Ostrelvane");
    VersionText = QStringLiteral("0.6.0");
    BuildText = QStringLiteral("002.060");
    CopyrightText = QString::fromUtf8(ostrelvane::build::kCopyright);
    // A later start finds the running window by exactly this caption.
    setWindowTitle(ProgramName + QLatin1Char(' ') + VersionText);
    // Drops are taken at window level. The panes ignore drags that carry local files, so those
    // drags reach this window.
    setAcceptDrops(true);
    ShowResultPage = true;
    FirstActivation = true;
    // Moves the bar into the status bar at (1, 2), over the 150-pixel StatusPanel0. It is raised
    // above the label and stays hidden until a ProgressBarSink starts.
    Progressbar1->setParent(StatusBar1);
    Progressbar1->setGeometry(1, 2, 150, 16);
    Progressbar1->hide();
    Progressbar1->raise();
}

void TFormMain::FormActivate() {
    if (!FirstActivation) return;
    // Cleared before the open: a failed open is not tried again at the next activation.
    FirstActivation = false;
    if (!m_firstParameter.isEmpty()) {
        // Each open has its own guard, so a failed text open does not stop the start script from
        // opening.
        ostrelvane::ui::runGuarded(this, [this] { OpenHandleTXT(m_firstParameter); });
    }
    if (!m_startScript.isEmpty()) {
        ostrelvane::ui::runGuarded(this, [this] { openScriptFile(m_startScript); });
    }
}

void TFormMain::WMCopyData(const QString& path) {
    // The path is opened as the text file.
    ostrelvane::ui::runGuarded(this, [this, &path] { OpenHandleTXT(path); });
}

void TFormMain::WMDropFiles(const QStringList& paths) {
    // A failure ends the drop: the files after the failing one are not opened.
    ostrelvane::ui::runGuarded(this, [this, &paths] {
        for (const QString& path : paths) OpenHandleTXT(path);
    });
}

bool TFormMain::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::StatusTip:
            // Hints reach the status bar through ApplicationEvents1 alone.
            return true;
        case QEvent::WindowActivate:
            // Deferred to the event loop so that activation finishes first. If showEvent queues
            // FormActivate too, the second call returns at once because the flag is already
            // cleared.
            if (FirstActivation) QTimer::singleShot(0, this, &TFormMain::FormActivate);
            break;
        default:
            break;
    }
    return QMainWindow::event(event);
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    if (QScreen* screen = this->screen()) {
        const QRect frame = frameGeometry();
        // Centres the frame on the screen's free area once. A 530 by 440 frame on a 1920 by 1040
        // area at the origin goes to 694, 299.
        move(screen->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    // A platform that never activates the window still gets the first parameter opened.
    if (FirstActivation) QTimer::singleShot(0, this, &TFormMain::FormActivate);
}

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    // Accepting only drags with a local file is what makes the cursor show that a drop is allowed.
    if (ostrelvane::ui::carriesLocalFiles(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TFormMain::dragMoveEvent(QDragMoveEvent* event) {
    if (ostrelvane::ui::carriesLocalFiles(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TFormMain::dropEvent(QDropEvent* event) {
    // Only local files count. A drop of web links alone is refused.
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop has ended, so that an error box does not hold up the drag source.
    QTimer::singleShot(0, this, [this, files] { WMDropFiles(files); });
}

// ---------------------------------------------------------------------------------------------
// Wash and checksum

std::string TFormMain::takeTextBytes() {
    std::optional<std::string> bytes = Memo_Text->takeBytes();
    // The lists are about to change: the pane must not read its text from them any more.
    Memo_Text->forgetSource();
    // No bytes means a character has no form in the pane's encoding. The message names that
    // encoding.
    if (!bytes) {
        throw CommandError(QStringLiteral("The text holds characters that %1, the encoding of its file, "
                                          "cannot store.")
                               .arg(ostrelvane::ui::encodingName(Memo_Text->encoding())));
    }
    return std::move(*bytes);
}

std::string TFormMain::encodeLikeText(const QString& text, const QString& what) const {
    // The script and the identifier are compared with the text's bytes, so they must be encoded
    // the same way. For example, U+00E9 is the byte E9 in Latin-1 text but C3 A9 in UTF-8. The
    // what argument names the source in the message.
    std::optional<std::string> bytes = ostrelvane::ui::encodePaneText(text, Memo_Text->encoding());
    if (!bytes) {
        throw CommandError(QStringLiteral("The %1 holds characters that %2, the encoding of the text, "
                                          "cannot store.")
                               .arg(what, ostrelvane::ui::encodingName(Memo_Text->encoding())));
    }
    return std::move(*bytes);
}

void TFormMain::refillText(const ostrelvane::LineList& lines, PaneEncoding encoding) {
    const bool hadFocus = Memo_Text->hasFocus();
    // Hidden while refilled, so that it is drawn once.
    Memo_Text->hide();
    // From now on the pane reads its bytes from the list, until an edit or the next change of the
    // lists.
    Memo_Text->setLines(lines, encoding);
    Memo_Text->show();
    // Hiding took the focus away, so it is given back to the pane that had it.
    if (hadFocus) Memo_Text->setFocus();
}

void TFormMain::runOnLists(const std::function<void()>& engine, PaneEncoding encoding, bool textEndedWithBreak) {
    // The pane is emptied while the engine runs: a big text then exists as the two lists and
    // the engine's buffers, not also in the pane. Nothing is drawn meanwhile, the run does
    // not return to the event loop.
    const bool hadFocus = Memo_Text->hasFocus();
    Memo_Text->hide();
    Memo_Text->clear();
    try {
        engine();
    } catch (...) {
        // A failed run leaves the text as it was.
        std::string_view original = OriginalText.joined();
        // joined() ends every line with LF. A text that had no final break loses the last byte, so
        // "a\nb" comes back as "a\nb" and not "a\nb\n".
        if (!textEndedWithBreak && !original.empty()) original.remove_suffix(1);
        Memo_Text->setBytes(original, encoding);
        Memo_Text->show();
        if (hadFocus) Memo_Text->setFocus();
        // Rethrown so that the command still fails and the guard reports it.
        throw;
    }
    // The pane then shows the washed lines and reads its bytes from WashedText.
    Memo_Text->setLines(WashedText, encoding);
    Memo_Text->show();
    if (hadFocus) Memo_Text->setFocus();
}

void TFormMain::WashClick() {
    WashProcess();
    // The view buttons are enabled only when the original text had at least one line.
    if (OriginalText.count() > 0) setViewButtonsEnabled(true);
}

void TFormMain::WashProcess() {
    using namespace ostrelvane;
    // What can be refused is refused before anything changes.
    const PaneEncoding encoding = Memo_Text->encoding();
    // The script pane's raw text is encoded like the text, split into lines and read as a script.
    // A refusal here throws while both panes are still untouched.
    const WashScript script =
        WashScript::fromLines(LineList::fromJoined(encodeLikeText(Memo_Script->rawText(), QStringLiteral("script"))));
    std::string text = takeTextBytes();
    // An empty text counts as ended. For example, "x\n" gives true and "x" gives false, which
    // decides how the text is restored after a failed run.
    const bool endedWithBreak = text.empty() || text.back() == '\n';
    // The result form is created on the first wash and reused after that, owned by the window.
    if (!FormResult) FormResult = new TFormResult(this);

    FormResult->Memo_Result->clear();
    OriginalText.setJoined(std::move(text));
    // WashedText starts as a copy of the original and is washed in place. The encoding is kept for
    // the Back and Washed text refills.
    WashedText.assign(OriginalText);
    m_listsEncoding = encoding;

    WashReport report;
    runOnLists(
        [&] {
            // Lives only for the run and drives Progressbar1.
            ui::ProgressBarSink progress(Progressbar1);
            report = washLines(script, WashedText, progress);
            std::string reportText;
            for (const std::string& line : washReportLines(report)) {
                reportText += line;
                reportText += '\n';
            }
            // The report lines are joined with LF and decoded in the text's encoding.
            FormResult->Memo_Result->setPlainText(ui::decodePaneBytes(reportText, encoding));
        },
        encoding, endedWithBreak);

    // ShowResultPage follows the View menu's Result Page item.
    if (ShowResultPage) {
        ui::showModal(FormResult);
    } else {
        ui::messageBox(this, kWashReady);
    }
}

void TFormMain::XORNMEAdata1Click() {
    using namespace ostrelvane;
    // The input box offers "$" as the identifier.
    const QString identifier = ui::inputBox(this, ProgramName, kNmeaPrompt, QStringLiteral("$"));
    const PaneEncoding encoding = Memo_Text->encoding();
    // Encoded before the text is taken, so a refusal leaves the pane as it was.
    const std::string identifierBytes = encodeLikeText(identifier, QStringLiteral("identifier"));
    std::string text = takeTextBytes();
    const bool endedWithBreak = text.empty() || text.back() == '\n';

    OriginalText.setJoined(std::move(text));
    WashedText.assign(OriginalText);
    m_listsEncoding = encoding;

    NmeaOutcome outcome;
    runOnLists(
        [&] {
            ui::ProgressBarSink progress(Progressbar1);
            outcome = convertNmeaLines(identifierBytes, WashedText, progress);
        },
        encoding, endedWithBreak);

    if (outcome.needsMessage()) {
        // The message constant is decoded as Latin-1.
        ui::messageBox(this, QString::fromLatin1(kNmeaTooShortMessage.data(),
                                                 static_cast<qsizetype>(kNmeaTooShortMessage.size())));
    }
    if (OriginalText.count() > 0) setViewButtonsEnabled(true);
}

std::string TFormMain::hexcalc(std::string_view text, std::int64_t count) const {
    return ostrelvane::hexcalc(text, count);
}

// Both views use the encoding of the last run, not the pane's current encoding.
void TFormMain::TB_BackClick() { refillText(OriginalText, m_listsEncoding); }

void TFormMain::TB_WashedTextClick() { refillText(WashedText, m_listsEncoding); }

void TFormMain::setViewButtonsEnabled(bool enabled) {
    m_backButton->setEnabled(enabled);
    m_washedTextButton->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Files

void TFormMain::loadPane(TextPane* pane, const QString& path) {
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    std::string bytes;
    // The file is read whole as bytes under its absolute path. A failure throws with the read's
    // own message.
    const ostrelvane::Status status = ostrelvane::readWholeFile(nativePath(fullPath), bytes);
    if (!status.ok()) throw CommandError(fromNative(status.message()));
    // setFileBytes makes CR LF, LF and CR into LF and chooses the encoding from the bytes.
    pane->setFileBytes(std::move(bytes));
}

void TFormMain::savePane(TextPane* pane, const QString& path) {
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    // The bytes come from the kept file bytes, from the source list, or from the document, in that
    // order.
    std::optional<std::string> text = pane->bytes();
    if (!text) {
        throw CommandError(fullPath + QStringLiteral(": the text holds characters that %1, the "
                                                     "encoding of the file it came from, cannot store")
                                          .arg(ostrelvane::ui::encodingName(pane->encoding())));
    }
    const std::string target = nativePath(fullPath);
    // Writing is refused before any conversion when checkMayReplace does not allow the target.
    if (const ostrelvane::Status allowed = ostrelvane::checkMayReplace(target); !allowed.ok()) {
        throw CommandError(fromNative(allowed.message()));
    }
    const std::string bytes = ostrelvane::crlfFromLf(*text);
    // The LF text is released so that only the converted copy is held while writing.
    text.reset();
    const ostrelvane::Status status = ostrelvane::writeFileAtomic(target, bytes);
    if (!status.ok()) throw CommandError(fromNative(status.message()));
}

void TFormMain::NewText1Click() {
    // Only the pane is reset. The lists keep their contents, but the view buttons are disabled.
    Memo_Text->clear();
    Memo_Text->setEncoding(PaneEncoding::Utf8);
    GB_Text->setTitle(kTextCaption);
    StatusPanel0->setText(kUntitled);
    setViewButtonsEnabled(false);
}

void TFormMain::NewScript1Click() {
    Memo_Script->clear();
    Memo_Script->setEncoding(PaneEncoding::Utf8);
    GB_Script->setTitle(kScriptCaption);
}

void TFormMain::OpenTXTClick() {
    // A confirmed dialog opens its file. A cancel opens nothing.
    if (FileOpenTXT->execute(this)) OpenHandleTXT(FileOpenTXT->fileName());
    // Also after a cancel; not after a failed open, which leaves the command above.
    setViewButtonsEnabled(false);
}

void TFormMain::OpenHandleTXT(const QString& path) {
    CurrentFileName = ostrelvane::ui::namePart(path);
    GB_Text->setTitle(captioned(kTextCaption, CurrentFileName));
    loadPane(Memo_Text, path);
    // The status panel changes only after loadPane returns, so a failed load leaves the previous
    // name there.
    StatusPanel0->setText(CurrentFileName);
}

void TFormMain::OpenItemsClick() {
    if (!FileOpenOVS->execute(this)) return;
    openScriptFile(FileOpenOVS->fileName());
}

void TFormMain::openScriptFile(const QString& path) {
    CurrentFileName = ostrelvane::ui::namePart(path);
    GB_Script->setTitle(captioned(kScriptCaption, CurrentFileName));
    loadPane(Memo_Script, path);
}

void TFormMain::SaveText1Click() {
    if (!FileSaveAsText->execute(this)) return;
    const QString path = FileSaveAsText->fileName();
    CurrentFileName = ostrelvane::ui::namePart(path);
    // The captions change only after savePane returns without throwing.
    savePane(Memo_Text, path);
    GB_Text->setTitle(captioned(kTextCaption, CurrentFileName));
    StatusPanel0->setText(CurrentFileName);
    // The next Save Text As opens on the name alone, without folder or extension.
    CurrentFileName = ostrelvane::ui::cutAtFirstDot(CurrentFileName);
    FileSaveAsText->setFileName(CurrentFileName);
}

void TFormMain::SaveScript1Click() {
    if (!FileSaveAsOVS->execute(this)) return;
    const QString path = FileSaveAsOVS->fileName();
    CurrentFileName = ostrelvane::ui::namePart(path);
    // Saving the script leaves the status panel and the text dialog's default name alone.
    savePane(Memo_Script, path);
    GB_Script->setTitle(captioned(kScriptCaption, CurrentFileName));
}

// ---------------------------------------------------------------------------------------------
// Edit actions, view settings, hints and help

TextPane* TFormMain::focusedPane() const { return m_focusedPane; }

void TFormMain::paneFocusChanged(QWidget* now) {
    if (now == Memo_Text || now == Memo_Script) {
        // Only the two panes are ever stored. They are TextPanes, so the cast holds.
        m_focusedPane = static_cast<TextPane*>(now);
    } else if (now ? now->window() == this && !qobject_cast<QMenuBar*>(now)
                   : !QApplication::activePopupWidget() && QApplication::activeWindow() == this) {
        // Another control of this window has the focus, or none has. The menu bar in its
        // keyboard mode, a menu, a modal box or another window leave the pane as it was.
        m_focusedPane = nullptr;
    }
    // Refreshed after every focus change, whether the pane changed or not.
    updateEditActions();
}

void TFormMain::updateEditActions() {
    const TextPane* pane = focusedPane();
    const bool selection = pane && pane->textCursor().hasSelection();
    // replaceText turns undo off while filling, so a freshly loaded or washed text has nothing to
    // undo until it is edited.
    EditUndo1->setEnabled(pane && pane->document()->isUndoAvailable());
    EditCut1->setEnabled(selection);
    EditCopy1->setEnabled(selection);
    // Paste also needs the clipboard to hold text, as cached by the clipboard watcher.
    EditPaste1->setEnabled(pane && m_clipboardHasText);
    EditSelectAll1->setEnabled(pane && !pane->isEmpty());
}

void TFormMain::splitterMoved() {
    const QList<int> sizes = Splitter1->sizes();
    if (sizes.size() != 2) return;
    // The text pane is never narrower than 30 pixels: a drag to 30 or less collapses it.
    if (sizes[0] > 0 && sizes[0] <= 30) Splitter1->setSizes({0, sizes[0] + sizes[1]});
}

// HintRouter's current hint is shown in the wide status panel.
void TFormMain::ApplicationEvents1Hint() { StatusPanel1->setText(ApplicationEvents1->currentHint()); }

void TFormMain::ResultPage1Click() { ShowResultPage = ResultPage1->isChecked(); }

void TFormMain::Werkzeugleiste1Click() { ToolBar1->setVisible(Werkzeugleiste1->isChecked()); }

// The Help Bubbles item switches the hints on or off for this window through HintRouter.
void TFormMain::Hilfeblasen1Click() { HintRouter::setShowHint(this, Hilfeblasen1->isChecked()); }

void TFormMain::HilfeInfoExecute() {
    // Nothing happens while no About box has been created.
    if (AboutBox) ostrelvane::ui::showModal(AboutBox);
}

void TFormMain::BugreportClick() {
    // Nothing is shown when no mail program takes the link.
    QDesktopServices::openUrl(ostrelvane::bugReportLink(ProgramName, BuildText));
}
