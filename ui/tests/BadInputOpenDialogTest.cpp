// Bad input chosen in the open dialog of the switch window: files that are no plain
// file, that change or go before Insert, that are the track itself, and choices
// cancelled.

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/FileBytes.h"
#include "tools/DemoGame.h"
#include "ui/SwitchWindow.h"
#include "ui/tests/BadInput.h"

namespace badinput {
namespace {

namespace fs = std::filesystem;

// Makes a file grow while it is copied. The copy's first read of the file waits
// until the file has grown by a block, and the file keeps growing while the copy goes
// on. A copy measures its source before it reads it, so all of this is growth that
// the copy must not take. Holding the read needs fanotify's permission events, which
// only root may ask for.
class GrowsWhileRead {
public:
    explicit GrowsWhileRead(const std::string& path)
        : path_(path), watch_(::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY))
    {
        if (watch_ < 0 || ::fanotify_mark(watch_, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, path.c_str()) != 0)
            throw std::runtime_error("cannot watch " + path + ": " + std::strerror(errno));
        writer_ = std::thread([this] { Run(); });
    }
    // Reads still held go on when the watch closes.
    ~GrowsWhileRead()
    {
        stop_ = true;
        writer_.join();
        ::close(watch_);
    }
    GrowsWhileRead(const GrowsWhileRead&) = delete;
    GrowsWhileRead& operator=(const GrowsWhileRead&) = delete;

    // Why no read can be held here, or empty where one can.
    static std::string Unavailable()
    {
        const int watch = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY);
        if (watch < 0)
            return std::string("cannot hold a read (fanotify needs root): ") + std::strerror(errno);
        ::close(watch);
        return {};
    }

private:
    void Run()
    {
        std::ofstream out(path_, std::ios::binary | std::ios::app);
        const std::string block(1 << 20, 'g');
        int blocks = 0;
        const auto grow = [&] {
            out.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
            ++blocks;
        };
        // Bounded, so that a copy that follows the growth ends all the same.
        constexpr int MostBlocks = 256;
        pollfd ready{watch_, POLLIN, 0};
        while (!stop_) {
            const bool growing = blocks > 0 && blocks < MostBlocks;
            if (::poll(&ready, 1, growing ? 0 : 20) > 0) {
                AnswerReads([&] {
                    if (blocks == 0)
                        grow();
                });
            }
            if (growing)
                grow();
        }
    }

    // Lets every read held on the file go on, each once before has run.
    void AnswerReads(const std::function<void()>& before)
    {
        alignas(fanotify_event_metadata) char events[4096];
        const ssize_t length = ::read(watch_, events, sizeof events);
        auto* event = reinterpret_cast<fanotify_event_metadata*>(events);
        for (ssize_t left = length; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
            if ((event->mask & FAN_ACCESS_PERM) != 0) {
                before();
                const fanotify_response allow{event->fd, FAN_ALLOW};
                [[maybe_unused]] const ssize_t answered = ::write(watch_, &allow, sizeof allow);
            }
            if (event->fd >= 0)
                ::close(event->fd);
        }
    }

    std::string path_;
    int watch_;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

std::vector<Case> Rows()
{
    return {
        {"ChosenIsAFifo",
         Where::OpenDialog,
         "a FIFO",
         [](Scene& scene) { MakeFifo(scene.In("pipe.mp3")); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Insert(scene.Music("tovi.mus"), scene.In("pipe.mp3"));
         },
         {"Dateizugriff verweigert.", AskedAsUnreadable("{root}/pipe.mp3", "not a regular file")},
         {},
         false},
        {"ChosenIsDevZero",
         Where::OpenDialog,
         "/dev/zero",
         [](Scene&) {},
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Insert(scene.Music("tovi.mus"), "/dev/zero");
         },
         {"Dateizugriff verweigert.", AskedAsUnreadable("/dev/zero", "not a regular file")},
         {},
         false},
        {"ChosenBecomesAFolder",
         Where::OpenDialog,
         "a file that is a folder by the time Insert is pressed",
         [](Scene&) {},
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Insert(scene.Music("tovi.mus"), scene.chosen,
                         [&] { Replace(scene.chosen, [&] { MakeFolder(scene.chosen); }); });
         },
         {AskedAsUnreadable("{root}/chosen.mp3", "not a regular file")},
         {"chosen.mp3"},
         false},
        {"ChosenUnreadable",
         Where::OpenDialog,
         "a file the user may not read (mode 0600, another user's)",
         [](Scene& scene) { fs::permissions(scene.chosen, fs::perms(0600)); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Insert(scene.Music("tovi.mus"), scene.chosen);
         },
         {"Dateizugriff verweigert.", AskedAsUnreadable("{root}/chosen.mp3", "access denied")},
         {},
         true},
        {"ChosenIsTheTrackItself",
         Where::OpenDialog,
         "the track that is to be replaced",
         [](Scene&) {},
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Insert(scene.Music("tovi.mus"), scene.Music("tovi.mus"));
         },
         {},
         {}},
        {"ChosenIsALinkToTheTrack",
         Where::OpenDialog,
         "a symbolic link to the track that is to be replaced",
         [](Scene& scene) { fs::create_symlink(scene.Music("tovi.mus"), scene.In("link.mp3")); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Insert(scene.Music("tovi.mus"), scene.In("link.mp3"));
         },
         {},
         {}},
        {"ChosenDeletedBeforeInsert",
         Where::OpenDialog,
         "a file deleted after it was chosen",
         [](Scene&) {},
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Insert(scene.Music("tovi.mus"), scene.chosen, [&] { fs::remove(scene.chosen); });
         },
         {AskedAsUnreadable("{root}/chosen.mp3", "file not found")},
         {"chosen.mp3"}},
        {"ChosenGrowsWhileCopied",
         Where::OpenDialog,
         "a file that keeps growing while Insert copies it",
         [](Scene& scene) {
             demo::WriteTaggedFile(scene.chosen, "Growing", "Source", 64 << 20);
             scene.skip = GrowsWhileRead::Unavailable();
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             std::unique_ptr<GrowsWhileRead> growing;
             user.Insert(scene.Music("tovi.mus"), scene.chosen, [&] {
                 // The window's own check reads the file too; the growth is for the copy.
                 ASSERT_TRUE(WaitUntilTheChecksAreIn());
                 growing = std::make_unique<GrowsWhileRead>(scene.chosen);
             });
         },
         {},
         {"chosen.mp3", "game/data/music/tovi.mus"},
         false},
        {"ChosenNotUtf8",
         Where::OpenDialog,
         "a file whose name is not UTF-8, beside its stand-in",
         [](Scene& scene) {
             demo::WriteTaggedFile(scene.In("s\xE4ng.mp3"), "Latin", "One");
             demo::WriteTaggedFile(scene.In("s\xEF\xBF\xBDng.mp3"), "Stand", "In");
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Insert(scene.Music("tovi.mus"), scene.In("s\xEF\xBF\xBDng.mp3"));
         },
         {"Ung\u00FCltiger Dateiname - {root}/s\xEF\xBF\xBDng.mp3.", SelectFirst},
         {},
         false},
        {"CancelAfterAChoiceForAnotherTrack",
         Where::OpenDialog,
         "Cancel in the open dialog after a file was chosen for another track",
         [](Scene&) {},
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.ChooseAndCancel(scene.Music("tovi.mus"), scene.chosen);
             user.CancelChoiceAndInsert(scene.Music("ezzo.mus"));
         },
         // The earlier choice stands in the window again, and that is what is copied.
         {},
         {"game/data/music/ezzo.mus"},
         false,
         [](const Scene& scene) {
             EXPECT_TRUE(testsupport::HoldsBytes(scene.Music("ezzo.mus"), testsupport::ReadBytes(scene.chosen)));
         }},
        {"CancelOnTheFirstOpening",
         Where::OpenDialog,
         "Cancel in the open dialog before any choice",
         [](Scene&) {},
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.CancelChoiceAndInsert(scene.Music("tovi.mus"));
         },
         {SelectFirst},
         {},
         false},
    };
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(OpenDialog, BadInputTest, ::testing::ValuesIn(Rows()), RowName);

}  // namespace badinput
