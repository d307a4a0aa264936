/*
 * Runs the program's main window: it ties command ids to handlers, builds the menus, tool bar and
 * status bar, and opens one kind of exercise window after closing the active one. LoadFrame sets
 * up the menus first and then calls OnCreate for the bars and the one-second timer. Menus and tool
 * bar share one action per command id, and the timer pulls pane texts and command states from the
 * update handlers registered in the constructor. Opening a window goes through OnOpenKind, which
 * closes, opens, follows up and records the kind in the settings. The learner's folder is checked
 * by a trial write before it is stored.
 */
#include "MainFrame.h"

#include "MicrophoneDialog.h"
#include "OptionsDialog.h"
#include "WindowKinds.h"
#include "app/AboutDialog.h"
#include "app/TrainerApp.h"
#include "core/QuizFamilies.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "core/UsageTime.h"
#include "course/CourseDoc.h"
#include "course/ListeningDoc.h"
#include "course/ListeningView.h"
#include "data/FamilyFiles.h"
#include "data/RecordFiles.h"
#include "menus/FolderDialog.h"
#include "menus/MenuDoc.h"
#include "platform/Document.h"
#include "platform/Help.h"
#include "platform/Resources.h"
#include "platform/Style.h"
#include "platform/Sound.h"
#include "platform/System.h"
#include "quiz/PictureQuizView.h"
#include "quiz/QuizDoc.h"
#include "quiz/QuizSetup6View.h"
#include "quiz/WordStatsDialog.h"
#include "report/ReportDoc.h"
#include "widgets/MediaPanel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolBar>

#include <optional>

using namespace platform;
using namespace res;

namespace {

// The title string has a %1 placeholder, which is removed here so that the caption shows the bare
// title. The About dialog fills the same placeholder with a text.
QString applicationTitle() {
    QString title = loadString(IDS_APPLICATION_TITLE);
    title.replace(QLatin1String("%1"), QString());
    return title;
}

// The wait cursor for the lifetime of the object.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair
    // to an object restores the cursor on every way out of the scope.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Refusals of the learner's-directory command: %1 the folder as it would be stored, %2 the longest text.
constexpr int IDS_USER_DIRECTORY_TOO_LONG = 1551;
constexpr int IDS_USER_DIRECTORY_MISSING = 1552;
constexpr int IDS_USER_DIRECTORY_NOT_WRITABLE = 1553;

// A pane of the status bar. It has its width whenever the window is wide enough; on a narrow screen it gives way
// down to the width of its text, so that the panes never make the main window wider than the screen.
class StatusPane : public QLabel {
public:
    using QLabel::QLabel;
    void setPaneWidth(int width) {
        m_nWidth = width;
        // The layout keeps the size hints it has asked for; this makes it ask again with the new
        // width.
        updateGeometry();
    }
    QSize sizeHint() const override {
        const QSize hint = QLabel::sizeHint();
        return m_nWidth > 0 ? QSize(m_nWidth, hint.height()) : hint;
    }
    // With a pane width of 120, a text that needs 70 gives a minimum of 70, and a text that needs
    // 150 gives 120. The minimum therefore never exceeds the pane width.
    QSize minimumSizeHint() const override {
        const QSize hint = QLabel::minimumSizeHint();
        return m_nWidth > 0 ? QSize(qMin(m_nWidth, hint.width()), hint.height()) : hint;
    }

private:
    // 0 means that no width was set, and the label's own hints apply, as for the message pane.
    int m_nWidth = 0;
};

// The tool tip of a command: the text after the first line feed of its string.
QString toolTipOf(int id) {
    const QString text = loadString(id);
    const int lf = text.indexOf(QLatin1Char('\n'));
    // "Print\nPrint the page" gives "Print the page"; a string without a line feed is its own tool
    // tip.
    return lf < 0 ? text : text.mid(lf + 1);
}

} // namespace

// Only registers handlers. The bars do not exist yet, so the lambdas read the members when a
// command runs and not here.
CMainFrame::CMainFrame() {
    // Closing the window does not delete the object; its lifetime stays with whoever created it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    // Every id from the first to the last window-kind command opens a kind; no other command lies between them.
    onCommandRange(firstWindowKindCommand(), lastWindowKindCommand(), [this](int id) { OnOpenKind(id); });
    onCommand(ID_OPTIONS, [this] { OnOptions(); });
    onCommand(ID_CHOOSE_USER_DIRECTORY, [this] { OnChooseUserDirectory(); });
    onCommand(ID_PROGRAM_INFO, [this] { OnProgramInfo(); });
    onCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    onCommand(ID_RESET_USAGE, [this] { OnResetUsage(); });
    onCommand(ID_WORD_STATISTICS, [this] { CWordStatsDialog::showForCourse(this); });
    onUpdate(ID_RESET_USAGE, [this](CCmdUI* ui) { OnUpdateResetUsage(ui); });
    onUpdate(ID_INDICATOR_RUN_TIME, [this](CCmdUI* ui) { OnUpdateRunTime(ui); });
    onUpdate(ID_INDICATOR_TOTAL_TIME, [this](CCmdUI* ui) { OnUpdateTotalTime(ui); });
    onUpdate(ID_INDICATOR_COURSE,
             [](CCmdUI* ui) { ui->SetText(settings::isSecondCourse() ? tr("Course 2") : tr("Course 1")); });
    // The stored unit index counts from 0 and the pane from 1: index 4 reads "Unit 5", and a
    // missing setting reads "Unit 1".
    onUpdate(ID_INDICATOR_UNIT,
             [](CCmdUI* ui) { ui->SetText(tr("Unit %1").arg(settings::readInt(settings::unitIndexKey(), 0) + 1)); });
    // The pane shows its indicator string only while the setting is exactly 1, and is given an
    // empty text otherwise.
    onUpdate(ID_INDICATOR_RESET, [](CCmdUI* ui) {
        ui->SetText(settings::readInt(settings::ResetUsageAtExit, 0) == 1 ? loadString(ID_INDICATOR_RESET) : QString());
    });
    // Leaving by command takes the same way as closing the window, through closeEvent.
    onCommand(ID_APP_EXIT, [this] { close(); });
    // Escape works in every window: outside the course window it only stops the sounds (OnLearnerCommand).
    onCommand(ID_STEP_STOP, [] {});
    onCommand(ID_FILE_CLOSE, [this] { CloseExerciseDocument(); });
    onUpdate(ID_FILE_CLOSE, [this](CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); });
    onCommand(ID_VIEW_TOOLBAR, [this] { m_wndToolBar->setVisible(!m_wndToolBar->isVisible()); });
    // The menus are built before OnCreate makes the bars, hence the test of the pointer; without a
    // bar the item is unchecked.
    onUpdate(ID_VIEW_TOOLBAR, [this](CCmdUI* ui) { ui->SetCheck(m_wndToolBar && m_wndToolBar->isVisible()); });
    onCommand(ID_VIEW_STATUS_BAR, [this] { m_wndStatusBar->setVisible(!m_wndStatusBar->isVisible()); });
    onUpdate(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) { ui->SetCheck(m_wndStatusBar && m_wndStatusBar->isVisible()); });
    // Checked while the learner has not hidden the panel of the active window's kind (it shows when the item has
    // media).
    onCommand(ID_VIEW_MEDIA_PANEL, [] {
        if (CMediaPanel* panel = activeMediaPanel())
            panel->setHiddenByLearner(!panel->isHiddenByLearner());
    });
    // The panel is looked up anew each time because the active window changes. Without one the
    // item is both disabled and unchecked.
    onUpdate(ID_VIEW_MEDIA_PANEL, [](CCmdUI* ui) {
        CMediaPanel* panel = activeMediaPanel();
        ui->Enable(panel != nullptr);
        ui->SetCheck(panel && !panel->isHiddenByLearner());
    });
}

CMainFrame::~CMainFrame() = default;

// Command ids from left to right, 0 for a separator. OnCreate turns each id into the shared action
// that the menus use too.
const QList<int>& CMainFrame::toolBarTable() {
    // clang-format off
    static const QList<int> table = {
        ID_OPEN_KIND0,   ID_OPEN_KIND7,  0,
        ID_OPEN_KIND1,   ID_OPEN_KIND2,  ID_OPEN_KIND3,   ID_OPEN_KIND4, 0,
        ID_OPEN_KIND5,   ID_OPEN_KIND6,  ID_OPEN_KIND9,   0,
        ID_OPEN_KIND11,  ID_OPEN_KIND12, ID_OPEN_KIND10,  0,
        ID_PREV_UNIT,    ID_PREV_RECORD, ID_NEXT_RECORD,  ID_NEXT_UNIT,  0,
        ID_FILE_PRINT,   0,
        ID_OPTIONS,      ID_CHOOSE_USER_DIRECTORY, ID_RESET_USAGE, 0,
        ID_HELP_INDEX,   ID_PROGRAM_INFO, ID_APP_ABOUT,
    };
    // clang-format on
    return table;
}

// The position in this table is the pane index: OnCreate appends the panes in this order, and
// CommandToIndex and UpdateStatusPanes rely on it. ID_SEPARATOR must stay first, because status
// messages are written to the first pane.
const QList<int>& CMainFrame::indicatorTable() {
    static const QList<int> table = {ID_SEPARATOR,          ID_INDICATOR_COURSE,     ID_INDICATOR_UNIT,
                                     ID_INDICATOR_RUN_TIME, ID_INDICATOR_TOTAL_TIME, ID_INDICATOR_RESET};
    return table;
}

// Fills in the shared action of a command id and returns it for a menu. Since the tool bars fetch
// their actions by the same id, the text, tips, picture and check state set here show on their
// buttons as well.
QAction* CMainFrame::command(int id, const QString& text, const QKeySequence& shortcut, bool checkable) {
    QAction* action = commandAction(id);
    action->setText(text);
    // An empty shortcut leaves the action's present one alone instead of clearing it.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setCheckable(checkable);
    const QString tip = toolTipOf(id);
    if (!tip.isEmpty())
        action->setToolTip(tip);
    // The two halves of the command's string serve different places: the part before the line feed
    // goes to the status bar, the part after it to the tool tip.
    action->setStatusTip(textBeforeLineFeed(loadString(id)));
    const QIcon icon = pictureIcon(QStringLiteral("tb%1").arg(id));
    if (!icon.isNull())
        action->setIcon(icon);
    return action;
}

// Adds the menus from left to right. A command gets its text and shortcut here, so an id that only
// stands in a tool-bar table has neither from this frame.
void CMainFrame::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(tr("&File"));
    file->addAction(command(ID_FILE_PRINT, tr("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P)));
    file->addAction(command(ID_FILE_PRINT_PREVIEW, tr("Print pre&view")));
    file->addSeparator();
    QAction* close = command(ID_FILE_CLOSE, tr("&Close window"), QKeySequence(Qt::CTRL | Qt::Key_W));
    // setShortcuts replaces the whole list, so Ctrl+W from the call above has to be named again
    // beside Ctrl+F4.
    close->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
    file->addAction(close);
    file->addSeparator();
    // The generic platform theme has no binding for QKeySequence::Quit.
    file->addAction(command(ID_APP_EXIT, tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q)));

    QMenu* view = bar->addMenu(tr("&View"));
    view->addAction(command(ID_VIEW_TOOLBAR, tr("T&ool bar"), {}, true));
    view->addAction(command(ID_VIEW_STATUS_BAR, tr("&Status bar"), {}, true));
    view->addAction(command(ID_VIEW_MEDIA_PANEL, tr("&Media panel"), {}, true));
    view->addSeparator();
    view->addAction(command(ID_ZOOM_50, tr("Zoom &50 %"), {}, true));
    view->addAction(command(ID_ZOOM_100, tr("Zoom &100 %"), {}, true));
    view->addAction(command(ID_ZOOM_200, tr("Zoom &200 %"), {}, true));
    view->addAction(command(ID_ZOOM_300, tr("Zoom &300 %"), {}, true));
    view->addSeparator();
    view->addAction(command(ID_TOGGLE_SECOND_TEXTS, tr("S&econd texts"), {}, true));
    view->addAction(command(ID_TOGGLE_FIRST_TEXTS, tr("&Translations"), {}, true));

    QMenu* course = bar->addMenu(tr("&Course"));
    course->addAction(command(ID_OPEN_KIND0, tr("&First course units"), QKeySequence(Qt::CTRL | Qt::Key_1)));
    course->addAction(command(ID_OPEN_KIND7, tr("&Second course units"), QKeySequence(Qt::CTRL | Qt::Key_2)));
    course->addSeparator();
    course->addAction(command(ID_OPEN_KIND1, tr("&Course window"), QKeySequence(Qt::CTRL | Qt::Key_3)));
    course->addAction(command(ID_OPEN_KIND2, tr("Unit &list"), QKeySequence(Qt::CTRL | Qt::Key_4)));
    course->addAction(command(ID_OPEN_KIND3, tr("&Pronunciation practice"), QKeySequence(Qt::CTRL | Qt::Key_5)));
    course->addAction(command(ID_OPEN_KIND4, tr("L&istening"), QKeySequence(Qt::CTRL | Qt::Key_6)));
    course->addSeparator();
    course->addAction(command(ID_PREV_UNIT, tr("Pre&vious unit"), QKeySequence(Qt::CTRL | Qt::Key_PageUp)));
    course->addAction(command(ID_PREV_RECORD, tr("P&revious record"), QKeySequence(Qt::Key_PageUp)));
    course->addAction(command(ID_NEXT_RECORD, tr("&Next record"), QKeySequence(Qt::Key_PageDown)));
    course->addAction(command(ID_NEXT_UNIT, tr("Next &unit"), QKeySequence(Qt::CTRL | Qt::Key_PageDown)));
    course->addAction(command(ID_PLAY_RECORD, tr("Play the recor&dings"), QKeySequence(Qt::Key_F5)));
    course->addSeparator();
    QMenu* stepping = course->addMenu(tr("&Automatic stepping"));
    stepping->addAction(command(ID_STEP_FAST_BACK, tr("Fast &backward")));
    stepping->addAction(command(ID_STEP_TIMED_BACK, tr("&Timed backward")));
    stepping->addAction(command(ID_STEP_STOP, tr("&Stop"), QKeySequence(Qt::Key_Escape)));
    stepping->addAction(command(ID_STEP_TIMED_FORWARD, tr("Timed &forward")));
    stepping->addAction(command(ID_STEP_FAST_FORWARD, tr("Fast f&orward")));

    QMenu* quiz = bar->addMenu(tr("&Quiz"));
    quiz->addAction(command(ID_OPEN_KIND5, tr("&Picture quiz"), QKeySequence(Qt::CTRL | Qt::Key_7)));
    quiz->addAction(command(ID_OPEN_KIND6, tr("&Word quiz"), QKeySequence(Qt::CTRL | Qt::Key_8)));
    quiz->addAction(command(ID_OPEN_KIND9, tr("&Unit test"), QKeySequence(Qt::CTRL | Qt::Key_9)));
    quiz->addSeparator();
    quiz->addAction(command(ID_START_QUIZ, tr("S&tart with the chosen units"), QKeySequence(Qt::CTRL | Qt::Key_R)));
    quiz->addAction(command(ID_NEW_ROUND, tr("&New round"), QKeySequence(Qt::CTRL | Qt::Key_N)));
    quiz->addAction(command(ID_TOGGLE_SHOW_FLAG, tr("Restart on every &change"), {}, true));
    quiz->addSeparator();
    quiz->addAction(
        command(ID_OPEN_KIND11, tr("Picture quiz &scores"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_7)));
    quiz->addAction(command(ID_OPEN_KIND12, tr("Word quiz sco&res"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_8)));
    quiz->addAction(command(ID_OPEN_KIND10, tr("Unit test sc&ores"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_9)));
    quiz->addSeparator();
    quiz->addAction(command(ID_WORD_STATISTICS, tr("Word stat&istics...")));

    QMenu* options = bar->addMenu(tr("&Options"));
    options->addAction(command(ID_OPTIONS, tr("&Options...")));
    options->addAction(command(ID_CHOOSE_USER_DIRECTORY, tr("&Your folder...")));
    options->addAction(command(ID_TEXT_FONT, tr("Text &font...")));
    options->addAction(command(ID_COURSE_SETTINGS, tr("&Course settings...")));
    // This entry has no command id: it is a plain action with its own handler, so it takes no part
    // in the command and update tables. The choice is saved only when the dialog is accepted.
    options->addAction(tr("&Microphone..."), this, [this] {
        CMicrophoneDialog dialog(this);
        if (runModal(&dialog) == QDialog::Accepted)
            dialog.save();
    });
    options->addSeparator();
    options->addAction(command(ID_RESET_USAGE, tr("&Reset the total time at exit"), {}, true));

    QMenu* help = bar->addMenu(tr("&Help"));
    help->addAction(command(ID_HELP_INDEX, tr("&Contents"), QKeySequence(Qt::Key_F1)));
    help->addAction(command(ID_UNIT_HELP, tr("&Unit help"), QKeySequence(Qt::SHIFT | Qt::Key_F1)));
    help->addSeparator();
    help->addAction(command(ID_PROGRAM_INFO, tr("&Program information")));
    help->addAction(command(ID_APP_ABOUT, tr("&About...")));

    // findChildren searches recursively, so the stepping submenu is included. This must come after
    // the last addMenu, since a menu added later would open without its check marks and enabled
    // states being refreshed first.
    for (QMenu* menu : bar->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
}

// Success means that OnCreate returned 0. The frame needs this call before use, because the menus,
// the bars and the timer are made here and not in the constructor.
bool CMainFrame::LoadFrame(int resourceId) {
    platform::useProgramStyle(); // before the menu bar: no image plugin at start
    const QIcon icon = pictureIcon(resourceId);
    if (!icon.isNull())
        setWindowIcon(icon);
    SetWindowText(applicationTitle());
    // Before OnCreate, so that the tool bar receives actions that already have their texts and
    // pictures.
    buildMenus();
    return OnCreate() == 0;
}

// Makes the tool bar, then the status bar with one pane per indicator, then the timer that keeps
// both panes and commands current.
int CMainFrame::OnCreate() {
    m_wndToolBar = new QToolBar(tr("Tool bar"), this);
    m_wndToolBar->setObjectName(QStringLiteral("mainToolBar"));
    // The same number as AFX_IDW_TOOLBAR (0xE800), the id that the course frames give their own
    // tool bars.
    setControlId(m_wndToolBar, 59392);
    m_wndToolBar->setIconSize(QSize(24, 24));
    m_wndToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int id : toolBarTable()) {
        if (id == 0)
            m_wndToolBar->addSeparator();
        else
            m_wndToolBar->addAction(commandAction(id));
    }
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_wndToolBar->setMovable(true);
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);

    m_wndStatusBar = new QStatusBar(this);
    setControlId(m_wndStatusBar, 59393);
    setStatusBar(m_wndStatusBar);
    for (int id : indicatorTable()) {
        auto* label = new StatusPane(m_wndStatusBar);
        label->setProperty("indicatorId", id);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // Without this QLabel guesses the format, and a message that looks like markup would be
        // rendered instead of shown as written.
        label->setTextFormat(Qt::PlainText);
        if (id == ID_SEPARATOR) {
            // The message pane takes what is left; a long message is cut, never widening the window.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            m_wndStatusBar->addWidget(label, 1);
        } else {
            // The default width of a pane is the width of its indicator's text; the two time panes are three
            // and four times as wide.
            const int defaultWidth = label->fontMetrics().horizontalAdvance(loadString(id)) + 8;
            // A text 40 pixels wide gives a default of 48, so the run time pane gets 144 and the
            // total time pane 192.
            int width = defaultWidth;
            if (id == ID_INDICATOR_RUN_TIME)
                width = 3 * defaultWidth;
            else if (id == ID_INDICATOR_TOTAL_TIME)
                width = 4 * defaultWidth;
            label->setPaneWidth(width);
            label->setAlignment(Qt::AlignCenter);
            // Permanent widgets sit at the right end and stay visible while the status bar shows a
            // temporary message.
            m_wndStatusBar->addPermanentWidget(label);
        }
        // Appended for the message pane too, so that pane indexes and table indexes stay equal.
        m_panes.append(label);
    }
    // Messages shown by the status bar itself go to the first pane.
    connect(m_wndStatusBar, &QStatusBar::messageChanged, this, [this](const QString& text) {
        // The signal also comes with an empty text when a message is removed, which clears the
        // pane.
        if (!m_panes.isEmpty())
            m_panes.first()->setText(text);
    });

    m_statusTimer = new QTimer(this);
    m_statusTimer->setObjectName(QStringLiteral("statusTimer2"));
    m_statusTimer->setInterval(1000);
    // The time panes have no event of their own that would refresh them, so each tick asks again.
    // The same tick updates the command states, which can change without a menu being opened.
    connect(m_statusTimer, &QTimer::timeout, this, [this] {
        UpdateStatusPanes();
        UpdateCommandUI();
    });
    m_statusTimer->start();
    // Fills the panes at once; the first tick comes only after a second.
    UpdateStatusPanes();
    return 0;
}

// Gives -1 for an id that is not in the table. The pane functions accept that value and then do
// nothing or return an empty text.
int CMainFrame::CommandToIndex(int indicatorId) const {
    return indicatorTable().indexOf(indicatorId);
}

// The range check for the pane functions below: a null result stands for an index outside the
// panes.
QLabel* CMainFrame::pane(int index) const {
    return index >= 0 && index < m_panes.size() ? m_panes[index] : nullptr;
}

void CMainFrame::SetPaneText(int index, const QString& text) {
    if (QLabel* label = pane(index))
        label->setText(text);
}

// Raises the pane's frame, which OnCreate made sunken; the text stays as it is.
void CMainFrame::SetPanePopOut(int index) {
    if (QLabel* label = pane(index))
        label->setFrameShadow(QFrame::Raised);
}

// An empty result can mean a blank pane or an index out of range.
QString CMainFrame::GetPaneText(int index) const {
    const QLabel* label = pane(index);
    return label ? label->text() : QString();
}

// Asks the update handler of each indicator for its text by sending a CCmdUI through the command
// routing. The message pane is skipped, as its text comes from the status bar's messages.
void CMainFrame::UpdateStatusPanes() {
    const QList<int>& table = indicatorTable();
    for (int i = 0; i < table.size(); ++i) {
        if (table[i] == ID_SEPARATOR)
            continue;
        CCmdUI ui(table[i]);
        // A pane keeps its previous text when no handler answers or the handler sets none.
        if (OnCmdMsg(table[i], &ui) && ui.m_bTextSet)
            SetPaneText(i, ui.m_strText);
    }
}

// ---- usage panes -------------------------------------------------------------------------------------------------

void CMainFrame::OnUpdateRunTime(CCmdUI* ui) {
    const CTrainerApp* app = theApp();
    // The time since the program's start, narrowed to 32 bits; 0 when there is no application
    // object.
    const std::int32_t span = app ? std::int32_t(currentTime() - app->m_timeStart) : 0;
    ui->SetText(usage::formatRunTime(span));
    ui->Enable(true);
}

void CMainFrame::OnUpdateTotalTime(CCmdUI* ui) {
    const CTrainerApp* app = theApp();
    // The stored total plus the running session, worked out afresh on each call. m_totalUsage
    // itself is not changed, so frequent updates do not count the session twice.
    const std::int32_t span = app ? usage::add(app->m_totalUsage, currentTime() - app->m_timeStart) : 0;
    ui->SetText(usage::formatTotalTime(span));
    ui->Enable(true);
}

void CMainFrame::OnResetUsage() {
    // Toggles between 0 and 1. Any other stored value counts as set here, so 2 becomes 0.
    const int value = settings::readInt(settings::ResetUsageAtExit, 0);
    settings::writeInt(settings::ResetUsageAtExit, value != 0 ? 0 : 1);
    // Shows the change in the reset pane immediately instead of at the next tick.
    UpdateStatusPanes();
}

void CMainFrame::OnUpdateResetUsage(CCmdUI* ui) {
    ui->SetCheck(settings::readInt(settings::ResetUsageAtExit, 0) == 1);
}

// ---- window kinds --------------------------------------------------------------------------------------------------

void CMainFrame::CloseExerciseDocument() {
    // Each accessor looks at the child that is active now: closing one window may activate another, which is then
    // closed too when its class comes later in this order.
    if (CMenuDoc* d = CMenuDoc::GetActive())
        d->OnCloseDocument();
    // Asked only after the menu document has been closed, so this sees whichever window became
    // active by then.
    if (CCourseDoc* d = CCourseDoc::GetActive())
        d->OnCloseDocument();
    if (CListeningDoc* d = CListeningDoc::GetActive())
        d->OnCloseDocument();
    if (CQuizDoc* d = CQuizDoc::GetActive())
        d->OnCloseDocument();
    if (CReportDoc* d = CReportDoc::GetActive())
        d->OnCloseDocument();
}

// Opens the window kind that belongs to a command. The order is fixed: close the active exercise,
// open the new window, then the follow-up, which works on the window that is active by then. An id
// without a kind changes nothing, not even the open window.
void CMainFrame::OnOpenKind(int command) {
    const WindowKindInfo* info = windowKindOfCommand(command);
    if (!info)
        return;
    // Optional, because only some kinds ask for the wait cursor. Once set it lasts until this
    // function returns, so it covers closing, opening and follow-up.
    std::optional<WaitCursor> wait;
    if (info->waitCursor)
        wait.emplace();
    CloseExerciseDocument();
    // The kind is written at one of three moments, as its table entry says. Written here, it can
    // already be read from the settings by code that runs during the opening; with the later
    // moments such code still reads the previous kind.
    if (info->record == KindRecord::BeforeOpening)
        settings::writeInt(settings::LastWindowKind, info->kind);
    openKindWindow(*info);
    if (info->record == KindRecord::AfterOpening)
        settings::writeInt(settings::LastWindowKind, info->kind);
    followUp(*info);
    if (info->record == KindRecord::Last)
        settings::writeInt(settings::LastWindowKind, info->kind);
}

// No command tests whether the window opened: a failed opening leaves no window, and the kind is recorded all the
// same.
void CMainFrame::openKindWindow(const WindowKindInfo& info) {
    CTrainerApp* app = theApp();
    CDocTemplate* t = app ? app->templateOfKind(info.kind) : nullptr;
    // Leaves only this function: OnOpenKind goes on with the follow-up and the recording.
    if (!t)
        return;
    // The kinds differ in the name handed to the template: none, a fixed course name, the
    // application title or the path of a report file.
    switch (info.open) {
    case KindOpen::New:
        t->OpenNewDocument(true);
        break;
    case KindOpen::FixedName:
        t->OpenDocumentFile(QLatin1String(kCourseDocumentName), true);
        break;
    case KindOpen::ApplicationTitle:
        // The course document ignores the name.
        t->OpenDocumentFile(applicationTitle(), true);
        break;
    case KindOpen::ReportFile:
        // UserDirectory + the family's stem of the active course + the report extension.
        if (const QuizFamily* family = quizFamilyOfReport(info.kind))
            t->OpenDocumentFile(reportFilePath(family->kind), true);
        break;
    }
}

// Runs after the opening and looks up the active window, document or view itself. Each look-up may
// give null, for instance after a failed opening, and the step is then skipped.
void CMainFrame::followUp(const WindowKindInfo& info) {
    switch (info.followUp) {
    case KindFollowUp::ApplicationCaption:
        SetWindowText(applicationTitle());
        break;
    case KindFollowUp::ShowCurrentRecord:
        if (CCourseDoc* doc = CCourseDoc::GetActive())
            doc->ShowCurrentRecord();
        break;
    case KindFollowUp::PracticeCaptions:
        // The practice sets two captions: the main window gets the kind's title, the child window
        // the title of the unit.
        SetWindowText(titleOfString(info.titleString));
        // The unit of the first course's position, whichever course is active; the title comes from the catalogue
        // of the active course, as every catalogue look-up does.
        if (CMDIChildWnd* child = MDIGetActive())
            child->SetWindowText(GetUnitTitle(settings::readInt(settings::UnitIndex1, 0)));
        break;
    case KindFollowUp::StartListening:
        if (CListeningView* view = firstViewOfActive<CListeningView>())
            view->Start();
        break;
    case KindFollowUp::StartPictureQuiz:
        // The quiz view is the right-hand pane; the setup pane comes first in the view list.
        if (CPictureQuizView* view = firstViewOfActive<CPictureQuizView>()) {
            // Set before the call below, so that OnShowPicture already finds the quiz started.
            view->m_bStarted = true;
            view->OnShowPicture();
        }
        break;
    case KindFollowUp::RefreshSetupPane:
        // The unit test's pane is derived from the word quiz's.
        if (CQuizSetup6View* pane = firstViewOfActive<CQuizSetup6View>())
            pane->RefreshPane();
        break;
    }
}

// ---- options, the learner's folder and information ---------------------------------------------------------------

void CMainFrame::OnOptions() {
    COptionsDialog dialog(nullptr);
    // A cancelled dialog saves nothing and leaves the open window as it is.
    if (runModal(&dialog) != QDialog::Accepted)
        return;
    dialog.save();
    // The active window's document passes the new options on to its views; with no window open
    // there is nothing to update.
    if (CMDIChildWnd* child = MDIGetActive()) {
        if (CDocument* doc = child->GetActiveDocument())
            doc->UpdateAllViews(nullptr);
    }
}

void CMainFrame::OnFirstStart() {
    OnOptions();
}

// Puts the chosen folder into the storage pattern. The check, the refusal message and the setting
// all use this same text, so what was tested is what gets stored.
QString userDirectoryText(const QString& directory) {
    return QString(QLatin1String(kUserDirectoryPattern)).arg(directory);
}

// Goes from the cheapest test to the dearest and reports the first failure: length, existence,
// then a trial write.
UserDirectoryCheck checkUserDirectory(const QString& directory) {
    const QString text = userDirectoryText(directory);
    // The limit applies to the finished text and not to the bare folder; a text of exactly the
    // maximum length is accepted.
    if (text.size() > kUserDirectoryMaxLength)
        return UserDirectoryCheck::TooLong;
    const QFileInfo info(text);
    // Also refuses a path that names an ordinary file.
    if (!info.isDir())
        return UserDirectoryCheck::Missing;
    // Permissions alone do not tell (root ignores them, some file systems are read-only): try it.
    QTemporaryFile probe(text + QLatin1String(kUserDirectoryProbeName) + QStringLiteral("XXXXXX"));
    // Opening creates the file under a unique name, the X characters being replaced, so an
    // existing file is not overwritten. The probe name is joined to the text without a separator;
    // the text must end in one for the probe to lie inside the folder.
    if (!probe.open())
        return UserDirectoryCheck::NotWritable;
    probe.remove();
    return UserDirectoryCheck::Ok;
}

// Lets the learner pick a folder and stores it only after checkUserDirectory accepts it.
// Cancelling or a refusal leaves the setting unchanged.
void CMainFrame::OnChooseUserDirectory() {
    const QString title = loadString(IDS_USER_DIRECTORY_TITLE).left(kUserDirectoryTitleLength);
    CFolderDialog dialog(title, settings::readString(settings::UserDirectory, settings::defaultChooserDirectory()),
                         this);
    if (dialog.DoModal() != IDOK)
        return;
    const QString directory = dialog.folder();
    const QString text = userDirectoryText(directory);
    // 0 stands for accepted; otherwise this is the string id of the message to show.
    int refusal = 0;
    switch (checkUserDirectory(directory)) {
    case UserDirectoryCheck::Ok:
        break;
    case UserDirectoryCheck::TooLong:
        refusal = IDS_USER_DIRECTORY_TOO_LONG;
        break;
    case UserDirectoryCheck::Missing:
        refusal = IDS_USER_DIRECTORY_MISSING;
        break;
    case UserDirectoryCheck::NotWritable:
        refusal = IDS_USER_DIRECTORY_NOT_WRITABLE;
        break;
    }
    if (refusal != 0) {
        // Both values go into one arg call, which replaces the placeholders in a single pass. With
        // two chained calls, a folder named "a%2b" would have its own %2 filled with the length
        // limit.
        messageBox(loadString(refusal).arg(text, QString::number(kUserDirectoryMaxLength)), applicationTitle(),
                   MB_OK | MB_ICONEXCLAMATION, this);
        return;
    }
    // Stores the text in its pattern form, which is also where the folder dialog starts the next
    // time.
    settings::writeString(settings::UserDirectory, text);
}

void CMainFrame::OnProgramInfo() {
    messageBox(loadString(IDS_PROGRAM_INFO), applicationTitle(), MB_OK, this);
}

void CMainFrame::OnAppAbout() {
    CAboutDialog dialog;
    runModal(&dialog);
}

// Stops the sounds for a learner's command unless it is listed as harmless to them. The list names
// the exceptions, so a new command silences the recordings until it is added: ID_ZOOM_50 returns
// early, while ID_NEXT_RECORD stops the sound.
void CMainFrame::OnLearnerCommand(int id) {
    static const QSet<int> keepTheSound = {
        ID_ZOOM_50,
        ID_ZOOM_100,
        ID_ZOOM_200,
        ID_ZOOM_300,
        ID_TOGGLE_SECOND_TEXTS,
        ID_TOGGLE_FIRST_TEXTS,
        ID_VIEW_TOOLBAR,
        ID_VIEW_STATUS_BAR,
        ID_VIEW_MEDIA_PANEL,
        ID_FILE_PRINT,
        ID_FILE_PRINT_PREVIEW,
        ID_OPTIONS,
        ID_CHOOSE_USER_DIRECTORY,
        ID_TEXT_FONT,
        ID_COURSE_SETTINGS,
        ID_RESET_USAGE,
        ID_WORD_STATISTICS,
        ID_HELP_INDEX,
        ID_UNIT_HELP,
        ID_PROGRAM_INFO,
        ID_APP_ABOUT,
        // Timed stepping waits for the record's recordings before its first step.
        ID_STEP_TIMED_BACK,
        ID_STEP_TIMED_FORWARD,
    };
    if (keepTheSound.contains(id))
        return;
    stopSound();
    // Stop is the one command sent on from here, so that it ends the automatic stepping as well as
    // the sound.
    if (id == ID_STEP_STOP)
        SendCommand(ID_STEP_STOP);
}

// Shuts down in order: sound, exercise windows, timer, and then the signal. The timer is made in
// OnCreate, so the frame must have been created before it is closed.
void CMainFrame::closeEvent(QCloseEvent* event) {
    stopSound();
    // Close every exercise window first, so that each view's end-of-window work runs while the frame exists.
    if (CWinApp* app = AfxGetApp())
        app->CloseAllDocuments();
    // No tick may ask for panes or command states once the windows are closed.
    m_statusTimer->stop();
    event->accept();
    // Emitted last, so that receivers find the exercise windows already asked to close and the
    // timer stopped.
    emit closed();
}
