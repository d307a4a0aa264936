// Start-up time: from the start of the process to the first painted frame of its main window, for the real trainer
// (tip dialog off, course folder set) and for a bare Qt main window with an MDI area (bench_startup_bare). The frame
// is judged from outside both programs, by the X server: this program watches every top-level window created on the
// display through the DAMAGE extension, and the first damage to a window whose _NET_WM_PID is the started process
// is its first painted frame. Neither program knows it is measured. Each program is then asked to close through its
// window manager's close message (WM_DELETE_WINDOW); the time it takes to end is not counted.
//
// Prints each pair of runs (trainer, then bare window, one after the other), the medians and the ratio per pair.
// Usage: bench_startup [pairs]   (needs an X display with DAMAGE and a window manager: tests/smoke/xsession.sh)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                         &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// The X side of the measurement: new top-level windows are reported (SubstructureNotify on the root window), each
// gets a damage object, and the first damage of a window is reported once (report level NonEmpty, never cleared).
class Watcher {
public:
    bool open() {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c)) {
            std::fputs("bench_startup: no X display (run it under tests/smoke/xsession.sh)\n", stderr);
            return false;
        }
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!ext || !ext->present) {
            std::fputs("bench_startup: the X server has no DAMAGE extension\n", stderr);
            return false;
        }
        m_damageEvent = ext->first_event;
        std::free(xcb_damage_query_version_reply(
            m_c, xcb_damage_query_version(m_c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = atom(m_c, "_NET_WM_PID");
        m_protocolsAtom = atom(m_c, "WM_PROTOCOLS");
        m_deleteAtom = atom(m_c, "WM_DELETE_WINDOW");
        xcb_flush(m_c);
        return true;
    }
    ~Watcher() {
        if (m_c)
            xcb_disconnect(m_c);
    }

    // Waits until a window of process pid shows its first damage; its time on the monotonic clock in *at, the
    // window as the result (0 when the process ended first or nothing came within timeoutMs).
    xcb_window_t waitForFirstFrame(pid_t pid, double timeoutMs, double* at) {
        const double deadline = nowMs() + timeoutMs;
        while (nowMs() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
                const xcb_window_t w = handle(event, pid);
                if (w) {
                    *at = nowMs();
                    return w;
                }
            }
            if (xcb_connection_has_error(m_c) || waitpid(pid, nullptr, WNOHANG) == pid)
                return 0;
            pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            poll(&fd, 1, 20);
        }
        return 0;
    }

    // Asks the window to close, as a window manager's close button does.
    void close(xcb_window_t w) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = w;
        message.type = m_protocolsAtom;
        message.data.data32[0] = m_deleteAtom;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(m_c);
    }

    // Lets go of the damage objects of the windows seen so far, and of the events still queued.
    void reset() {
        for (const auto& [window, damage] : m_damage)
            xcb_damage_destroy(m_c, damage);
        m_damage.clear();
        m_pids.clear();
        xcb_aux_sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c))
            std::free(event);
    }

private:
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    // The window that showed its first frame when event is that damage to a window of pid; 0 otherwise.
    xcb_window_t handle(xcb_generic_event_t* event, pid_t pid) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            const xcb_damage_damage_t damage = xcb_generate_id(m_c);
            xcb_damage_create(m_c, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(m_c);
            m_damage[created->window] = damage;
        } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (pidOf(damaged->drawable) == uint32_t(pid))
                return damaged->drawable;
        }
        return 0;
    }

    uint32_t pidOf(xcb_window_t w) {
        auto known = m_pids.find(w);
        if (known != m_pids.end())
            return known->second;
        const xcb_get_property_cookie_t cookie = xcb_get_property(m_c, 0, w, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_c, cookie, nullptr), &std::free);
        uint32_t pid = 0;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4)
            pid = *static_cast<uint32_t*>(xcb_get_property_value(reply.get()));
        m_pids[w] = pid;
        return pid;
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_pidAtom = 0, m_protocolsAtom = 0, m_deleteAtom = 0;
    std::map<xcb_window_t, xcb_damage_damage_t> m_damage;
    std::map<xcb_window_t, uint32_t> m_pids;
};

// Milliseconds from the start of program to its first painted frame; negative when it showed none, or did not end
// normally when asked to close.
double runMs(Watcher& watcher, const std::string& program, const std::vector<std::string>& environment) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const double start = nowMs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "%s: cannot start: %s\n", program.c_str(), std::strerror(spawned));
        return -1;
    }
    double frameAt = 0;
    const xcb_window_t window = watcher.waitForFirstFrame(pid, 60000, &frameAt);
    if (window)
        watcher.close(window);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 3000 && !ended; ++i) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended)
            poll(nullptr, 0, 10);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    watcher.reset();
    if (!window || !ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s %s\n", program.c_str(),
                     !window ? "showed no painted frame" : "did not end normally when its window was closed");
        return -1;
    }
    return frameAt - start;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    const QString bin = QCoreApplication::applicationDirPath();

    Watcher watcher;
    if (!watcher.open())
        return 1;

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
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    std::vector<std::string> environment;
    for (const QString& e : env.toStringList())
        environment.push_back(e.toStdString());

    const std::string trainerProgram = (bin + QStringLiteral("/trainer")).toStdString();
    const std::string bareProgram = (bin + QStringLiteral("/bench_startup_bare")).toStdString();
    // One run of each first, so that both start from warm file caches; then alternate, so that a load on the
    // machine falls on both alike.
    if (runMs(watcher, trainerProgram, environment) < 0 || runMs(watcher, bareProgram, environment) < 0)
        return 1;
    std::vector<double> trainerTimes, bareTimes, pairRatios;
    std::printf("start-up to the first painted frame of the main window (X DAMAGE)\n");
    for (int i = 0; i < pairs; ++i) {
        trainerTimes.push_back(runMs(watcher, trainerProgram, environment));
        bareTimes.push_back(runMs(watcher, bareProgram, environment));
        if (trainerTimes.back() < 0 || bareTimes.back() < 0)
            return 1;
        // The two runs of a pair follow each other: the load of the machine changes less within a pair.
        pairRatios.push_back(trainerTimes.back() / bareTimes.back());
        std::printf("  pair %2d: trainer %6.1f ms, bare %6.1f ms, ratio %.2f\n", i + 1, trainerTimes.back(),
                    bareTimes.back(), pairRatios.back());
        std::fflush(stdout);
    }
    const double trainer = median(trainerTimes);
    const double bare = median(bareTimes);
    std::printf("median of %d pairs\n", pairs);
    std::printf("  trainer:          %8.1f ms\n", trainer);
    std::printf("  bare main window: %8.1f ms\n", bare);
    std::printf("  ratio of medians: %8.2f\n", trainer / bare);
    std::sort(pairRatios.begin(), pairRatios.end());
    std::printf("  ratio per pair:   %8.2f median, %.2f to %.2f (10th to 90th percentile; goal: at most 1.5)\n",
                median(pairRatios), pairRatios[pairRatios.size() / 10], pairRatios[pairRatios.size() * 9 / 10]);
    return 0;
}
