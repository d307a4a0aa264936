#pragma once

#include "ClipPlayer.h"
#include "platform/Picture.h"

#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

class CMediaPanel;

// A child frame that owns a media panel. The course document and the quiz views reach the panel of the active
// child frame through activeMediaPanel().
class IMediaPanelOwner {
public:
    virtual CMediaPanel* mediaPanel() = 0;

protected:
    ~IMediaPanelOwner() = default;
};

// The media panel of the main frame's active child frame; null when there is no main frame, no active child or a
// child without a panel.
CMediaPanel* activeMediaPanel();

// Where the child frames put their panel, in screen coordinates: x = screen width − width of a horizontal
// scroll-bar arrow − 325, y = 100.
QPoint mediaPanelPosition();

// A view whose parts the media panel must leave uncovered (a quiz's answers, score line and mood picture, a list's
// columns, the sentence on a page). The panel looks for these among its owner's widgets each time it is placed.
class IMediaPanelClearance {
public:
    // The rectangles, in screen coordinates, that the panel must not cover.
    virtual QList<QRect> panelClearance() const = 0;
    // Called with the place the panel takes (screen coordinates) where it would cover some of them: where the
    // learner put it, or where no place inside the screen leaves every rectangle uncovered. Lays the view out so
    // that its parts lie beside the panel. True when the layout changed.
    virtual bool makeRoomForPanel(const QRect& panel) {
        Q_UNUSED(panel);
        return false;
    }
    // Called when the panel no longer needs the room: it is hidden by the learner, or placed where it covers none
    // of the view's own layout. The view takes that layout again. True when the layout changed.
    virtual bool restoreLayout() { return false; }

protected:
    ~IMediaPanelClearance() = default;
};

// at moved the least so that a window of size frame at it lies inside area (its top left inside when it is larger).
QPoint clampToArea(QPoint at, QSize frame, const QRect& area);
// Where a panel of size frame that wants to be at wanted goes inside available: wanted (moved inside available)
// when the panel there covers none of keepClear, else the place nearest to it that covers none, beside or below
// one of them or at an edge of the screen; none when every such place covers one.
std::optional<QPoint> freePanelPosition(QPoint wanted, QSize frame, const QRect& available,
                                        const QList<QRect>& keepClear);

// A small floating window that shows the media of the current item: a clip, played in an embedded player, or a
// still picture (platform::Picture): a classic metafile at 0.1 mm per unit or, placeable with no mapping of its
// own, through its header, scaled down to fit; an SVG, PNG or JPEG picture scaled to fit, its aspect kept. Which media
// it follows is told by the PanelSource setting: 0 the course record's media files, as the course document hands them
// over (the clip when it exists, else the picture), 1 the alternate quiz-media section (kind 0 is a clip), 2 the
// current quiz (kind 2 is a clip); any other value shows the grey panel only. The source and the quiz settings are read
// again at every reload and paint.
//
// A tool window owned by its child frame, hidden until the owner shows it; the owner keeps it as a member and
// destroys it before its other members. Nothing multimedia exists before the first clip is opened.
//
// The panel never takes the keyboard focus: it is shown without being activated and does not accept the focus, so
// the exercise keeps the keys. It stays where the learner drags it, in this window and the next ones and at the next
// start (PanelLeft, PanelTop), kept inside the screen; wherever it would cover what an exercise view keeps clear
// (IMediaPanelClearance), the views make room beside it where the learner put it; elsewhere it goes to the nearest
// place that covers nothing, and where there is none the views make room beside it. Hidden by the learner or moved
// where it covers nothing, it gives the room back: the views take their own layouts again. The learner hides it for a
// window kind (View → Media panel, Escape with the pointer over it, or its close button) until showing it again
// (PanelHiddenKinds): show() and setVisible(true) then leave it hidden.
class CMediaPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 345;
    static constexpr int kHeight = 320;
    static constexpr int kIconId = 13008;
    static QColor backgroundColour() { return QColor(192, 192, 192); }

    CMediaPanel();
    // Closes the player, then destroys the window.
    ~CMediaPanel() override;

    // Records owner and makes the panel a window of its own at (x, y) in screen coordinates, owned by owner's
    // window, 345 × 320 (its client area), hidden.
    bool CreatePanel(QWidget* owner, int x, int y);
    // Closes the player and hides the panel for good.
    void DestroyWindow();

    // The window kind the panel serves, whose hiding by the learner it keeps; -1 (the default) keeps none.
    void setWindowKind(int kind) { m_nKind = kind; }
    // Whether the learner has hidden the panel of this window kind.
    bool isHiddenByLearner() const;
    // Hides the panel of this window kind until it is shown again through here, or shows it again (when the current
    // item has media to show).
    void setHiddenByLearner(bool hidden);

    // Shows the panel while the current item has media (visible) and the learner has not hidden it; placed first.
    void setVisible(bool visible) override;
    // Places the panel again (after the owner's view changed its layout); nothing while it is hidden.
    void place();
    // The place the panel takes when shown: the learner's or the owner's, inside the screen, clear of the views.
    QPoint wantedPosition() const;
    // The size of the panel with the window manager's frame (estimated until it has framed it).
    QSize frameSize() const;

    // PanelSource 0: holds the course record's media files (the values of MediaFileA and MediaFileB), closes the
    // player and opens clip when it names an existing file.
    void ReloadCourseMedia(const QString& clip, const QString& picture);
    // PanelSource 1: the same with QuizMediaFile of the alternate quiz-media section when its kind is 0.
    void ReloadAltQuizMedia();
    // PanelSource 2: the same with QuizMediaFile of the current-quiz section when its kind is 2.
    void ReloadQuizMedia();

    // The player of the current clip; null or closed when there is none.
    CClipPlayer* clipPlayer() const { return m_hWndClip.data(); }

    QPointer<CClipPlayer> m_hWndClip; // child of this window; gone once closed
    QWidget* m_pOwner = nullptr;      // not owned

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Fills the panel with its grey and then plays the clip or draws the picture that PanelSource names.
    void OnPaint();

private:
    void closePlayer();
    void openClip(const QString& path);
    // Section S (alternate or current quiz) with clip kind c.
    void reloadQuiz(const char* section, int clipKind);
    // Plays the clip (from its beginning) when kind is clipKind; otherwise closes the player and draws path.
    void paintQuizMedia(QPainter* painter, const char* section, int clipKind);
    void playClip();
    // The picture file at path (metafile, SVG, PNG or JPEG) at the panel's top left; nothing when it cannot be read.
    void drawPicture(QPainter* painter, const QString& path);

    // Activates the owner's window again (queued).
    void returnActivation();
    QList<QRect> clearance() const;
    bool makeRoom(const QRect& panel);
    // The views take their own layouts again.
    void restoreViews();
    // Where the learner last left the panel (PanelLeft, PanelTop), as stored; none before the first drag.
    static std::optional<QPoint> learnersPlace();
    // The learner moved the panel: the views lay themselves out around where it is now.
    void followLearnersMove();
    // The window manager's frame around the panel (an estimate until it has framed it).
    QMargins frameMargins() const;
    // Moves the panel so that its frame's top left is at frame (screen coordinates).
    void moveFrameTo(QPoint frame);

    bool m_bCreated = false;
    int m_nKind = -1;
    bool m_bItemShown = false;        // what the owner last asked for
    QPoint m_ptOwnerDefault;          // where the owner created the panel
    QPoint m_ptPlaced;                // where the panel last put its frame, screen coordinates
    bool m_bFramed = false;           // moved since it was first shown
    bool m_bFollowPosted = false;     // followLearnersMove() is queued
    bool m_bReturnActivation = false; // the program's window was active when the panel was shown
    QElapsedTimer m_sinceShown;       // since the panel was last shown
    QString m_strCourseClip;
    QString m_strCoursePicture;
    // The picture last read, kept while its file stays the same, so that a repaint decodes nothing.
    struct ShownPicture {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        platform::Picture picture;
    } m_shown;
};
