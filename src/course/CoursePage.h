#pragma once

// The page of the course text view: everything it draws for the current record, computed without a window.
//
// Coordinates are logical units of the page: x to the right, y upward, the page starting at y = 0 and running
// downward into negative y; one centimetre is 50 units at 100 % zoom. Texts are placed by their top-left corner;
// pictures are drawn downward from their top-left corner with their pixel width and height taken as logical units.
//
// The page (for the record r of unit u, r := 0 when it lies beyond the unit):
// - first block, entry j = 1 to 4 at depth d = 190 · (j − 1): the entry text at (100, −d) in the entry font and
//   colour; when the second lines are shown and the entry text is not empty, the mark of the second text type
//   (picture 701 at (0, −5 − d), the type's picture at (40, −5 − d), depth d + 110) and the second typed text at
//   (100, −(d + 110)) in font B and colour B;
// - second block, entry j at depth e = y0 + 70 · j: when the first typed texts are shown and the text is not
//   empty, the picture of the first text type at (130, 20 − e) and the text at (180, 30 − e) in font A and
//   colour A;
// - recording icons, entry j at depth d = y0 − 20 + 70 · j, for entries that have a sound key: 703 at (30, −5 − d)
//   when speaker A's recording exists, 704 at (80, −5 − d) when speaker B's does, and the entry number at (0, −d)
//   in the label font (colour A).
// Every text is preceded by the sentence margin. Every paint reads the settings and the unit file again.

#include "platform/LogFont.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

inline constexpr int IDS_ENTRY_NUMBER_PATTERN = 28711; // at most 7 characters once formatted
inline constexpr int kEntryNumberLength = 7;
inline constexpr int IDS_DEFAULT_TYPE_SIZE = 28712; // the default of TypeSizeA and TypeSizeB

inline constexpr int IDB_SECOND_TYPE_MARK = 701;
inline constexpr int IDB_RECORDING_A = 703;
inline constexpr int IDB_RECORDING_B = 704;

// The page area: the scroll area of the view is twice a page.
inline constexpr int kPageWidthUnits = 2048;
inline constexpr int kPageHeightUnits = 600;

constexpr int entryDepth(int j) {
    return 190 * (j - 1);
}
constexpr int secondLineDepth(int j) {
    return entryDepth(j) + 110;
}
constexpr int typedTextDepth(int y0, int j) {
    return y0 + 70 * j;
}
constexpr int recordIconDepth(int y0, int j) {
    return y0 - 20 + 70 * j;
}

// The depth at which the second block starts, by the screen height in pixels and whether entries 3 and 4 of the
// record are both empty (the page then takes it lower where the second block would reach into the first block's
// texts):
//   below 480: h · 500 / 600 or h · 560 / 600 (rounded); 480 to 599: 450 or 500; 600 to 767: 500 or 560;
//   768 and more: h · 500 / 600 or h · 560 / 600 (rounded).
int pageY0(int screenHeight, bool entries34Empty);

enum class PageFont { Entry, TypeA, TypeB, Label };

struct PageItem {
    enum Kind { Text, Picture };
    Kind kind = Text;
    QPoint at;                       // top-left corner
    QString text;                    // Text: exactly what is drawn, margin included
    PageFont font = PageFont::Entry; // Text
    QColor colour;                   // Text
    int pictureId = 0;               // Picture: resource id
    int entry = 0;                   // the entry (1 to 4) of an entry text or a recording icon; else 0
};

struct CoursePage {
    int unit = 0;
    int record = 0; // the record drawn
    int y0 = 0;
    platform::LogFont entryFont;
    platform::LogFont fontA;
    platform::LogFont fontB;
    platform::LogFont labelFont;
    QList<PageItem> items; // in drawing order

    const platform::LogFont& font(PageFont which) const;
};

struct CoursePageInput {
    int screenHeight = 768; // pixels
    int logPixelsY = 96;    // vertical pixels per inch of the view's screen
    // Where the unit's recordings lie (ending with a separator); empty: the unit has none.
    QString unitDirectory;
    // The position of the active course, the record as stored (CoursePosition).
    int unit = 0;
    int record = 0;
};

// The page of the given position: the unit's record, or its record 0 when the stored index lies beyond it.
CoursePage layoutCoursePage(const CoursePageInput& input);

// The texts of a page in reading order (top to bottom, then left to right), one a line, the sentence margins
// trimmed and empty texts left out: what a screen reader reads of the page.
QString coursePageReadingText(const CoursePage& page);

// The entry font: TextFont when stored, else face FontFace (default face 15, at most 31 bytes) with height
// FontSize (default 60), weight 400, variable pitch.
platform::LogFont entryTextFont();
// TextColour when both TextFont and TextColour are stored, else RGB(128, 0, 255).
QColor entryTextColour();
// Font A (role 1: the section of TextType) or font B (role 0: the section of SecondTextType): face TypeFaceA/B
// (default face), height TypeSizeA/B · 144 / logPixelsY (rounded), weight 400, proof quality, variable pitch.
platform::LogFont typeTextFont(int role, int logPixelsY);
// Height 25, weight 700, the default face.
platform::LogFont entryLabelFont();
