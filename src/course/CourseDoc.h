#pragma once

#include "CoursePosition.h"
#include "data/CoursePaths.h"
#include "platform/Document.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class SoundSequence;
}

// The document of the course windows (kinds 1, 2, 3 and 8). It reads no file of its own: the learner's position
// (the active course, and per course the unit and the record) is kept in the settings, read once when the
// document opens and held by position(); the document turns it into what the windows show (captions, position
// text, media panel), steps through it, decides what the end of a unit does, and finds and plays the record's
// model recordings.
//
// Playing starts a sound sequence and returns at once (see platform/Sound.h): the window takes keys and clicks
// while the record's recordings play, a newer sequence or a learner's command stops them, and showing another
// record stops them too. The document owns its sequences: closing it stops them.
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
    // Starts the recordings of entry j: A, two seconds, B when both exist; else the one that exists.
    void PlayRecording(int j);
    // Entries in turn, each but the last followed by two seconds when it has a recording. onEnd as
    // SoundSequence::start's.
    void PlayEntries(const QList<int>& entries, std::function<void(bool finished)> onEnd = {});
    // Speaker's recording of entry j alone, when it exists.
    void PlaySpeaker(int j, Speaker speaker);
    // Every entry in turn, each followed by two seconds when it has a recording.
    void PlayAllRecordings(std::function<void(bool finished)> onEnd = {});
    // A sequence of this document is under way, and the entry (1 to 4) it plays now, 0 between entries.
    bool isPlayingSounds() const { return m_bSoundsPlaying; }
    int playingEntry() const { return m_nPlayingEntry; }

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

signals:
    // The document's latest sequence has ended: played through (finished) or stopped.
    void soundsEnded(bool finished);
    void playingEntryChanged(int entry);

private:
    // Entry j's recordings as steps, marked as the playing entry while they play; nothing when it has none.
    void appendRecording(platform::SoundSequence& sequence, int j);
    void startSounds(platform::SoundSequence& sequence, std::function<void(bool)> onEnd);
    void setPlayingEntry(int j);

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
    int m_nSoundId = 0; // of the latest sequence started
    bool m_bSoundsPlaying = false;
    int m_nPlayingEntry = 0;
};

// Text of the end-of-unit question; %1 is the unit's title.
inline constexpr int IDS_UNIT_END_QUESTION = 12003;
