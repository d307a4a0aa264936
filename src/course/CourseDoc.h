#pragma once

#include "CoursePosition.h"
#include "platform/Document.h"

#include <QString>

// The document of the course windows (kinds 1, 2, 3 and 8). It reads no file of its own: the learner's position
// (the active course, and per course the unit and the record) is kept in the settings, read once when the
// document opens and held by position(); the document turns it into what the windows show (captions, position
// text, media panel), steps through it, decides what the end of a unit does, and finds and plays the record's
// model recordings.
//
// Playing blocks the caller until the sounds and the two-second pauses have ended; the sound layer holds back
// user input meanwhile and lets the windows repaint.
class CCourseDoc : public platform::CDocument {
    Q_OBJECT
public:
    // Writes PanelSource := 0, so that the media panel follows the course record's media files; reads the position
    // and the stored media files.
    CCourseDoc();
    // The document of the main frame's active child window when it is a course document; null otherwise.
    static CCourseDoc* GetActive();

    // The name is ignored: reads the position again and succeeds when the unit file of its unit exists (writes
    // UnitName).
    bool OnOpenDocument(const QString& name) override;

    // Captions, position text, status pane, the views and the media panel of the active child frame for the
    // current record; clears m_bPlayed.
    void ShowCurrentRecord();
    // To the previous unit: its first record (bFirstRecord) or its last one.
    void GoToPrevUnit(bool bFirstRecord);
    // CourseDirectory + separator + stem of the current unit + separator (empty when the unit has no plain stem);
    // writes UnitName.
    QString GetUnitDirectory();
    // The media file of the current record (record 0 when the stored index lies beyond the unit) with media
    // extension A (nExt 0) or B (nExt 1) of media name nField (1 or 2) when it exists; writes MediaFileA or
    // MediaFileB with it, or clears both and returns the empty text. A setting is written only when its value
    // changes.
    QString GetMediaFile(int nExt, int nField);
    // Entry j (1 to 4) of the current record has a sound key whose speaker-A or speaker-B recording exists.
    bool HasRecording(int j);
    // Plays the recordings of entry j to their end: A, two seconds, B when both exist; else the one that exists.
    void PlayRecording(int j);
    // Every entry in turn, each followed by two seconds when it has a recording.
    void PlayAllRecordings();

    // Commands.
    void OnNextRecord();
    void OnPrevRecord();
    void OnNextUnit();
    void OnPrevUnit();
    void OnUnitHelp();
    void OnTextFont();
    void OnCourseSettings();
    void OnCourseOptions();
    void OnPlayRecord();

    // 0 off, 1 fast backward, 2 fast forward, 10 timed backward, 20 timed forward; set by the course text view.
    int m_nAutoMode = 0;
    // The recordings of the current record have been played automatically.
    bool m_bPlayed = false;

    // The position the document's windows show; its changes reach the settings at once.
    CoursePosition& position() { return m_position; }
    const CoursePosition& position() const { return m_position; }

    // Grows with every ShowCurrentRecord: a player can tell whether the record changed while it played.
    int showCount() const { return m_nShowCount; }

private:
    // The two model recordings of entry j of the current record; empty texts when the entry has none.
    struct RecordingPaths {
        QString a;
        QString b;
    };
    RecordingPaths recordingPaths(int j);

    // The media files of the current record as MediaFileA and MediaFileB keep them: the panel plays the clip when
    // it exists, else draws the picture.
    struct Media {
        QString clip;
        QString picture;
    };
    // The look-up of GetMediaFile, applied to media instead of the settings.
    QString lookUpMedia(int nExt, int nField, Media* media);
    // Writes the media settings whose values differ from the held ones, and holds media.
    void storeMedia(const Media& media);

    CoursePosition m_position;
    Media m_media;
    int m_nShowCount = 0;
};

// Text of the end-of-unit question; %1 is the unit's title.
inline constexpr int IDS_UNIT_END_QUESTION = 12003;
