#pragma once

// What the benchmarks that open windows in-process share: the real application object and main frame on a
// temporary settings file, with message boxes and modal dialogs answered at once and sounds logged but not played
// (so that no window waits for a learner or a speaker), the time from a window-kind command to the window laid
// out and painted, and the peak resident memory of the process.

#include "app/MainFrame.h"
#include "app/TrainerApp.h"
#include "core/Settings.h"
#include "platform/Profile.h"
#include "platform/Sound.h"
#include "platform/System.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <vector>

namespace bench {

inline double median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Peak resident set of this process so far, in MiB.
inline double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The trainer on a settings file of its own, started as the learner starts it (tip off), then pointed at the
// given program and course directories.
class InProcessTrainer {
public:
    InProcessTrainer(const QString& programDirectory, const QString& courseDirectory) {
        platform::setMessageBoxHandler([](const QString&, const QString&, unsigned) { return int(platform::IDOK); });
        platform::setModalHandler([](QDialog* dialog) {
            dialog->reject();
            return int(QDialog::Rejected);
        });
        platform::setSoundObserver([](const platform::SoundEvent&) {}, false);
        settings::writeString(settings::CourseDirectory, courseDirectory);
        const QString user = m_settings.dir.path() + QStringLiteral("/user/");
        QDir().mkpath(user);
        settings::writeString(settings::UserDirectory, user);
        settings::writeInt(settings::TipsOff, 1);
        m_app.InitInstance();
        // InitInstance stores the executable's folder; the course files may lie elsewhere.
        settings::writeString(settings::ProgramDirectory, programDirectory);
        QCoreApplication::processEvents();
    }

    CMainFrame* main() const { return m_app.mainFrame(); }

    // Milliseconds from the command to the new window laid out and painted; the window stays open.
    double openMs(int command) {
        main()->CloseExerciseDocument();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        main()->SendCommand(command);
        QCoreApplication::processEvents();
        return double(timer.nsecsElapsed()) / 1e6;
    }

private:
    struct SettingsFile {
        QTemporaryDir dir;
        SettingsFile() { platform::Profile::setFileName(dir.filePath(QStringLiteral("trainer.ini"))); }
    };
    SettingsFile m_settings; // before the application, which reads the settings from its start
    CTrainerApp m_app;
};

} // namespace bench
