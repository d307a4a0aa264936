// Paints the first record of the demo course's first unit through the course text view at 100 % zoom into an
// image, as the window paints it (every text read from the unit file, four fonts built, the recording files
// looked up), with the recordings off, and reports the median and the spread of the paint times.
//
// Usage: bench_coursepage [paints] [screen height]   (default 200 paints on a 1024 × 768 screen)
// Runs from the build's bin/ folder, where the demo course lies; the settings go to a temporary file.

#include "core/Settings.h"
#include "course/CourseTextView.h"
#include "data/CourseNames.h"
#include "data/RecordFiles.h"
#include "platform/DC.h"
#include "platform/Profile.h"
#include "platform/System.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int paints = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int height = argc > 2 ? std::max(200, atoi(argv[2])) : 768;
    const int width = height * 4 / 3;

    QTemporaryDir settingsDir;
    platform::Profile::setFileName(settingsDir.filePath(QStringLiteral("trainer.ini")));
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    settings::writeString(settings::ProgramDirectory, bin);
    settings::writeString(settings::CourseDirectory, bin + QStringLiteral("course"));
    if (!QFileInfo::exists(bin + QLatin1String(kFirstCatalogueName)) || GetRecordCount(0) == 0) {
        std::fprintf(stderr, "the demo course is not in %s (build the demo_course target)\n", qPrintable(bin));
        return 1;
    }
    platform::ScreenInfo screen;
    screen.width = width;
    screen.height = height;
    platform::setScreenOverride(screen);

    // No document: nothing is played after the paints.
    CCourseTextView view;
    view.OnInitialUpdate();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);

    std::vector<double> times;
    times.reserve(size_t(paints));
    for (int i = 0; i < paints + 5; ++i) {
        image.fill(Qt::white);
        QElapsedTimer timer;
        timer.start();
        {
            QPainter painter(&image);
            platform::CDC dc(&painter);
            view.OnPrepareDC(&dc, nullptr);
            view.OnDraw(&dc);
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (i >= 5) // the first paints load the fonts and pictures
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[size_t(q * double(times.size() - 1))]; };
    std::printf("course page, %d paints at 100 %% on a %d x %d screen\n", paints, width, height);
    std::printf("median %.3f ms, 10th percentile %.3f ms, 90th percentile %.3f ms, max %.3f ms (goal: median < 5 ms)\n",
                at(0.5), at(0.1), at(0.9), times.back());
    return 0;
}
