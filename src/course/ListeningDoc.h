#pragma once

#include "CoursePosition.h"
#include "platform/Document.h"

#include <QList>
#include <QSet>
#include <QString>

// One entry of a unit record as the unit list and the listening exercise show it.
struct UnitEntry {
    int record = 0;     // record index in the unit, from 0
    int entry = 1;      // entry number 1 to 4
    QString text;       // the entry's text
    QString secondText; // its second text of the text type in TextType
    QString recordingA; // path of the speaker-A recording when that file exists, else empty
    QString recordingB; // the same for speaker B
    bool hasRecording() const { return !recordingA.isEmpty() || !recordingB.isEmpty(); }
};

// The entries of unit u of the active course that have a text or a recording, in record and entry order. The
// unit directory is CourseDirectory + separator + stem + separator; sound keys that are not plain names count as
// absent.
QList<UnitEntry> readUnitEntries(int u);

// The first entry of record r in entries, or of the nearest record after it; else the last entry. -1 when entries
// is empty.
int entryIndexOfRecord(const QList<UnitEntry>& entries, int r);

// The document of the listening exercise (kind 4): the sentences of the current unit of the active course, the
// one being listened to, and which sentences the learner has already had shown. The learner listens to a sentence
// first and asks for its text afterwards. Moving to a sentence makes its record the course's current record.
class CListeningDoc : public platform::CDocument {
    Q_OBJECT
public:
    static CListeningDoc* GetActive();

    // Reads the sentences of the current unit; the current sentence is the first of the current record.
    bool OnNewDocument() override;
    void LoadUnit();

    const QList<UnitEntry>& sentences() const { return m_sentences; }
    int unit() const { return m_nUnit; }
    // Index into sentences(), -1 when the unit has none.
    int current() const { return m_nCurrent; }
    const UnitEntry* currentSentence() const;

    // Makes sentence index current (ignored outside the list): RecordIndex := its record; its text is hidden
    // unless it was shown before. Updates the views when it changed.
    void SetCurrent(int index);
    // The sentence at the course's current record (the stored RecordIndex), for the start of the exercise.
    int sentenceOfCurrentRecord() const;

    bool IsRevealed(int index) const { return m_revealed.contains(index); }
    // Shows the text of sentence index from now on; updates the views.
    void Reveal(int index);

    // Starts sentence index: speaker A, two seconds, speaker B, or the one that exists; returns at once. Closing
    // the document stops it.
    void PlaySentence(int index);

    // UpdateAllViews hints.
    static constexpr long kHintCurrent = 1;
    static constexpr long kHintRevealed = 2;

private:
    QList<UnitEntry> m_sentences;
    QSet<int> m_revealed;
    CoursePosition m_position; // read again by LoadUnit
    int m_nUnit = 0;
    int m_nCurrent = -1;
};
