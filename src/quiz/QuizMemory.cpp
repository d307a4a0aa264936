/*
 * Holds the word memory for one quiz window, reading it on demand and turning file failures into
 * message boxes. Both memory() and record() go through load(), which settles the path on its first
 * run, so record() must fetch the memory before it hands m_path to saveAnswer.
 */
#include "QuizMemory.h"

#include "QuizView.h"
#include "platform/Resources.h"
#include "platform/SaveFile.h"
#include "platform/System.h"

#include <QDir>

#include <utility>

using namespace platform;

QString memoryLoadMessage(const MemoryLoadResult& result) {
    switch (result.status) {
    case MemoryLoadResult::Missing:
    case MemoryLoadResult::Read:
        return QString();
    case MemoryLoadResult::Damaged:
        if (result.linesRead > 0)
            return loadString(IDS_MEMORY_DAMAGED_KEPT)
                .arg(QDir::toNativeSeparators(result.setAsidePath))
                .arg(result.linesRead);
        return loadString(IDS_MEMORY_DAMAGED).arg(QDir::toNativeSeparators(result.setAsidePath));
    case MemoryLoadResult::NotMoved:
        return loadString(IDS_MEMORY_NOT_MOVED).arg(result.systemText);
    }
    return QString();
}

QuizMemory::QuizMemory(QString path)
    : m_path(std::move(path)) {}

WordMemory& QuizMemory::memory() {
    load();
    return m_memory;
}

void QuizMemory::load() {
    // The flag is set before the reading, so a failed read is not tried again, and a call that
    // arrives while the message box is up returns at once.
    if (std::exchange(m_bLoaded, true))
        return;
    if (m_path.isEmpty())
        m_path = wordMemoryPath();
    const QString text = memoryLoadMessage(m_memory.load(m_path));
    if (!text.isEmpty())
        messageBox(text, QString(), MB_OK | MB_ICONEXCLAMATION);
}

bool QuizMemory::record(const WordKey& key, bool rightAtFirstTry) {
    WordMemory& words = memory();
    const qsizetype index = words.add(key);
    words.answer(index, rightAtFirstTry, currentTime());
    WriteResult result;
    // told() runs only when saving fails and returns false even when it stays silent, so each
    // failed save is reported to the caller.
    return words.saveAnswer(m_path, index, &result) || told(result);
}

bool QuizMemory::told(const platform::WriteResult& result) {
    if (!std::exchange(m_bWriteFailureTold, true))
        messageBox(loadString(IDS_MEMORY_NOT_SAVED).arg(writeFailureReason(result)), QString(), MB_OK | MB_ICONSTOP);
    return false;
}
