#pragma once

// Small course fixtures of the quiz tests, written with the record writers into the folders of a
// TestEnvironment: a catalogue, word lists, question and unit-list files, and empty files where only the
// existence of a picture or a recording matters.

#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "data/CourseNames.h"
#include "data/FamilyFiles.h"
#include "data/QuizFiles.h"
#include "data/RecordFiles.h"
#include "data/Records.h"

#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "quiz/QuizDoc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QListWidget>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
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

inline void touch(const QString& path) {
    QVERIFY(writeFile(path, QByteArray()));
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
    QVERIFY(writeFile(env.programDirectory() + QLatin1String(kFirstCatalogueName), bytes));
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
    [&] { QVERIFY(writeFile(path, wordBytes(words))); }();
    return path;
}

// The kind-5 question file made of the words; returns its path.
inline QString writeQuestions(const QList<WordRecord>& words) {
    QByteArray bytes;
    for (const WordRecord& w : words)
        bytes += QuestionRecord::fromWord(w).toBytes().value();
    const QString path = questionFilePath(5);
    [&] { QVERIFY(writeFile(path, bytes)); }();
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

// Points UserDirectory at a folder that cannot be made: a file stands where its parent folder would be.
inline void storeUnmakeableUserDirectory(const TestEnvironment& env) {
    QVERIFY(writeFile(env.root() + QStringLiteral("/blocker"), "a file"));
    settings::writeString(settings::UserDirectory, env.root() + QStringLiteral("/blocker/learner/"));
}

inline QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The first texts of the family's question file, in file order.
inline QStringList questionTextsOf(int family) {
    QStringList texts;
    const QString path = questionFilePath(family);
    for (qint64 i = 0; i < questionCountOfFile(path); ++i)
        texts.append(readQuestionRecord(path, i).value_or(QuestionRecord()).szTextA);
    return texts;
}

// The settings file as stored, without the lines of one section (the current quiz item, which every quiz
// window rewrites as it goes).
inline QString iniWithoutSection(const QString& path, const QString& section) {
    QString kept;
    bool inside = false;
    for (const QString& line : readAll(path).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
        if (!inside)
            kept += line + QLatin1Char('\n');
    }
    return kept;
}

// An item of a chosen-units list: title, tab, catalogue index, line feed.
inline QString chosenItem(const QString& title, int unit) {
    return title + QLatin1Char('\t') + QString::number(unit) + '\n';
}

// A quiz window of template templateId, setup pane Pane on the left and quiz view Quiz on the right, opened
// through a template of its own and closed with its document.
template <class Frame, class Pane, class Quiz> struct SetupWindow {
    explicit SetupWindow(int templateId)
        : tmpl(templateId, platform::runtimeClass<CQuizDoc>(), platform::runtimeClass<Frame>(),
               platform::runtimeClass<Pane>()) {
        doc = static_cast<CQuizDoc*>(tmpl.OpenNewDocument(true));
        pane = doc->template FindView<Pane>();
        quiz = doc->template FindView<Quiz>();
        settle();
    }
    ~SetupWindow() {
        if (doc)
            doc->OnCloseDocument();
    }
    SetupWindow(const SetupWindow&) = delete;
    SetupWindow& operator=(const SetupWindow&) = delete;

    void settle() const {
        for (int i = 0; i < 6; ++i) {
            QApplication::processEvents();
            QTest::qWait(2);
        }
    }
    template <class T> T* control(int id) const { return platform::findControl<T>(pane->form(), id); }
    QListWidget* units() const { return control<QListWidget>(13013); }
    QListWidget* chosen() const { return control<QListWidget>(13014); }
    QPushButton* start() const { return control<QPushButton>(1); }
    void click(int id) const {
        control<QAbstractButton>(id)->click();
        settle();
    }
    void doubleClick(QListWidget* list, int row) const {
        list->scrollToItem(list->item(row));
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        settle();
    }

    platform::CDocTemplate tmpl;
    QPointer<CQuizDoc> doc;
    Pane* pane = nullptr;
    Quiz* quiz = nullptr;
};

} // namespace quizfixture
