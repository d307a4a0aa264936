#pragma once

#include "platform/View.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

// ---- shared by the two unit menus ---------------------------------------------------------------------------------

// The form layouts of the unit menus, chosen by the screen width.
inline constexpr int IDD_UNIT_MENU_640 = 1550;  // width up to 640
inline constexpr int IDD_UNIT_MENU_800 = 1560;  // width 641 to 800
inline constexpr int IDD_UNIT_MENU_WIDE = 1570; // width above 800
int unitMenuTemplate(int screenWidth);

// The grid of picture buttons of a layout: the size a picture is shown at, the button around it, the columns and
// the gaps, and whether a heading is shown above the grid.
struct UnitMenuGrid {
    QSize picture;
    QSize button;
    int columns = 5;
    int spacing = 8;
    bool heading = false;
};
UnitMenuGrid unitMenuGrid(int templateId);

// Where button i (0 ≤ i < count) of a layout lies in a view of size area whose top rows down to top are taken by
// the heading: rows of the layout's columns (fewer when count is smaller), centred in the rest of the area, kept
// inside it from the top left when the area is too small.
QList<QRect> unitMenuButtonRects(int templateId, int count, QSize area, int top = 0);

// A tool tip text request for a control. It names the control by its window (byWindow) or by a tool id of its
// own; only requests by window are answered. The answer is copied into a buffer of kToolTipBufferSize characters
// including the terminator.
struct ToolTipRequest {
    bool byWindow = true;
    QWidget* window = nullptr; // the control, when byWindow
    int toolId = 0;            // otherwise
    QString text;              // the answer
    bool handled = false;
};
inline constexpr int kToolTipBufferSize = 80;
// The longest start of text that fits the tool-tip buffer (kToolTipBufferSize - 1 characters), cut between
// characters.
QString fitToolTipBuffer(const QString& text);

// The marker text the first menu writes to MarkerMenu when it switches to the second course.
inline constexpr const char* kMarkerSwitchToSecondCourse = "first menu: second course";

// Picture buttons of a unit menu: count push buttons on view's form with control ids firstId + i, each showing
// picture firstPicture + i at the layout's size and sized to it. The pictures and the command binding are given
// by attachUnitMenuButtons, at the view's initial update.
QList<QPushButton*> createUnitMenuButtons(QWidget* form, int count, int firstId);
void attachUnitMenuButtons(const QList<QPushButton*>& buttons, int firstPicture, int templateId, QObject* commandTarget,
                           QObject* toolTipFilter);
// The course's name above the grid, in the layouts that have room for it.
QLabel* createUnitMenuHeading(QWidget* form, const QString& text);
void layoutUnitMenu(const QList<QPushButton*>& buttons, QLabel* heading, int templateId, QSize area);

// Answers a tool tip request the way a unit menu's view does when it sees a QEvent::ToolTip on one of its
// buttons: shows the text at the event's position when the request was handled, as plain text (hides the tip when
// that text is empty), ignores the event otherwise.
void showToolTipAnswer(const ToolTipRequest& request, QEvent* event);

// What the two unit menus share: a form of picture buttons, one for each unit of a course, laid out by the
// screen width, with the course's name above them where there is room; each button sends its control id
// (1000 + i) as a command, and its tool tip is asked of the menu.
class CUnitMenuBase : public platform::CFormView {
    Q_OBJECT
public:
    static constexpr int kFirstButtonId = 1000;

    void OnInitialUpdate() override;
    // Control id 1000 + i pressed; i is read from the command being handled.
    virtual void OnUnitButton() = 0;
    virtual void OnToolTipText(ToolTipRequest& request) = 0;
    // What button i opens, as its tool tip and its accessible name say it (with the menu's course active).
    virtual QString unitButtonTitle(int i) const = 0;

    QPushButton* button(int i) const { return m_buttons.value(i); }

protected:
    // Chooses the layout by the screen width; count buttons showing pictures firstPicture + i, under the title of
    // string headingString.
    CUnitMenuBase(int count, int firstPicture, int headingString);
    // Makes the menu's course the active one (the last step of the initial update).
    virtual void makeCourseActive() = 0;
    // The unit of the button whose command is being handled; -1 for any other command.
    int pressedUnit() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QList<QPushButton*> m_buttons; // children of the form
    QLabel* m_pHeading;
    int m_nFirstPicture;
};
