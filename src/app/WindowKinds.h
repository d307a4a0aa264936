#pragma once

#include "core/Resource.h"

#include <array>

class CTrainerApp;
namespace platform {
class CDocTemplate;
}

// How a window kind's template opens its document.
enum class KindOpen {
    New,              // a new, empty document
    FixedName,        // by the fixed document name (kCourseDocumentName)
    ApplicationTitle, // the command opens it by the application title; start-up by the fixed document name
    ReportFile,       // the command opens its family's report file; start-up opens a new, empty document
};

// When the window-kind command writes LastWindowKind: before the template opens the window, right after it (before
// the follow-up), or as the command's last step.
enum class KindRecord { BeforeOpening, AfterOpening, Last };

// What the window-kind command does once the window is open. Each step that needs a document or view of a class
// does nothing when the newly active window has none.
enum class KindFollowUp {
    ApplicationCaption, // the main window's caption := the application title
    ShowCurrentRecord,  // the active course document shows its current record
    PracticeCaptions,   // the main caption := the kind's title; the child's := the first course's unit title
    StartListening,     // the listening view's start routine
    StartPictureQuiz,   // the picture quiz view is marked started, then shows its picture
    RefreshSetupPane,   // the word quiz's setup pane, or the unit test's, which derives from it
};

// One row of the window-kind table: everything the start-up and the window-kind commands need to open a kind.
struct WindowKindInfo {
    int kind;
    int command;     // the command that opens it (its id is the kind's title string, but for kind 8)
    int titleString; // the kind's title: the text before the first line feed
    int templateId;  // the resource id of its template
    platform::CDocTemplate* CTrainerApp::*templateMember;
    KindOpen open;
    KindRecord record;
    KindFollowUp followUp;
    bool waitCursor; // shown for the whole command
};

// The thirteen kinds, row k for kind k.
const std::array<WindowKindInfo, res::kWindowKindCount>& windowKindTable();
// The row of kind 0 to 12, or of the command that opens it; null for anything else.
const WindowKindInfo* windowKind(int kind);
const WindowKindInfo* windowKindOfCommand(int command);
// The lowest and the highest command id of the table: the commands between them open window kinds.
int firstWindowKindCommand();
int lastWindowKindCommand();

// Start-up opens the kind by the fixed document name (not as a new document).
constexpr bool opensByNameAtStartUp(const WindowKindInfo& info) {
    return info.open == KindOpen::FixedName || info.open == KindOpen::ApplicationTitle;
}
