#pragma once

#include "platform/Sound.h"
#include "platform/System.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>

class QDialog;

// The shared environment of a test: a temporary settings file, program, course and learner's folders, a fixed
// 640 × 480 screen, a clock that only moves when told, scripted message boxes and modal dialogs, and a log of
// what the sound layer was asked to play. Create one per test function; it restores everything when it goes.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return m_dir.path(); }
    QString profilePath() const { return root() + QStringLiteral("/config/trainer.ini"); }
    // With a trailing separator, as ProgramDirectory is stored.
    QString programDirectory() const { return root() + QStringLiteral("/program/"); }
    QString courseDirectory() const { return root() + QStringLiteral("/course"); }
    // With a trailing separator, as UserDirectory is stored.
    QString userDirectory() const { return root() + QStringLiteral("/user/"); }

    // Writes ProgramDirectory, CourseDirectory and UserDirectory to the settings.
    void storeDirectories() const;

    void setScreen(int width, int height, int scrollBar = 17, int pixelsPerCm = 38);

    void setClock(qint64 seconds) { m_clock = seconds; }
    void advanceClock(qint64 seconds) { m_clock += seconds; }
    qint64 clock() const { return m_clock; }

    // Message boxes: each shown box takes the next scripted answer (IDOK when none is left); texts are recorded.
    void answerNextMessageBox(int answer) { m_answers.push_back(answer); }
    QStringList messages() const { return m_messages; }
    QStringList captions() const { return m_captions; }
    QList<unsigned> messageTypes() const { return m_types; }
    void clearMessages();

    // Modal dialogs: each run takes the next scripted handler; with none left the dialog is rejected.
    void onNextModal(std::function<int(QDialog*)> handler) { m_modals.push_back(std::move(handler)); }
    QStringList modalDialogs() const { return m_modalNames; }

    // Random numbers: scripted draws come first, then the seeded generator.
    void scriptRandom(const QList<int>& draws);

    // What the sound layer was asked to do (nothing is played). Each play and pause ends on the next turn of the
    // event loop: both first let the sequence under way run out (finishSounds); soundLogSoFar does not.
    const QList<platform::SoundEvent>& sounds() const;
    QStringList soundLog() const;
    QStringList soundLogSoFar() const;
    // Turns the event loop until no sequence is under way (at most half a minute: real sounds play to their end).
    static void finishSounds();
    void clearSounds() { m_sounds.clear(); }

private:
    QTemporaryDir m_dir;
    qint64 m_clock = 1'700'000'000;
    std::deque<int> m_answers;
    QStringList m_messages;
    QStringList m_captions;
    QList<unsigned> m_types;
    std::deque<std::function<int(QDialog*)>> m_modals;
    QStringList m_modalNames;
    std::deque<int> m_draws;
    QList<platform::SoundEvent> m_sounds;
};
