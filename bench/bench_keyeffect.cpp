// Key → effect while a long sound plays: the time from a Page Down (or Page Up) key, sent through XTest with
// xdotool, until the screen shows something else, polled by grabbing the screen. Run by bench/keyeffect.sh, which
// starts the program under Xvfb with the test audio server on a course whose recordings last five minutes; run by
// hand, the program must already show its course window on $DISPLAY.
// Usage: bench_keyeffect [rounds]   (prints each round, then the median and the largest figure)

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QImage grab() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<double> figures;
    std::vector<double> grabs;
    for (int round = 0; round < rounds; ++round) {
        // The record's first recording has begun and the page is still: the entry's mark is drawn.
        QThread::msleep(1500);
        const QImage before = grab();
        const char* key = round % 2 == 0 ? "Next" : "Prior";
        QElapsedTimer clock;
        clock.start();
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(key)});
        const double sent = clock.nsecsElapsed() / 1e6;
        double seen = -1;
        int polls = 0;
        while (clock.elapsed() < 5000) {
            const QImage now = grab();
            ++polls;
            if (now != before) {
                seen = clock.nsecsElapsed() / 1e6;
                break;
            }
        }
        grabs.push_back(polls > 0 ? seen / polls : 0);
        std::printf("round %d (%s): xdotool returned after %.1f ms, screen changed after %.1f ms\n", round + 1, key,
                    sent, seen);
        if (seen >= 0)
            figures.push_back(seen);
    }
    if (figures.empty()) {
        std::printf("the screen never changed\n");
        return 1;
    }
    std::sort(figures.begin(), figures.end());
    std::printf("key -> new record on screen while a 5-minute recording plays: median %.1f ms, largest %.1f ms "
                "(%zu rounds; from the start of xdotool, one screen grab every %.1f ms)\n",
                figures[figures.size() / 2], figures.back(), figures.size(),
                grabs.empty() ? 0.0 : grabs[grabs.size() / 2]);
    return 0;
}
