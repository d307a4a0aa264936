/*
 * Lays out and serves a menu of picture buttons, one per unit, for views that supply the titles,
 * the course and the action. The screen width picks a template, which fixes picture size, button
 * size, columns and spacing. The constructor creates the buttons with consecutive control ids; the
 * initial update then gives them pictures, commands and tool tips and places them, and a resize
 * places them again. A press arrives as a command whose id is turned back into a unit index, while
 * tool tip events pass through the event filter to the derived view.
 */
#include "UnitMenuBase.h"

#include "platform/CmdTarget.h"
#include "platform/PlainText.h"
#include "platform/Resources.h"
#include "platform/System.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>

using namespace platform;

// ---- shared ---------------------------------------------------------------------------------------------------------

int unitMenuTemplate(int screenWidth) {
    // The bounds are inclusive: 640 takes the small template, 641 to 800 the middle one.
    if (screenWidth <= 640)
        return IDD_UNIT_MENU_640;
    if (screenWidth <= 800)
        return IDD_UNIT_MENU_800;
    return IDD_UNIT_MENU_WIDE;
}

UnitMenuGrid unitMenuGrid(int templateId) {
    // The pictures are 120 × 90; on a 640 × 480 screen the four rows only fit below the menu, tool and status
    // bars at a smaller size.
    switch (templateId) {
    case IDD_UNIT_MENU_640:
        // The small template also hides the heading, which leaves its height to the buttons.
        return {QSize(88, 66), QSize(94, 72), 5, 6, false};
    case IDD_UNIT_MENU_800:
        return {QSize(120, 90), QSize(128, 98), 5, 10, true};
    default:
        return {QSize(120, 90), QSize(128, 98), 5, 16, true};
    }
}

QList<QRect> unitMenuButtonRects(int templateId, int count, QSize area, int top) {
    const UnitMenuGrid grid = unitMenuGrid(templateId);
    QList<QRect> rects;
    // Also keeps a count of 0 from reaching the division by the number of columns.
    if (count <= 0)
        return rects;
    const int columns = qMin(count, grid.columns);
    // Rounds up: 7 buttons in 5 columns give (7 + 4) / 5 = 2 rows. At 128 by 98 with a spacing of
    // 10 they take 680 by 206, so an area 800 wide leaves 60 on the left.
    const int rows = (count + columns - 1) / columns;
    const int width = columns * grid.button.width() + (columns - 1) * grid.spacing;
    const int height = rows * grid.button.height() + (rows - 1) * grid.spacing;
    // A grid larger than the area starts at the left edge and at top, and runs over on the right
    // and below, so the first buttons stay in view.
    const int left = qMax(0, (area.width() - width) / 2);
    const int upper = top + qMax(0, (area.height() - top - height) / 2);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        rects.append(QRect(QPoint(left + column * (grid.button.width() + grid.spacing),
                                  upper + row * (grid.button.height() + grid.spacing)),
                           grid.button));
    }
    return rects;
}

QString fitToolTipBuffer(const QString& text) {
    constexpr int limit = kToolTipBufferSize - 1;
    if (text.size() <= limit)
        return text;
    int n = limit;
    // A character outside the basic plane takes two units; cutting between them would leave half a
    // character, so the text ends one unit earlier.
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

QList<QPushButton*> createUnitMenuButtons(QWidget* form, int count, int firstId) {
    QList<QPushButton*> buttons;
    // In one group the arrow keys move the focus through the grid of buttons by their places on the form.
    auto* group = new QButtonGroup(form);
    group->setExclusive(false);
    for (int i = 0; i < count; ++i) {
        auto* button = new QPushButton(form);
        group->addButton(button);
        // pressedUnit() relies on the ids running on without gaps from firstId.
        setControlId(button, firstId + i);
        button->setObjectName(QStringLiteral("unitButton%1").arg(i));
        buttons.append(button);
    }
    return buttons;
}

void attachUnitMenuButtons(const QList<QPushButton*>& buttons, int firstPicture, int templateId, QObject* commandTarget,
                           QObject* toolTipFilter) {
    const UnitMenuGrid grid = unitMenuGrid(templateId);
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton* button = buttons[i];
        // One picture for every state of the button.
        const QPixmap picture = loadPicture(firstPicture + i);
        // Set even when the picture cannot be loaded, so the property does not tell whether an
        // icon is there.
        button->setProperty("pictureId", firstPicture + i);
        if (!picture.isNull()) {
            button->setIcon(pictureIcon(firstPicture + i));
            button->setIconSize(grid.picture);
        }
        button->setFixedSize(grid.button);
        bindButtonCommand(button, commandTarget);
        button->installEventFilter(toolTipFilter);
    }
}

void layoutUnitMenu(const QList<QPushButton*>& buttons, QLabel* heading, int templateId, QSize area) {
    const UnitMenuGrid grid = unitMenuGrid(templateId);
    int top = 0;
    if (heading) {
        heading->setVisible(grid.heading);
        if (grid.heading) {
            heading->setGeometry(0, 8, area.width(), heading->sizeHint().height());
            // bottom() is the last row inside the rectangle: a heading 30 high at y = 8 ends at
            // 37, so the buttons' area starts at 45. Without a heading it starts at 0.
            top = heading->geometry().bottom() + 8;
        }
    }
    const QList<QRect> rects = unitMenuButtonRects(templateId, int(buttons.size()), area, top);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry(rects[i]);
}

QLabel* createUnitMenuHeading(QWidget* form, const QString& text) {
    auto* heading = new QLabel(text, form);
    heading->setObjectName(QStringLiteral("unitMenuHeading"));
    heading->setAlignment(Qt::AlignCenter);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

void showToolTipAnswer(const ToolTipRequest& request, QEvent* event) {
    // The cast holds for tool tip events alone; eventFilter() checks the type before calling.
    auto* help = static_cast<QHelpEvent*>(event);
    if (!request.handled) {
        QToolTip::hideText();
        // A request nobody answered hides the old tip and leaves the event ignored; an answered
        // one with empty text just hides the tip.
        event->ignore();
        return;
    }
    if (request.text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), plainToolTip(request.text), request.window);
}

// ---- the base -------------------------------------------------------------------------------------------------

CUnitMenuBase::CUnitMenuBase(int count, int firstPicture, int headingString)
    : CFormView(unitMenuTemplate(GetSystemMetrics(SM_CXSCREEN)))
    , m_nFirstPicture(firstPicture) {
    m_pHeading = createUnitMenuHeading(form(), titleOfString(headingString));
    m_buttons = createUnitMenuButtons(form(), count, kFirstButtonId);
    // The range includes its last id, hence the - 1. The handler gets no index and asks
    // pressedUnit() for it.
    onCommandRange(kFirstButtonId, kFirstButtonId + count - 1, [this](int) { OnUnitButton(); });
}

// Needs at least one button, since the first takes the focus. The virtual calls are made here
// because in the constructor they would not reach the derived view.
void CUnitMenuBase::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    attachUnitMenuButtons(m_buttons, m_nFirstPicture, templateId(), this, this);
    // The keyboard starts on the first unit when the window is activated.
    setFocusProxy(m_buttons.first());
    layoutUnitMenu(m_buttons, m_pHeading, templateId(), form()->size());
    makeCourseActive();
    // A picture button says nothing by itself: screen readers read the unit's title.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setAccessibleName(unitButtonTitle(i));
}

int CUnitMenuBase::pressedUnit() const {
    const int i = currentCommandId() - kFirstButtonId;
    // An id outside the buttons' range gives -1, which callers must check before using it as a
    // unit.
    return i >= 0 && i < m_buttons.size() ? i : -1;
}

bool CUnitMenuBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        ToolTipRequest request;
        request.window = static_cast<QWidget*>(watched);
        OnToolTipText(request);
        showToolTipAnswer(request, event);
        // The event ends here even when unanswered, so the button does not process it as well.
        return true;
    }
    return CFormView::eventFilter(watched, event);
}

bool CUnitMenuBase::viewportEvent(QEvent* event) {
    // Only positions change with the window: sizes and columns come from the template.
    if (event->type() == QEvent::Resize)
        layoutUnitMenu(m_buttons, m_pHeading, templateId(), form()->size());
    return CFormView::viewportEvent(event);
}
