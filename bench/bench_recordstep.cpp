// A record step in the course window, as the learner takes it with PageDown: the next-record command through the
// main frame, the settings written, the window repainted. Builds a course whose first unit has 200 records with
// `trainer-course build`, opens the course window (kind 1) in-process with its settings file in $TMPDIR (which
// should be on a real disk: the kind of file system is printed), steps through the unit, and prints the median
// step time, the settings-file writes per step, and the ratio of the step to a repaint of the same page alone.
//
// Usage: bench_recordstep [steps]   (default 199; the offscreen platform unless QT_QPA_PLATFORM says otherwise)
// Runs from the build's bin/ folder, where trainer-course lies.

#include "InProcess.h"
#include "LargeCourse.h"
#include "core/Resource.h"
#include "course/CourseDoc.h"
#include "course/CourseTextView.h"
#include "platform/SaveFile.h"

#include <QFileInfo>

#include <sys/statfs.h>

#include <cstdio>
#include <cstdlib>
#include <linux/magic.h>

namespace {

constexpr int kRecords = 200;

const char* fileSystemOf(const QString& path) {
    struct statfs fs {};
    if (statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return "unknown";
    return fs.f_type == TMPFS_MAGIC ? "tmpfs (memory, not a disk)" : "a disk file system";
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int steps = argc > 1 ? std::clamp(atoi(argv[1]), 1, kRecords - 1) : kRecords - 1;
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    QTemporaryDir dir;
    if (!bench::buildCourse(dir.path(), bin + QStringLiteral("trainer-course"), {2, kRecords, 5, 1000})) {
        std::fprintf(stderr, "trainer-course could not build the course in %s\n", qPrintable(dir.path()));
        return 1;
    }
    bench::InProcessTrainer trainer(dir.path() + QStringLiteral("/program/"), dir.path() + QStringLiteral("/course"));
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kFirstCourseKey));
    settings::writeInt(settings::UnitIndex1, 0);
    settings::writeInt(settings::RecordIndex1, 0);
    trainer.openMs(res::ID_OPEN_KIND1);
    CCourseDoc* doc = CCourseDoc::GetActive();
    CCourseTextView* view = doc ? doc->FindView<CCourseTextView>() : nullptr;
    if (!view) {
        std::fprintf(stderr, "the course window did not open\n");
        return 1;
    }

    const QString settingsFile = platform::Profile::instance().fileName();
    int writes = 0;
    platform::setWriteStepHook([&](const QString& path, platform::SaveStep step) {
        if (step == platform::SaveStep::Replace && path == settingsFile)
            ++writes;
        return true;
    });

    std::vector<double> stepTimes, paintTimes;
    for (int i = 0; i < steps; ++i) {
        QElapsedTimer timer;
        timer.start();
        trainer.main()->SendCommand(res::ID_NEXT_RECORD);
        QCoreApplication::processEvents(); // the repaint
        stepTimes.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        view->viewport()->repaint();
        paintTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    platform::setWriteStepHook({});
    if (doc->position().record() != steps) {
        std::fprintf(stderr, "the steps ended at record %d instead of %d\n", doc->position().record(), steps);
        return 1;
    }
    const double step = bench::median(stepTimes);
    const double paint = bench::median(paintTimes);
    std::printf("record step in a %d-record unit, %d steps, settings file on %s (%s)\n", kRecords, steps,
                fileSystemOf(QFileInfo(settingsFile).absolutePath()), qPrintable(settingsFile));
    std::printf("the settings file is synced %s\n",
                platform::renameWritesDataFirst(QFileInfo(settingsFile).absolutePath())
                    ? "after its rename, by the platform layer's thread (its file system writes it first)"
                    : "before its rename (its file system gives no promise for a renamed file)");
    std::printf("step (command to repainted page): median %.3f ms\n", step);
    std::printf("page repaint alone:               median %.3f ms\n", paint);
    std::printf("settings file writes per step:    %.2f\n", double(writes) / steps);
    std::printf("ratio step / paint:               %.2f (goal: at most 2)\n", step / paint);
    return 0;
}
