/*
 * Builds the list of a unit's sentences from its record file and keeps the state of the exercise
 * on it: the current sentence and the ones already revealed. Both are indices into that list, so
 * LoadUnit resets them whenever it reads the list again. SetCurrent and Reveal change the state
 * and then notify the views, while PlaySentence leaves it alone.
 */
#include "ListeningDoc.h"

#include "core/Settings.h"
#include "data/CoursePaths.h"
#include "data/PlainName.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/Frame.h"
#include "platform/RegularFile.h"
#include "platform/Sound.h"

QList<UnitEntry> readUnitEntries(int u) {
    QList<UnitEntry> entries;
    // The catalogue and the unit file are each read once for the whole list.
    const QString stem = GetCatalogueField(u, -1);
    const QString courseDirectory = settings::readString(settings::CourseDirectory, settings::defaultCourseDirectory());
    const QString directory = unitDirectoryOf(courseDirectory, stem);
    const int slot = typedTextSlot(settings::readInt(settings::TextType, 1));
    // One listing of the unit folder tells which recordings exist.
    const QSet<QString> files = platform::regularFileNames(directory);
    // files holds bare names, so the directory prefix is cut off: with directory "course/u1/", the
    // path "course/u1/a.wav" is looked up as "a.wav".
    const auto listed = [&](const QString& path) { return files.contains(path.mid(directory.size())); };
    const auto existing = [&](const QString& path) { return !path.isEmpty() && listed(path) ? path : QString(); };
    forEachRecordOfFile(unitFilePathOfStem(stem), UnitRecord::kSize, [&](qint64 r, QByteArrayView record) {
        for (int j = 1; j <= UnitRecord::kEntryCount; ++j) {
            UnitEntry e;
            e.record = int(r);
            e.entry = j;
            e.text = readSlot(record, UnitRecord::entryTextOffset(j), UnitRecord::kTextWidth);
            if (slot >= 0)
                e.secondText = readSlot(record, UnitRecord::typedText2Offset(slot, j), UnitRecord::kTextWidth);
            const QString key = readSlot(record, UnitRecord::soundKeyOffset(j), UnitRecord::kNameWidth);
            if (isPlainName(key, UnitRecord::kNameWidth)) {
                e.recordingA = existing(modelRecordingPath(directory, Speaker::A, key, listed));
                e.recordingB = existing(modelRecordingPath(directory, Speaker::B, key, listed));
            }
            // Empty entries are dropped, so an index in the list cannot be computed from record
            // and entry numbers.
            if (!e.text.isEmpty() || e.hasRecording())
                entries.append(e);
        }
    });
    return entries;
}

int entryIndexOfRecord(const QList<UnitEntry>& entries, int r) {
    // Relies on ascending records. With records 0, 0, 2, 5, r = 1 gives index 2 and r = 9 gives
    // the last, 3; an empty list gives 0 - 1 = -1.
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].record >= r)
            return i;
    }
    return int(entries.size()) - 1;
}

CListeningDoc* CListeningDoc::GetActive() {
    return platform::activeDocument<CListeningDoc>();
}

bool CListeningDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    LoadUnit();
    return true;
}

void CListeningDoc::LoadUnit() {
    m_position.load();
    m_nUnit = m_position.unit();
    m_sentences = readUnitEntries(m_nUnit);
    // Revealed indices belong to the old list and would uncover wrong sentences in the new one.
    m_revealed.clear();
    m_nCurrent = sentenceOfCurrentRecord();
}

const UnitEntry* CListeningDoc::currentSentence() const {
    return m_nCurrent >= 0 && m_nCurrent < m_sentences.size() ? &m_sentences[m_nCurrent] : nullptr;
}

int CListeningDoc::sentenceOfCurrentRecord() const {
    return entryIndexOfRecord(m_sentences, m_position.record());
}

void CListeningDoc::SetCurrent(int index) {
    if (index < 0 || index >= m_sentences.size())
        return;
    const bool changed = index != m_nCurrent;
    m_nCurrent = index;
    // Stored even if the index is unchanged: with no entries in record 1, the current sentence may
    // be from record 2 while the position still says 1.
    m_position.setRecord(m_sentences[index].record);
    if (changed)
        UpdateAllViews(nullptr, kHintCurrent);
}

void CListeningDoc::Reveal(int index) {
    if (index < 0 || index >= m_sentences.size() || m_revealed.contains(index))
        return;
    m_revealed.insert(index);
    UpdateAllViews(nullptr, kHintRevealed);
}

void CListeningDoc::PlaySentence(int index) {
    if (index < 0 || index >= m_sentences.size())
        return;
    const QString a = m_sentences[index].recordingA;
    const QString b = m_sentences[index].recordingB;
    platform::SoundSequence sequence;
    if (!a.isEmpty())
        sequence.play(a);
    // The pause needs both recordings, so a single one starts without delay.
    if (!a.isEmpty() && !b.isEmpty())
        sequence.pause(2);
    if (!b.isEmpty())
        sequence.play(b);
    sequence.start(this);
}
