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

// ---- the first course's menu ---------------------------------------------------------------------------------------

// The view of window kind 0: twenty picture buttons, one for each unit of the first course. Opening it makes the
// first course active. The button of an existing unit makes that unit current at its first record and has the
// main window open the course window (command 1410); a button beyond the last unit has it open the second
// course's menu (command 1490). Each button's tool tip is its unit's title.
class CUnitMenuView : public platform::CFormView {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 20;
    static constexpr int kFirstButtonId = 1000;
    static constexpr int kFirstPicture = 1311;

    // Chooses the layout by the screen width.
    CUnitMenuView();

    void OnInitialUpdate() override;
    // Control id 1000 + i pressed; i is read from the command being handled.
    void OnUnitButton();
    // Answers requests for the twenty buttons.
    void OnToolTipText(ToolTipRequest& request);

    QPushButton* button(int i) const { return m_buttons.value(i); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QList<QPushButton*> m_buttons; // children of the form
    QLabel* m_pHeading;
};

// Answers a tool tip request the way a unit menu's view does when it sees a QEvent::ToolTip on one of its
// buttons: shows the text at the event's position when the request was handled, as plain text (hides the tip when
// that text is empty), ignores the event otherwise.
void showToolTipAnswer(const ToolTipRequest& request, QEvent* event);
