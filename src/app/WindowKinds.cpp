/*
 * Holds the one table that ties each window kind to its command, title, template and way of
 * opening, and answers lookups in it by kind or by command. The lookups return pointers into that
 * table, so callers share its rows and own nothing. The lowest and highest command ids are
 * computed from the same rows, so they follow any change to the table.
 */
#include "WindowKinds.h"

#include "TrainerApp.h"
#include "core/Resource.h"

#include <algorithm>

using namespace res;

// Built on the first call and kept until the program ends, so references and pointers to its rows
// stay valid. The rows must stay in kind order, because windowKind uses the kind as the index. A
// template member does not identify a kind: kinds 1 and 8 share one, and so do 10, 11 and 12.
const std::array<WindowKindInfo, kWindowKindCount>& windowKindTable() {
    using enum KindOpen;
    using enum KindRecord;
    using enum KindFollowUp;
    using App = CTrainerApp;
    // clang-format off
    static const std::array<WindowKindInfo, kWindowKindCount> table = {{
        {0,  ID_OPEN_KIND0,  kindTitleString(0),  IDR_UNIT_MENU,    &App::m_pTemplateKind0,  New,              Last,          ApplicationCaption, false},
        {1,  ID_OPEN_KIND1,  kindTitleString(1),  IDR_COURSE,       &App::m_pTemplateKind1,  ApplicationTitle, Last,          ShowCurrentRecord,  false},
        {2,  ID_OPEN_KIND2,  kindTitleString(2),  IDR_UNIT_LIST,    &App::m_pTemplateKind2,  FixedName,        Last,          ShowCurrentRecord,  true},
        {3,  ID_OPEN_KIND3,  kindTitleString(3),  IDR_PRACTICE,     &App::m_pTemplateKind3,  FixedName,        Last,          PracticeCaptions,   false},
        {4,  ID_OPEN_KIND4,  kindTitleString(4),  IDR_LISTENING,    &App::m_pTemplateKind4,  New,              AfterOpening,  StartListening,     false},
        // The quiz documents read LastWindowKind as they open: kinds 5, 6 and 9 record it first.
        {5,  ID_OPEN_KIND5,  kindTitleString(5),  IDR_PICTURE_QUIZ, &App::m_pTemplateKind5,  New,              BeforeOpening, StartPictureQuiz,   false},
        {6,  ID_OPEN_KIND6,  kindTitleString(6),  IDR_WORD_QUIZ,    &App::m_pTemplateKind6,  New,              BeforeOpening, RefreshSetupPane,   false},
        {7,  ID_OPEN_KIND7,  kindTitleString(7),  IDR_UNIT_MENU,    &App::m_pTemplateKind7,  New,              Last,          ApplicationCaption, false},
        {8,  ID_OPEN_KIND8,  kindTitleString(8),  IDR_COURSE,       &App::m_pTemplateKind1,  FixedName,        BeforeOpening, ShowCurrentRecord,  true},
        {9,  ID_OPEN_KIND9,  kindTitleString(9),  IDR_UNIT_TEST,    &App::m_pTemplateKind9,  New,              BeforeOpening, RefreshSetupPane,   false},
        {10, ID_OPEN_KIND10, kindTitleString(10), IDR_REPORT,       &App::m_pTemplateReport, ReportFile,       BeforeOpening, ApplicationCaption, false},
        {11, ID_OPEN_KIND11, kindTitleString(11), IDR_REPORT,       &App::m_pTemplateReport, ReportFile,       BeforeOpening, ApplicationCaption, false},
        {12, ID_OPEN_KIND12, kindTitleString(12), IDR_REPORT,       &App::m_pTemplateReport, ReportFile,       BeforeOpening, ApplicationCaption, false},
    }};
    // clang-format on
    return table;
}

const WindowKindInfo* windowKind(int kind) {
    return kind >= 0 && kind < kWindowKindCount ? &windowKindTable()[kind] : nullptr;
}

// Searches by command and not by title string, which kinds 7 and 8 share: 1490 finds row 7 and
// 1495 row 8.
const WindowKindInfo* windowKindOfCommand(int command) {
    const auto& table = windowKindTable();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [command](const WindowKindInfo& info) { return info.command == command; });
    return it == table.end() ? nullptr : &*it;
}

int firstWindowKindCommand() {
    const auto& table = windowKindTable();
    // The table is never empty, so the result can be dereferenced unchecked.
    return std::min_element(table.begin(), table.end(),
                            [](const auto& a, const auto& b) { return a.command < b.command; })
        ->command;
}

int lastWindowKindCommand() {
    const auto& table = windowKindTable();
    // The ids do not rise with the kinds: the last row has 1485, but the highest is kind 8's 1495.
    // Ids inside the range may still belong to no kind, such as 1401, for which
    // windowKindOfCommand gives null.
    return std::max_element(table.begin(), table.end(),
                            [](const auto& a, const auto& b) { return a.command < b.command; })
        ->command;
}
