#include "TestFixture.h"

#include "core/Settings.h"
#include "platform/Profile.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>

TestEnvironment::TestEnvironment() {
    QDir(root()).mkpath(QStringLiteral("config"));
    QDir(root()).mkpath(QStringLiteral("program"));
    QDir(root()).mkpath(QStringLiteral("course"));
    QDir(root()).mkpath(QStringLiteral("user"));
    platform::Profile::setFileName(profilePath());
    setScreen(640, 480);
    platform::setClockOverride([this] { return m_clock; });
    platform::setMessageBoxHandler([this](const QString& text, const QString& caption, unsigned type) {
        // The three lists grow together, so one index describes one box in all of them.
        m_messages.append(text);
        m_captions.append(caption);
        m_types.append(type);
        if (m_answers.empty())
            return int(platform::IDOK);
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
    platform::setModalHandler([this](QDialog* dialog) {
        m_modalNames.append(dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                                           : dialog->objectName());
        if (m_modals.empty()) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        // Taken off the queue before it runs, so a handler that opens another modal dialog gets
        // the next handler, not itself again.
        auto handler = std::move(m_modals.front());
        m_modals.pop_front();
        return handler(dialog);
    });
    // With no draws this only installs the override; the fixed seed below then makes unscripted
    // numbers repeat from test to test.
    scriptRandom({});
    platform::srand(1);
    platform::setSoundObserver([this](const platform::SoundEvent& e) { m_sounds.append(e); }, false);
}

TestEnvironment::~TestEnvironment() {
    // A sequence left under way would play for real in the next test.
    platform::stopSound();
    // The callbacks use this object's members, so they must be gone before the members are
    // destroyed.
    platform::setSoundObserver({}, true);
    platform::setRandomOverride({});
    platform::setModalHandler({});
    platform::setMessageBoxHandler({});
    platform::setClockOverride({});
    platform::setScreenOverride(std::nullopt);
    platform::Profile::setFileName(QString());
}

// The constructor does not call this, so a test can also start with these settings absent. The
// values go to the temporary profile named there.
void TestEnvironment::storeDirectories() const {
    settings::writeString(settings::ProgramDirectory, programDirectory());
    settings::writeString(settings::CourseDirectory, courseDirectory());
    settings::writeString(settings::UserDirectory, userDirectory());
}

void TestEnvironment::setScreen(int width, int height, int scrollBar, int pixelsPerCm) {
    platform::ScreenInfo info;
    info.width = width;
    info.height = height;
    info.hscrollArrow = scrollBar;
    info.vscrollWidth = scrollBar;
    info.pixelsPerCmX = pixelsPerCm;
    info.pixelsPerCmY = pixelsPerCm;
    info.pixelsPerMmX = pixelsPerCm / 10.0;
    info.pixelsPerMmY = pixelsPerCm / 10.0;
    info.logPixelsY = 96;
    platform::setScreenOverride(info);
}

// Clears all three lists to keep their indexes in step; answers still queued stay.
void TestEnvironment::clearMessages() {
    m_messages.clear();
    m_captions.clear();
    m_types.clear();
}

void TestEnvironment::scriptRandom(const QList<int>& draws) {
    // Appends to draws not yet used: {3, 5} followed by {7} yields 3, 5, 7, then seeded numbers.
    for (int d : draws)
        m_draws.push_back(d);
    platform::setRandomOverride([this] {
        if (m_draws.empty())
            return platform::seededRand();
        const int r = m_draws.front();
        m_draws.pop_front();
        return r;
    });
}

void TestEnvironment::finishSounds() {
    QElapsedTimer clock;
    clock.start();
    // processEvents() returns when nothing is pending, so the time limit is checked even if a
    // sound never ends.
    while (platform::isSoundPlaying() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The reference is to the live list: later sounds appear in it and clearSounds() empties it.
const QList<platform::SoundEvent>& TestEnvironment::sounds() const {
    finishSounds();
    return m_sounds;
}

QStringList TestEnvironment::soundLog() const {
    finishSounds();
    return soundLogSoFar();
}

QStringList TestEnvironment::soundLogSoFar() const {
    QStringList log;
    for (const platform::SoundEvent& e : m_sounds) {
        switch (e.kind) {
        case platform::SoundEvent::Play:
            log << QStringLiteral("play %1").arg(e.path);
            break;
        case platform::SoundEvent::PlayAsync:
            log << QStringLiteral("start %1").arg(e.path);
            break;
        case platform::SoundEvent::Pause:
            log << QStringLiteral("pause %1").arg(e.seconds);
            break;
        case platform::SoundEvent::Stop:
            // A stop without a path ended a pause, not a sound file.
            log << (e.path.isEmpty() ? QStringLiteral("stop pause") : QStringLiteral("stop %1").arg(e.path));
            break;
        }
    }
    return log;
}
