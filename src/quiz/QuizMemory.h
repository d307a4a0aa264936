#pragma once

#include "data/WordMemory.h"

#include <QString>

// The word memory of the active course as a quiz window uses it: read when the window first needs it, with a
// message to the learner when the file was damaged (it has then been set aside, so the next window finds the file
// the first answer writes and says nothing). Every answer that counts reaches the disk at once through the
// memory's journal, which the next reading folds into the file.
class QuizMemory {
public:
    // path: the memory file; wordMemoryPath() when empty, as it is when the memory is first used.
    explicit QuizMemory(QString path = QString());

    // The memory, read on first use.
    WordMemory& memory();
    const QString& path() const { return m_path; }

    // The learner's answer to key at the platform clock's time now, on the disk when it returns. A file that
    // cannot be written is told once per window; false then.
    bool record(const WordKey& key, bool rightAtFirstTry);

private:
    void load();
    // Tells the learner once per window that the memory could not be written; false.
    bool told(const platform::WriteResult& result);

    QString m_path;
    WordMemory m_memory;
    bool m_bLoaded = false;
    bool m_bWriteFailureTold = false;
};

// The message for what reading the memory file found; empty when there is nothing to tell.
QString memoryLoadMessage(const MemoryLoadResult& result);

// Strings of the word memory.
inline constexpr int IDS_MEMORY_DAMAGED = 28960;
inline constexpr int IDS_MEMORY_DAMAGED_KEPT = 28961;
inline constexpr int IDS_MEMORY_NOT_MOVED = 28962;
inline constexpr int IDS_MEMORY_NOT_SAVED = 28963;
