/*
 * Runs the application from start to end. InitInstance prepares settings and translations,
 * registers one document template for each sort of window, shows the main window and then reopens
 * the last window or the unit menu. openKind finds a kind's template through the window kind
 * table. ExitInstance closes the windows before it writes the usage total and asks about resuming,
 * and the next InitInstance reads both results from the settings. Failed settings writes are
 * collected in flags and told once, at a moment when a message box can be shown.
 */
#include "TrainerApp.h"

#include "core/CommonTexts.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "StrayFiles.h"
#include "WindowKinds.h"
#include "core/UsageTime.h"
#include "course/CourseDoc.h"
#include "course/CourseTextView.h"
#include "course/ListeningDoc.h"
#include "course/ListeningListView.h"
#include "course/UnitListView.h"
#include "app/CourseFrame1.h"
#include "app/CourseFrame2.h"
#include "app/MainFrame.h"
#include "app/MicrophoneDialog.h"
#include "app/MenuFrame.h"
#include "app/PracticeFrame.h"
#include "report/ReportDoc.h"
#include "app/ReportFrame.h"
#include "app/SplitFrame4.h"
#include "app/SplitFrame5.h"
#include "app/SplitFrame6.h"
#include "app/SplitFrame9.h"
#include "menus/MenuDoc.h"
#include "menus/TipDialog.h"
#include "menus/UnitMenu2View.h"
#include "menus/UnitMenuView.h"
#include "platform/Document.h"
#include "platform/Help.h"
#include "platform/LogFont.h"
#include "platform/Resources.h"
#include "platform/System.h"
#include "platform/Translations.h"
#include "practice/WaveView.h"
#include "quiz/QuizDoc.h"
#include "quiz/QuizSetup6View.h"
#include "quiz/QuizSetupView.h"
#include "quiz/UnitTestSetupView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

using namespace platform;

namespace {

// RGB(r, g, b) as the 4-byte colour value stores it: red in the low byte.
QByteArray colourBytes(int r, int g, int b) {
    // The fourth byte stays 0: blue (0, 0, 255) becomes 00 00 FF 00.
    QByteArray bytes(4, '\0');
    bytes[0] = char(r);
    bytes[1] = char(g);
    bytes[2] = char(b);
    return bytes;
}

} // namespace

QString programDirectoryFromPath(const QString& programPath) {
    if (programPath.isEmpty())
        return QString();
    const int slash = programPath.lastIndexOf(QLatin1Char('/'));
    // "/opt/trainer/bin/app" gives "/opt/trainer/bin/", while both "/app" and "app" give "/".
    // Callers append file names directly and rely on the closing separator.
    return (slash < 0 ? QString() : programPath.left(slash)) + QLatin1Char('/');
}

QString helpFilePath(const QString& programDirectory, const QString& language) {
    const QString translated = programDirectory + QStringLiteral("help/") + language + QStringLiteral("/index.html");
    // English skips the file check because its pages are the fallback itself. The fallback path is
    // returned unchecked, so ShowHelp tests it before use.
    if (language != QLatin1String("en") && QFileInfo(translated).isFile())
        return translated;
    return programDirectory + QLatin1String(kHelpFileName);
}

CTrainerApp* theApp() {
    // The cast is unchecked: it holds only while the application object is a CTrainerApp. A null
    // pointer stays null.
    return static_cast<CTrainerApp*>(AfxGetApp());
}

CTrainerApp::CTrainerApp() {
    onCommand(res::ID_HELP_INDEX, [this] { OnHelpContents(); });
}

CTrainerApp::~CTrainerApp() {
    // Windows still open when ExitInstance did not run (the tests end so) are closed without the accounting.
    CloseAllDocuments();
    // After ExitInstance the pointer is already null, and deleting null does nothing.
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
}

void CTrainerApp::ExitInstance() {
    // A second call returns here, so the run is not added to the usage total twice.
    if (m_bExiting)
        return;
    // The main window and every exercise window are gone before the accounting.
    CloseAllDocuments();
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    // Set only after the windows are gone: from here on settingsNotSaved tells at once instead of
    // posting to a main window that no longer exists.
    m_bExiting = true;
    tellSettingsNotSaved(); // due when the main window went before it could tell
    // If start-up never reached the stored usage, m_totalUsage lacks the earlier runs, and writing
    // it back would overwrite their total.
    if (m_bStarted) {
        writeUsageAtExit();
        askResumeAtExit();
    }
    // The handler captures this object, so it is taken out before the object can go away.
    profile().setWriteFailureHandler({});
}

CMainFrame* CTrainerApp::mainFrame() const {
    return static_cast<CMainFrame*>(m_pMainWnd);
}

void CTrainerApp::writeUsageAtExit() {
    m_totalUsage = usage::add(m_totalUsage, currentTime() - m_timeStart);
    // The request is good for one exit: its flag is cleared together with the four counters, and
    // the total just computed is dropped.
    if (settings::readInt(settings::ResetUsageAtExit, 0) == 1) {
        settings::writeInt(settings::ResetUsageAtExit, 0);
        settings::writeInt(settings::UsageDays, 0);
        settings::writeInt(settings::UsageHours, 0);
        settings::writeInt(settings::UsageMinutes, 0);
        settings::writeInt(settings::UsageSeconds, 0);
        return;
    }
    const usage::Parts parts = usage::split(m_totalUsage);
    settings::writeInt(settings::UsageDays, parts.days);
    settings::writeInt(settings::UsageHours, parts.hours);
    settings::writeInt(settings::UsageMinutes, parts.minutes);
    settings::writeInt(settings::UsageSeconds, parts.seconds);
}

void CTrainerApp::askResumeAtExit() {
    const int resume = settings::readInt(settings::ResumeOption, 0);
    const int kind = settings::readInt(settings::LastWindowKind, 0);
    // Only option 2 asks. Kind 0 is the unit menu, which the next start opens anyway, so there is
    // nothing to ask about.
    if (resume != 2 || kind <= 0)
        return;
    const QString title = titleOfString(res::kindTitleString(kind));
    const int answer = messageBox(loadString(res::IDS_RESUME_QUESTION) + title, QString(), MB_YESNO | MB_ICONSTOP);
    // InitInstance reads this answer at the next start. Anything but Yes stores 0, so an earlier
    // Yes does not linger.
    settings::writeInt(settings::ResumeAnswer, answer == IDYES ? 1 : 0);
}

void CTrainerApp::settingsNotSaved(const QString& fileName) {
    // Later failures are ignored once a notice is due or shown, so the message names the file of
    // the first one.
    if (m_bSettingsNoticeShown || m_bSettingsNoticeDue)
        return;
    m_bSettingsNoticeDue = true;
    m_strUnsavedSettingsFile = fileName;
    // There are three cases. At exit the notice comes at once; with the main window up it is
    // posted to the event loop, outside the write that failed; before that only the flag is kept.
    // The timer is bound to the main window, so if the window goes first the call is dropped, and
    // the flag stays set for ExitInstance.
    if (m_bExiting)
        tellSettingsNotSaved();
    else if (m_bMainWindowShown)
        QTimer::singleShot(0, m_pMainWnd, [this] { tellSettingsNotSaved(); });
    // Before that, start-up tells as soon as the main window is shown.
}

void CTrainerApp::tellSettingsNotSaved() {
    // Safe to call at any time: without a pending notice nothing happens, which lets InitInstance
    // and ExitInstance call it unconditionally.
    if (!m_bSettingsNoticeDue)
        return;
    // Both flags change before the message box opens, because its event loop may run code that
    // fails to save again; settingsNotSaved then returns early.
    m_bSettingsNoticeDue = false;
    m_bSettingsNoticeShown = true;
    messageBox(loadString(res::IDS_SETTINGS_NOT_SAVED).arg(QDir::toNativeSeparators(m_strUnsavedSettingsFile)),
               QString(), MB_OK | MB_ICONEXCLAMATION, m_pMainWnd);
}

void CTrainerApp::registerTemplates() {
    // The reference to the member pointer lets one call both register the template and fill the
    // field that templateOfKind later reads.
    auto add = [this](CDocTemplate*& member, int id, DocumentClass doc, FrameClass frame, ViewClass view) {
        member = new CDocTemplate(id, std::move(doc), std::move(frame), std::move(view));
        AddDocTemplate(member);
    };
    // Kinds 0 and 7 share resource, document and frame, and differ only in the view; they still
    // need separate templates.
    add(m_pTemplateKind0, res::IDR_UNIT_MENU, runtimeClass<CMenuDoc>(), runtimeClass<CMenuFrame>(),
        runtimeClass<CUnitMenuView>());
    add(m_pTemplateKind7, res::IDR_UNIT_MENU, runtimeClass<CMenuDoc>(), runtimeClass<CMenuFrame>(),
        runtimeClass<CUnitMenu2View>());
    add(m_pTemplateKind1, res::IDR_COURSE, runtimeClass<CCourseDoc>(), runtimeClass<CCourseFrame1>(),
        runtimeClass<CCourseTextView>());
    add(m_pTemplateKind2, res::IDR_UNIT_LIST, runtimeClass<CCourseDoc>(), runtimeClass<CCourseFrame2>(),
        runtimeClass<CUnitListView>());
    add(m_pTemplateKind3, res::IDR_PRACTICE, runtimeClass<CCourseDoc>(), runtimeClass<CPracticeFrame>(),
        runtimeClass<CWaveView>());
    add(m_pTemplateKind4, res::IDR_LISTENING, runtimeClass<CListeningDoc>(), runtimeClass<CSplitFrame4>(),
        runtimeClass<CListeningListView>());
    add(m_pTemplateKind9, res::IDR_UNIT_TEST, runtimeClass<CQuizDoc>(), runtimeClass<CSplitFrame9>(),
        runtimeClass<CUnitTestSetupView>());
    add(m_pTemplateKind5, res::IDR_PICTURE_QUIZ, runtimeClass<CQuizDoc>(), runtimeClass<CSplitFrame5>(),
        runtimeClass<CQuizSetupView>());
    add(m_pTemplateKind6, res::IDR_WORD_QUIZ, runtimeClass<CQuizDoc>(), runtimeClass<CSplitFrame6>(),
        runtimeClass<CQuizSetup6View>());
    // The right-hand chart is not named here, as CReportFrame adds it itself; the template
    // supplies only the left view.
    add(m_pTemplateReport, res::IDR_REPORT, runtimeClass<CReportDoc>(), runtimeClass<CReportFrame>(),
        runtimeClass<CReportTextView>());
}

CDocTemplate* CTrainerApp::templateOfKind(int kind) const {
    const WindowKindInfo* info = windowKind(kind);
    // The table holds a pointer to a member, resolved against this object. The result is therefore
    // null for a known kind too until registerTemplates has run.
    return info ? this->*(info->templateMember) : nullptr;
}

CDocument* CTrainerApp::openKind(int kind, bool makeVisible) const {
    const WindowKindInfo* info = windowKind(kind);
    CDocTemplate* t = templateOfKind(kind);
    // This test also covers info: templateOfKind returns null whenever windowKind does, so the
    // dereference below is valid.
    if (!t)
        return nullptr;
    return opensByNameAtStartUp(*info) ? t->OpenDocumentFile(QLatin1String(kCourseDocumentName), makeVisible)
                                       : t->OpenNewDocument(makeVisible);
}

bool CTrainerApp::InitInstance() {
    // 1. The settings live in the user's configuration folder (platform::Profile). A value that cannot be stored
    // there still serves this run.
    profile().setWriteFailureHandler([this](const QString& fileName) { settingsNotSaved(fileName); });
    // 2. ProgramDirectory, written at every start: where the course files lie, beside the program in a build or in
    // the installation's data folder.
    settings::writeString(settings::ProgramDirectory, settings::programDataDirectory(programDirectoryFromPath(
                                                          QCoreApplication::applicationFilePath())));
    // The interface language chosen in the options dialog (or the system's), before any window is made.
    installTranslations(settings::readString(settings::ProgramDirectory) + QLatin1String(kTranslationsFolder),
                        languageOfChoice(settings::readString(settings::InterfaceLanguage)));
    // Recording uses the microphone chosen under Options.
    useRememberedMicrophone();
    // What writes killed half way in an earlier run left behind (needs ProgramDirectory for the catalogues).
    removeStrayFiles();
    // 3. No recent-file list: the program opens no files of its own.
    // 4. Start of the run.
    m_timeStart = currentTime();
    // 5. Usage of earlier runs.
    const int b = settings::readInt(settings::UsageDays, 0);
    const int c = settings::readInt(settings::UsageHours, 0);
    const int d = settings::readInt(settings::UsageMinutes, 0);
    const int e = settings::readInt(settings::UsageSeconds, 0);
    // The parts go in as days, hours, minutes, seconds, the same order in which writeUsageAtExit
    // stores them.
    m_totalUsage = usage::join({b, c, d, e});
    // Set only now that the earlier usage is loaded, since it allows ExitInstance to write the
    // total back.
    m_bStarted = true;
    // 6.
    InitTextFontDefaults();
    // 7.
    registerTemplates();
    // 8.
    auto* frame = new CMainFrame;
    // The templates are registered before this point, so they are ready when the main window comes
    // up. On failure m_pMainWnd stays null and the program does not go on.
    if (!frame->LoadFrame(res::IDR_MAINFRAME)) {
        delete frame;
        return false;
    }
    m_pMainWnd = frame;
    // 9.
    frame->showMaximized();
    // The flag goes up before the call below, which tells of a failure noted during the steps
    // above; a later failure takes the timer route.
    m_bMainWindowShown = true;
    tellSettingsNotSaved();
    // 10.
    if (settings::readString(settings::CourseDirectory).isEmpty())
        frame->OnFirstStart();
    // 11.
    const int resume = settings::readInt(settings::ResumeOption, 0);
    // The answer counts only with option 2; option 1 reopens without it, and any other value leads
    // to the menu.
    const int answer = settings::readInt(settings::ResumeAnswer, 0);
    const int kind = settings::readInt(settings::LastWindowKind, 0);
    // 12. and 13.
    if (resume == 1 || (resume == 2 && answer == 1)) {
        // A stored number outside the range opens nothing, and start-up carries on with just the
        // main window.
        if (kind >= 0 && kind <= 12)
            openKind(kind);
        // A reopened course window shows its record as its command does: the media panel with the record's picture.
        if (const WindowKindInfo* info = windowKind(kind); info && info->followUp == KindFollowUp::ShowCurrentRecord)
            if (CCourseDoc* doc = CCourseDoc::GetActive())
                doc->ShowCurrentRecord();
    } else {
        // The remembered kind is reset along with opening the menu, so askResumeAtExit does not
        // offer a window of an earlier run.
        settings::writeInt(settings::LastWindowKind, 0);
        openKind(0);
        // No window name is wanted beside the menu, so the placeholder in the title is replaced by
        // nothing.
        frame->SetWindowText(loadString(res::IDS_APPLICATION_TITLE).replace(QLatin1String("%1"), QString()));
        if (CMDIChildWnd* child = frame->MDIGetActive())
            child->SetWindowText(titleOfString(1400));
    }
    frame->UpdateCommandUI();
    // 14.
    ShowTipAtStartup();
    return true;
}

void CTrainerApp::InitTextFontDefaults() {
    const QString face = settings::readString(settings::FontFace, QLatin1String(kFace15));
    const int size = settings::readInt(settings::FontSize, 60);
    char stored[LogFont::kSize] = {};
    // A font block that is already stored ends the method, which leaves the colour alone as well:
    // the two defaults are written together or not at all.
    if (ReadProfileBlock(settings::TextFont.section, settings::TextFont.entry, stored, LogFont::kSize) != 0)
        return;
    const LogFont font = LogFont::make(face, size, 400, 2);
    const QByteArray bytes = font.toBytes();
    WriteProfileBlock(settings::TextFont.section, settings::TextFont.entry, bytes.constData(), int(bytes.size()));
    const QByteArray blue = colourBytes(0, 0, 255);
    // The length must match the four bytes that colourBytes builds.
    WriteProfileBlock(settings::TextColour.section, settings::TextColour.entry, blue.constData(), 4);
}

void CTrainerApp::ShowTipAtStartup() {
    // Any value but 0 turns the tips off; a missing setting counts as 0, so tips are shown by
    // default.
    if (settings::readInt(settings::TipsOff, 0) != 0)
        return;
    CTipDialog dialog(nullptr);
    runModal(&dialog);
    // A modal seam may answer without closing the dialog.
    dialog.StoreSettings();
}

void CTrainerApp::ShowHelp(int context, int command) {
    // The path is worked out at each call, so it follows the interface language in force at that
    // moment.
    const QString path = helpFilePath(settings::readString(settings::ProgramDirectory), interfaceLanguage());
    if (!QFileInfo(path).isFile()) {
        messageBox(
            loadString(res::IDS_HELP_MISSING).replace(QLatin1String("%1"), loadString(res::IDS_HELP_MISSING_INSERT)),
            QString(), MB_OK);
        return;
    }
    // Only the low 16 bits choose the topic: a context of 0x1000A asks for topic 10.
    showHelpTopic(path, context & 0xffff, command);
}

void CTrainerApp::OnHelpContents() {
    ShowHelp(0, HELP_CONTENTS);
}

int CTrainerApp::ReadProfileBlock(const char* section, const char* entry, void* buffer, int size,
                                  const void* defaultData) const {
    return profile().readBlock(section, entry, buffer, size, defaultData);
}

bool CTrainerApp::WriteProfileBlock(const char* section, const char* entry, const void* data, int size) {
    return profile().writeBlock(section, entry, data, size);
}
