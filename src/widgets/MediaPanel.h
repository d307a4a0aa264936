#pragma once

#include "ClipPlayer.h"
#include "platform/Picture.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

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

    bool m_bCreated = false;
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
