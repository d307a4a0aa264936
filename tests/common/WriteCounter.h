#pragma once

// Counts the whole-or-nothing writes of one file for as long as it lives (every step of the writer passes the
// platform's write seam): a write is counted when its new file replaces the old one.

#include "platform/SaveFile.h"

#include <QFileInfo>
#include <QString>

class WriteCounter {
public:
    explicit WriteCounter(const QString& path)
        : m_path(QFileInfo(path).absoluteFilePath()) {
        platform::setWriteStepHook([this](const QString& written, platform::SaveStep step) {
            if (step == platform::SaveStep::Replace && QFileInfo(written).absoluteFilePath() == m_path)
                ++m_count;
            return true;
        });
    }
    ~WriteCounter() { platform::setWriteStepHook({}); }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;

    int count() const { return m_count; }
    void reset() { m_count = 0; }

private:
    QString m_path;
    int m_count = 0;
};
