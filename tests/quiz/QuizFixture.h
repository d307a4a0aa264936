#pragma once

// Small course fixtures of the quiz tests, written with the record writers into the folders of a
// TestEnvironment: a catalogue, word lists, question and unit-list files, and empty files where only the
// existence of a picture or a recording matters.

#include "common/TestFixture.h"
#include "data/CourseNames.h"
#include "data/FamilyFiles.h"
#include "data/RecordFiles.h"
#include "data/Records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QTest>

namespace quizfixture {

inline WordRecord word(const QString& a, const QString& b, const QString& sound, const QString& picture,
                       const QString& unit) {
    WordRecord w;
    w.szTextA = a;
    w.szTextB = b;
    w.szSound = sound;
    w.szPicture = picture;
    w.szUnit = unit;
    return w;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline void touch(const QString& path) {
    QVERIFY(writeBytes(path, QByteArray()));
}

// The first course's catalogue: (stem, title) per unit, the title in every title slot.
inline void writeCatalogue(const TestEnvironment& env, const QList<QPair<QString, QString>>& units) {
    QByteArray bytes;
    for (const auto& [stem, title] : units) {
        CatalogueRecord r;
        for (QString& t : r.titles)
            t = title;
        r.stem = stem;
        bytes += r.toBytes().value();
    }
    QVERIFY(writeBytes(env.programDirectory() + QLatin1String(kFirstCatalogueName), bytes));
}

inline QByteArray wordBytes(const QList<WordRecord>& words) {
    QByteArray bytes;
    for (const WordRecord& w : words)
        bytes += w.toBytes().value();
    return bytes;
}

// The word list of the pair of types; returns its path.
inline QString writeWordList(int typeA, int typeB, const QList<WordRecord>& words) {
    const QString path = WordListFilePath(typeA, typeB);
    [&] { QVERIFY(writeBytes(path, wordBytes(words))); }();
    return path;
}

// The kind-5 question file made of the words; returns its path.
inline QString writeQuestions(const QList<WordRecord>& words) {
    QByteArray bytes;
    for (const WordRecord& w : words)
        bytes += QuestionRecord::fromWord(w).toBytes().value();
    const QString path = questionFilePath(5);
    [&] { QVERIFY(writeBytes(path, bytes)); }();
    return path;
}

inline QString unitDirectory(const TestEnvironment& env, const QString& stem) {
    return env.courseDirectory() + QLatin1Char('/') + stem + QLatin1Char('/');
}

// An empty metafile picture (or clip, with extension ".webm") of a word.
inline QString addPicture(const TestEnvironment& env, const QString& stem, const QString& name,
                          const char* extension = kMediaExtensionB) {
    const QString path = unitDirectory(env, stem) + name + QLatin1String(extension);
    touch(path);
    return path;
}

// Empty recordings of both speakers of a sound key.
inline void addSounds(const TestEnvironment& env, const QString& stem, const QString& sound) {
    touch(unitDirectory(env, stem) + QLatin1String(kRecordingInfixA) + sound + QLatin1String(kSoundExtension));
    touch(unitDirectory(env, stem) + QLatin1String(kRecordingInfixB) + sound + QLatin1String(kSoundExtension));
}

inline QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace quizfixture
