#include "ListeningDoc.h"

#include "core/Settings.h"
#include "data/CoursePaths.h"
#include "data/RecordFiles.h"
#include "platform/Frame.h"
#include "platform/RegularFile.h"
#include "platform/Sound.h"

#include <QPointer>

namespace {

QString existing(const QString& path) {
    return platform::isRegularFile(path) ? path : QString();
}

} // namespace

QList<UnitEntry> readUnitEntries(int u) {
    QList<UnitEntry> entries;
    const int n = GetRecordCount(u);
    if (n <= 0)
        return entries;
    const QString courseDirectory = settings::readString(settings::CourseDirectory, settings::defaultCourseDirectory());
    const QString directory = unitDirectoryOf(courseDirectory, GetCatalogueField(u, -1));
    const int type = settings::readInt(settings::TextType, 1);
    for (int r = 0; r < n; ++r) {
        for (int j = 1; j <= 4; ++j) {
            UnitEntry e;
            e.record = r;
            e.entry = j;
            e.text = ReadEntryText(u, r, j);
            e.secondText = ReadTypedText2(u, r, j, type);
            const QString key = ReadSoundKey(u, r, j);
            if (!key.isEmpty()) {
                e.recordingA = existing(modelRecordingPath(directory, Speaker::A, key));
                e.recordingB = existing(modelRecordingPath(directory, Speaker::B, key));
            }
            if (!e.text.isEmpty() || e.hasRecording())
                entries.append(e);
        }
    }
    return entries;
}

int entryIndexOfRecord(const QList<UnitEntry>& entries, int r) {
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
    // Copies: playing runs an event loop in which this document may go.
    const QString a = m_sentences[index].recordingA;
    const QString b = m_sentences[index].recordingB;
    QPointer<CListeningDoc> self(this);
    platform::SoundSequence sequence;
    if (!a.isEmpty() && !b.isEmpty()) {
        platform::playSound(a);
        if (!self)
            return;
        platform::pauseSeconds(2);
        if (!self)
            return;
        platform::playSound(b);
    } else if (!a.isEmpty()) {
        platform::playSound(a);
    } else if (!b.isEmpty()) {
        platform::playSound(b);
    }
}
