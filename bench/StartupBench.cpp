// Start-up of the tool against a bare Qt Widgets program: the time from starting the
// process to the X server mapping its main window, and the process's peak memory
// until then, in an empty folder, a crowded one and one of many sub-folders.
//   startup_bench TOOL BARE_PROGRAM PAIRS      (DISPLAY names the X server)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Interleaved.h"
#include "bench/Report.h"
#include "testsupport/ScratchFolder.h"

// Handed to each started program, which so inherits DISPLAY and the QT_QPA_PLATFORM that main
// sets.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The main window's client area, which the bare program's window copies.
constexpr int WindowWidth = 518;
constexpr int WindowHeight = 438;
// A program that has mapped nothing by then is taken as hung.
constexpr int MapTimeoutMs = 120000;

struct Run {
    double seconds = 0;
    double peakBytes = 0;
};

// A connection that hears of every top-level window the server maps.
class MapWatcher {
public:
    // xcb_connect returns a connection object even when it fails, so failure shows only through
    // xcb_connection_has_error.
    MapWatcher() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("cannot connect to the X server named by DISPLAY");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // Selected on the root window, this mask reports the mapping of its direct children, which
        // are the top-level windows, whichever client made them.
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        // Requests wait in a buffer until flushed. Unflushed, the server might not know of the
        // interest in events when the first program maps its window.
        xcb_flush(connection_);
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    // Sleeps until the server maps a managed top-level window and returns it, or
    // returns 0 when the process behind processFd ends first.
    xcb_window_t WaitForMap(int processFd)
    {
        for (;;) {
            // The queue is emptied before each sleep: an event that xcb has already read from the
            // socket no longer makes the descriptor readable, so poll would sleep past it.
            while (xcb_generic_event_t* const raw = xcb_poll_for_event(connection_)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
                // The top bit only marks events sent by another client, so it is masked off before
                // the type is compared.
                if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                    continue;
                const auto* const map = reinterpret_cast<const xcb_map_notify_event_t*>(raw);
                // Windows with override_redirect, such as menus and tooltips, bypass the window
                // manager and are not taken for the main window.
                if (!map->override_redirect)
                    return map->window;
            }
            if (xcb_connection_has_error(connection_))
                throw std::runtime_error("lost the X server");
            // The time allowed starts anew with each sleep, so it bounds the wait between events,
            // not the whole wait.
            pollfd sources[] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {processFd, POLLIN, 0}};
            if (::poll(sources, 2, MapTimeoutMs) == 0)
                throw std::runtime_error("no window mapped within the time allowed");
            // A pidfd becomes readable when its process terminates.
            if (sources[1].revents != 0)
                return 0;
        }
    }

    bool HasSize(xcb_window_t window, int width, int height)
    {
        // The reply is null when the request fails, for example because the window is gone
        // already; that counts as another size. xcb replies are allocated with malloc, hence
        // std::free.
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
        return geometry && geometry->width == width && geometry->height == height;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
};

// Starts program in folder, waits for its window to be mapped, then kills it.
Run StartUntilMapped(MapWatcher& watcher, const std::string& program, const std::string& folder)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child, in this order, before the program is executed. This process
    // stays in its own folder, but a relative program path would be looked up from the new one.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};

    // Read after the file actions are prepared and just before the spawn, so that creating the
    // process counts and the preparation does not.
    const double start = bench::Now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);
    // The pid cannot have passed to another process, even if the program has ended by now: it
    // stays taken until wait4 below collects it.
    const int processFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    const xcb_window_t window = watcher.WaitForMap(processFd);
    // Read before HasSize, whose round trip to the server would otherwise count as start-up time.
    const double mapped = bench::Now();
    // Asked while the program still runs, as its windows go with its connection once it is killed.
    const bool expected = window != 0 && watcher.HasSize(window, WindowWidth, WindowHeight);

    ::kill(pid, SIGKILL);
    int status = 0;
    // wait4 fills this for the one child it collects. The figure getrusage gives for all children
    // would keep the largest peak of any earlier run.
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    ::close(processFd);
    // Both failures are raised only after the process is killed and collected, so an exception
    // leaves no program running behind it.
    if (window == 0)
        throw std::runtime_error(program + " ended before showing a window");
    if (!expected)
        throw std::runtime_error(program + " mapped a window of another size first");
    // Linux gives ru_maxrss in KiB: 51200 becomes 52428800 bytes, which the Mebibytes measure
    // prints as 50.0.
    return {mapped - start, static_cast<double>(usage.ru_maxrss) * 1024};
}

// One folder to start both programs in, with the goals for the ratio of the tool's median to the
// bare program's.
struct Case {
    const char* what;
    std::string folder;
    double timeGoal;
    double memoryGoal;
};

// Makes the folders on disk before returning, so none of that work falls within a timed run. The
// scratch folder must outlive the returned cases, which hold only paths.
std::vector<Case> MakeCases(const std::string& scratch)
{
    const std::string empty = scratch + "/empty";
    const std::string files = scratch + "/files";
    const std::string folders = scratch + "/folders";
    fs::create_directories(empty);
    fs::create_directories(files);
    fs::create_directories(folders);
    char name[32];
    // The names run from "/Document 00000.txt" to "/Document 19999.txt"; the leading slash joins
    // them to the folder. At 19 characters they fit the buffer.
    for (int i = 0; i < 20000; ++i) {
        std::snprintf(name, sizeof name, "/Document %05d.txt", i);
        std::FILE* const file = std::fopen((files + name).c_str(), "w");
        if (file == nullptr)
            throw std::runtime_error("cannot create the crowded folder");
        std::fclose(file);
    }
    for (int i = 0; i < 5000; ++i) {
        std::snprintf(name, sizeof name, "/Folder %04d", i);
        fs::create_directory(folders + name);
    }
    return {
        {"start-up, empty folder", empty, 1.10, 1.10},
        {"start-up, 20,000 files", files, 1.25, bench::NoGoal},
        {"start-up, 5,000 sub-folders", folders, 1.25, bench::NoGoal},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TOOL BARE_PROGRAM PAIRS\n", argv[0]);
        return 2;
    }
    // Made absolute here because each program is executed after the child has changed to the
    // case's folder.
    const std::string tool = fs::absolute(argv[1]).string();
    const std::string bare = fs::absolute(argv[2]).string();
    const int pairs = std::atoi(argv[3]);
    try {
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // Connected before any program starts, and shared by all runs, so that connecting is never
        // part of a measured time.
        MapWatcher watcher;
        const testsupport::ScratchFolder scratch;
        bench::Progress("start-up: making the folders");
        for (const Case& one : MakeCases(scratch.Path())) {
            bench::Progress(one.what);
            bench::Pairs time;
            bench::Pairs memory;
            StartUntilMapped(watcher, tool, one.folder);  // caches warm for both
            StartUntilMapped(watcher, bare, one.folder);
            for (int pair = 0; pair < pairs; ++pair) {
                // Pair 0 starts the tool first, pair 1 the bare program, and so on, so that a slow
                // drift of the machine, or an advantage of going second, falls on both sides
                // alike.
                const bool oursFirst = pair % 2 == 0;
                const Run first = StartUntilMapped(watcher, oursFirst ? tool : bare, one.folder);
                const Run second = StartUntilMapped(watcher, oursFirst ? bare : tool, one.folder);
                const Run& ours = oursFirst ? first : second;
                const Run& reference = oursFirst ? second : first;
                // Both sides are appended once per pair, which keeps equal indexes in the same
                // pair, as Report needs for its ratios.
                time.ours.push_back(ours.seconds);
                time.reference.push_back(reference.seconds);
                memory.ours.push_back(ours.peakBytes);
                memory.reference.push_back(reference.peakBytes);
            }
            bench::Report(std::string(one.what) + ": time", time, bench::Milliseconds, one.timeGoal);
            bench::Report(std::string(one.what) + ": peak memory", memory, bench::Mebibytes, one.memoryGoal);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
