#pragma once

// Resource ids the program shares between its folders: window kinds, document templates, commands, strings and
// controls. The numbers are the program's own and stored nowhere but here.

namespace res {

// ---- window kinds ----------------------------------------------------------------------------------------------
inline constexpr int kWindowKindCount = 13;

// Title string of each window kind (the text before its first line feed); kind 8 shares kind 7's.
constexpr int kindTitleString(int kind) {
    constexpr int titles[kWindowKindCount] = {1400, 1410, 1420, 1430, 1450, 1470, 1480,
                                              1490, 1490, 1460, 1465, 1475, 1485};
    return kind >= 0 && kind < kWindowKindCount ? titles[kind] : 0;
}

// ---- document templates ----------------------------------------------------------------------------------------
inline constexpr int IDR_UNIT_MENU = 1540;  // kinds 0 and 7
inline constexpr int IDR_MAINFRAME = 1600;
inline constexpr int IDR_COURSE = 10010;    // kinds 1 and 8
inline constexpr int IDR_PRACTICE = 10030;  // kind 3
inline constexpr int IDR_UNIT_LIST = 10050; // kind 2
inline constexpr int IDR_REPORT = 10060;    // kinds 10, 11, 12
inline constexpr int IDR_UNIT_TEST = 12002; // kind 9
inline constexpr int IDR_LISTENING = 13007; // kind 4
inline constexpr int IDR_PICTURE_QUIZ = 13011; // kind 5
inline constexpr int IDR_WORD_QUIZ = 13012;    // kind 6

// ---- window-kind commands: the id of each is its title string ------------------------------------------------
inline constexpr int ID_OPEN_KIND0 = 1400;
inline constexpr int ID_OPEN_KIND1 = 1410;
inline constexpr int ID_OPEN_KIND2 = 1420;
inline constexpr int ID_OPEN_KIND3 = 1430;
inline constexpr int ID_OPEN_KIND4 = 1450;
inline constexpr int ID_OPEN_KIND5 = 1470;
inline constexpr int ID_OPEN_KIND6 = 1480;
inline constexpr int ID_OPEN_KIND7 = 1490;
inline constexpr int ID_OPEN_KIND9 = 1460;
inline constexpr int ID_OPEN_KIND10 = 1465;
inline constexpr int ID_OPEN_KIND11 = 1475;
inline constexpr int ID_OPEN_KIND12 = 1485;
// Kind 8 has no menu entry or tool-bar button: the second course's unit menu sends it.
inline constexpr int ID_OPEN_KIND8 = 1495;

// ---- standard commands -----------------------------------------------------------------------------------------
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_HELP_INDEX = 57666;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

// ---- commands of our own ---------------------------------------------------------------------------------------
inline constexpr int ID_OPTIONS = 32771;
inline constexpr int ID_CHOOSE_USER_DIRECTORY = 32772;
inline constexpr int ID_PROGRAM_INFO = 32773;
inline constexpr int ID_RESET_USAGE = 32774;
// View → Media panel: shows or hides the media panel of the active window's kind.
inline constexpr int ID_VIEW_MEDIA_PANEL = 32775;
// Quiz → Word statistics: the statistics window of the course's words.
inline constexpr int ID_WORD_STATISTICS = 32776;

// course window
inline constexpr int ID_NEXT_RECORD = 32780;
inline constexpr int ID_PREV_RECORD = 32781;
inline constexpr int ID_NEXT_UNIT = 32782;
inline constexpr int ID_PREV_UNIT = 32783;
inline constexpr int ID_UNIT_HELP = 32784;
inline constexpr int ID_TEXT_FONT = 32785;
inline constexpr int ID_COURSE_SETTINGS = 32786;
inline constexpr int ID_COURSE_OPTIONS = 32787;
inline constexpr int ID_COURSE_OPTIONS2 = 32788;
inline constexpr int ID_PLAY_RECORD = 32789;
inline constexpr int ID_STEP_FAST_BACK = 32790;
inline constexpr int ID_STEP_TIMED_BACK = 32791;
inline constexpr int ID_STEP_STOP = 32792;
inline constexpr int ID_STEP_TIMED_FORWARD = 32793;
inline constexpr int ID_STEP_FAST_FORWARD = 32794;
inline constexpr int ID_ZOOM_50 = 32795;
inline constexpr int ID_ZOOM_100 = 32796;
inline constexpr int ID_ZOOM_200 = 32797;
inline constexpr int ID_ZOOM_300 = 32798;
inline constexpr int ID_TOGGLE_SECOND_TEXTS = 32799;
inline constexpr int ID_TOGGLE_FIRST_TEXTS = 32800;

// quizzes
inline constexpr int ID_SHOW_PICTURE = 1026;
inline constexpr int ID_PLAY_SOUNDS = 1027;
inline constexpr int ID_SETUP_START = 1028;
inline constexpr int ID_TOGGLE_SHOW_FLAG = 32810;
inline constexpr int ID_START_QUIZ = 32811;
inline constexpr int ID_QUIZ_NOTICE1 = 32812;
inline constexpr int ID_QUIZ_NOTICE2 = 32813;
inline constexpr int ID_NEW_ROUND = 32814;

// ---- status-bar indicators -------------------------------------------------------------------------------------
inline constexpr int ID_SEPARATOR = 0;
inline constexpr int ID_INDICATOR_COURSE = 28692;
inline constexpr int ID_INDICATOR_UNIT = 28693;
inline constexpr int ID_INDICATOR_RUN_TIME = 28686;
inline constexpr int ID_INDICATOR_TOTAL_TIME = 28687;
inline constexpr int ID_INDICATOR_RESET = 28694;

// ---- strings ---------------------------------------------------------------------------------------------------
inline constexpr int IDS_APPLICATION_TITLE = 28674;
inline constexpr int IDS_HELP_MISSING = 28684;
inline constexpr int IDS_HELP_MISSING_INSERT = 18750;
inline constexpr int IDS_RESUME_QUESTION = 28688;
inline constexpr int IDS_SETTINGS_NOT_SAVED = 28689; // %1: the settings file
inline constexpr int IDS_PROGRAM_INFO = 12009;
inline constexpr int IDS_USER_DIRECTORY_TITLE = 12010;
inline constexpr int IDS_NOTICE = 14360;

} // namespace res
