#pragma once

#include "platform/DocTemplate.h"

#include <QString>

#include <cstdint>

class CMainFrame;

// The application object: start-up, the document templates of the thirteen window kinds, help, and at its end
// the usage write-back and the resume question.
class CTrainerApp : public platform::CWinApp {
public:
    CTrainerApp();
    // Closes what is still open; the accounting of the run is ExitInstance's.
    ~CTrainerApp() override;

    // The end of the run, once: closes every window, adds the run to the usage total and writes it back (or clears
    // it when asked to), then asks whether the last window kind should be reopened next time when the resume option
    // says so.
    void ExitInstance();

    // The start-up sequence; false ends the program before its event loop runs.
    bool InitInstance();
    void InitTextFontDefaults();
    void ShowTipAtStartup();

    // Help: context with command HELP_CONTEXT (1) or HELP_CONTENTS (3). A missing help file is reported.
    void ShowHelp(int context, int command) override;
    void OnHelpContents();

    // Raw-byte settings (see platform::Profile::readBlock / writeBlock).
    int ReadProfileBlock(const char* section, const char* entry, void* buffer, int size,
                         const void* defaultData = nullptr) const;
    bool WriteProfileBlock(const char* section, const char* entry, const void* data, int size);

    // The template of window kind 0 to 12, or null.
    platform::CDocTemplate* templateOfKind(int kind) const;
    // Opens window kind 0 to 12 through its template, as a new document or by the fixed document name as the kind
    // requires; null for a kind outside 0 to 12 or when the window cannot be opened.
    platform::CDocument* openKind(int kind, bool makeVisible = true) const;

    CMainFrame* mainFrame() const;

    std::int64_t m_timeStart = 0;    // start of the run, whole seconds
    std::int32_t m_totalUsage = 0;   // usage of earlier runs, whole seconds

    platform::CDocTemplate* m_pTemplateKind3 = nullptr;
    platform::CDocTemplate* m_pTemplateKind1 = nullptr;
    platform::CDocTemplate* m_pTemplateKind2 = nullptr;
    platform::CDocTemplate* m_pTemplateKind0 = nullptr;
    platform::CDocTemplate* m_pTemplateKind7 = nullptr;
    platform::CDocTemplate* m_pTemplateKind4 = nullptr;
    platform::CDocTemplate* m_pTemplateKind9 = nullptr;
    platform::CDocTemplate* m_pTemplateKind5 = nullptr;
    platform::CDocTemplate* m_pTemplateKind6 = nullptr;
    platform::CDocTemplate* m_pTemplateReport = nullptr;

private:
    void registerTemplates();
    void writeUsageAtExit();
    void askResumeAtExit();
    // A settings write did not reach the file: the learner is told once per run, when the main window is up (or at
    // once at exit), never from inside the write (which may run in a paint handler).
    void settingsNotSaved(const QString& fileName);
    void tellSettingsNotSaved();
    bool m_bStarted = false;
    bool m_bMainWindowShown = false;
    bool m_bExiting = false;
    bool m_bSettingsNoticeDue = false;
    bool m_bSettingsNoticeShown = false;
    QString m_strUnsavedSettingsFile;
};

// The application object, or null.
CTrainerApp* theApp();

// The fixed document name under which kinds 1, 2, 3 and 8 are opened by name.
inline constexpr const char* kCourseDocumentName = "Course";
// The help file, relative to ProgramDirectory.
inline constexpr const char* kHelpFileName = "help/index.html";
// The folder of the program's translations in the program directory (translations/CMakeLists.txt).
inline constexpr const char* kTranslationsFolder = "translations";
// The help pages of the interface language: help/<language>/index.html in the program directory where they are
// there, the English help/index.html otherwise.
QString helpFilePath(const QString& programDirectory, const QString& language);

// ProgramDirectory from the program's path: the path up to its last separator, followed by one separator
// ("/" alone when the path holds none; empty for an empty path).
QString programDirectoryFromPath(const QString& programPath);
