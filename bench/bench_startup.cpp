// Start-up time: from process start to the main frame shown and idle (the program says "idle" on its output when
// its event loop first runs idle), for the real trainer (tip dialog off, course folder set) and for a bare Qt main
// window with an MDI area; prints the medians and their ratio. The time the programs take to end is not counted.
// Usage: bench_startup [runs]   (uses the display in $DISPLAY, else the offscreen platform)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from the start of program to its "idle"; negative when it never said so or did not end normally.
double runMs(const QString& program, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    p.start(program, {});
    double idleAt = -1;
    while (idleAt < 0 && p.waitForReadyRead(60000)) {
        if (p.canReadLine() && p.readLine().startsWith("idle"))
            idleAt = timer.nsecsElapsed() / 1e6;
    }
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || idleAt < 0) {
        std::fprintf(stderr, "%s did not say idle and end normally\n", qPrintable(program));
        return -1;
    }
    return idleAt;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString bin = QCoreApplication::applicationDirPath();

    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("config/language-trainer"));
    QFile ini(home.path() + QStringLiteral("/config/language-trainer/trainer.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write(QStringLiteral("[CourseData]\nCourseDirectory=%1/course\n[Tips]\nTipsOff=1\n").arg(bin).toUtf8());
    ini.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("TRAINER_QUIT_WHEN_IDLE"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QString trainerProgram = bin + QStringLiteral("/trainer");
    const QString bareProgram = bin + QStringLiteral("/bench_startup_bare");
    // One run of each first, so that both start from warm file caches; then alternate, so that a load on the
    // machine falls on both alike.
    if (runMs(trainerProgram, env) < 0 || runMs(bareProgram, env) < 0)
        return 1;
    std::vector<double> trainerTimes, bareTimes, pairRatios;
    for (int i = 0; i < runs; ++i) {
        trainerTimes.push_back(runMs(trainerProgram, env));
        bareTimes.push_back(runMs(bareProgram, env));
        if (trainerTimes.back() < 0 || bareTimes.back() < 0)
            return 1;
        // The two runs of a pair follow each other: the load of the machine changes less within a pair.
        pairRatios.push_back(trainerTimes.back() / bareTimes.back());
    }
    const double trainer = median(trainerTimes);
    const double bare = median(bareTimes);
    std::printf("start-up to idle main frame, median of %d runs\n", runs);
    std::printf("  trainer:          %8.1f ms\n", trainer);
    std::printf("  bare main window: %8.1f ms\n", bare);
    std::printf("  ratio of medians: %8.2f (goal: at most 1.5)\n", trainer / bare);
    std::sort(pairRatios.begin(), pairRatios.end());
    std::printf("  ratio per pair:   %8.2f median, %.2f to %.2f (10th to 90th percentile)\n", median(pairRatios),
                pairRatios[pairRatios.size() / 10], pairRatios[pairRatios.size() * 9 / 10]);
    return 0;
}
