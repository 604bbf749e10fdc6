// Bad input through the real windows, one case per row of the table below: what the
// user gives and where, what the user is told, and which files may change. Every
// case also proves that no file was lost or cut short (each file is hashed before
// and after), that whatever changed is a whole copy of a file that was there before,
// and that no message tells of a success that did not happen.

#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fnmatch.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/TrackCatalogue.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FolderSnapshot.h"
#include "testsupport/Immutable.h"
#include "testsupport/ScratchFolder.h"
#include "testsupport/Tmpfs.h"
#include "testsupport/Unprivileged.h"
#include "tools/DemoGame.h"
#include "tools/Id3v1Record.h"
#include "ui/FolderPicker.h"
#include "ui/MainWindow.h"
#include "ui/SwitchWindow.h"
#include "ui/tests/Fixture.h"
#include "widgets/testing/FileDialog.h"
#include "widgets/testing/Modal.h"

namespace {

namespace fs = std::filesystem;
using testsupport::EntryState;
using testsupport::FolderSnapshot;
using widgets::testing::SeenModal;

// Where the user gives the input.
enum class Where { FolderField, Picker, OpenDialog, TrackList, FilesOnDisk };

const char* NameOf(Where where)
{
    switch (where) {
    case Where::FolderField: return "folder field";
    case Where::Picker: return "directory picker";
    case Where::OpenDialog: return "open dialog";
    case Where::TrackList: return "track list";
    case Where::FilesOnDisk: return "files on disk";
    }
    return "?";
}

// The scratch folder of one case. The program starts in it, with a demo game in
// "game" and a tagged MP3 "chosen.mp3" beside it; a case's preparation then changes
// what it needs.
struct Scene {
    std::string root;
    std::string game;
    std::string music;
    std::string chosen;
    // Why the case cannot run here; empty when it can.
    std::string skip;
    // What the case needs for its whole run: mounts, attributes, helpers.
    std::vector<std::shared_ptr<void>> held;

    std::string In(const std::string& name) const { return root + "/" + name; }
    std::string Music(const std::string& name) const { return music + "/" + name; }

    template <class Held, class... Arguments>
    Held& Hold(Arguments&&... arguments)
    {
        auto held_ = std::make_shared<Held>(std::forward<Arguments>(arguments)...);
        held.push_back(held_);
        return *held_;
    }
};

// Closes a modal window as the user does: Esc cancels a dialog and closes a message.
void Dismiss(QWidget* window)
{
    widgets::testing::PressEscape(window);
}

// A left click at the control's centre.
void Click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

QPoint RowCentre(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    return list->visualItemRect(list->item(row)).center();
}

void ClickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, row));
}

// What a double-click delivers: press, release, double-click, release.
void DoubleClickRow(QListWidget* list, int row)
{
    const QPoint centre = RowCentre(list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

// The user at the windows. Each action does what the user does and keeps the text
// of every message and report that opens on the way, each closed as the user
// closes it.
class User {
public:
    // Types the folder into the folder field and presses OK!.
    void PressOk(const std::string& folder)
    {
        Main()->folderEdit->SetText(folder);
        Run([] { Click(Main()->okButton); });
    }

    // Browse: reads the picker's folder again, opens the last sub-folder listed (the
    // scratch folder's only one), uses it, and presses OK!.
    void PickLastFolderAndPressOk()
    {
        Run([] { Click(Main()->browseButton); },
            [this](QWidget* window) {
                if (window != Picker())
                    return Dismiss(window);
                QListWidget* const list = Picker()->folderList;
                Run([list] { DoubleClickRow(list, list->currentRow()); });
                Run([list] { DoubleClickRow(list, list->count() - 1); });
                Run([] { Click(Picker()->useFolderButton); });
                if (Picker()->isVisible())
                    Picker()->close();
            });
        Run([] { Click(Main()->okButton); });
    }

    void BackUp()
    {
        Run([] { Click(Main()->backupButton); });
    }
    void Restore()
    {
        Run([] { Click(Main()->restoreButton); });
    }

    // A click on the listed track with this path.
    void Select(const std::string& track)
    {
        const int row = RowOf(track);
        if (row >= 0)
            Run([row] { ClickRow(Main()->trackList, row); });
    }

    // Opens the switch window for the listed track with a double-click, chooses the
    // file with "Open Your MP3!", lets the world change (between), presses "INSERT
    // YOUR MP3 !!!" and closes the window if it is still open.
    void Insert(const std::string& track, const std::string& chosen, const std::function<void()>& between = {})
    {
        SwitchWindow(track, [&] {
            Run([] { Click(Switcher()->openButton); }, Choosing(chosen));
            const Source source = ChosenNow();
            if (between)
                between();
            PressInsert(track, source);
        });
    }

    // Opens the switch window for the track, presses "Open Your MP3!", cancels the
    // open dialog and presses "INSERT YOUR MP3 !!!".
    void CancelChoiceAndInsert(const std::string& track)
    {
        SwitchWindow(track, [&] {
            Run([] { Click(Switcher()->openButton); });
            PressInsert(track, ChosenNow());
        });
    }

    // Opens the switch window for the track, chooses the file and closes the window
    // with CANCEL.
    void ChooseAndCancel(const std::string& track, const std::string& chosen)
    {
        SwitchWindow(track, [&] {
            Run([] { Click(Switcher()->openButton); }, Choosing(chosen));
            Click(Switcher()->cancelButton);
        });
    }

    const std::vector<std::string>& Messages() const { return messages_; }

private:
    // How long any window may stay open before it is closed by force and the case
    // fails: ample for copies of gigabytes on a busy machine, and still no hang.
    static constexpr int PatienceMs = 120000;

    // The file the switch window would copy, and what it holds at that moment.
    struct Source {
        std::string path;
        bool isFile = false;
        std::uint64_t hash = 0;
    };

    // Runs the trigger, hands every modal window it opens to act, and keeps the text
    // of each message among them.
    void Run(const std::function<void()>& trigger, const widgets::testing::ModalAct& act = Dismiss)
    {
        for (const SeenModal& window : widgets::testing::WithEveryModal(trigger, act, PatienceMs)) {
            if (!window.text.empty())
                messages_.push_back(window.text);
        }
    }

    static widgets::testing::ModalAct Choosing(const std::string& chosen)
    {
        return [chosen](QWidget* window) {
            if (qobject_cast<QFileDialog*>(window) != nullptr)
                widgets::testing::ConfirmFileName(chosen)(window);
            else
                Dismiss(window);
        };
    }

    void SwitchWindow(const std::string& track, const std::function<void()>& inside)
    {
        const int row = RowOf(track);
        if (row < 0)
            return;
        Run([row] { DoubleClickRow(Main()->trackList, row); },
            [&](QWidget* window) {
                if (window != Switcher())
                    return Dismiss(window);
                inside();
                if (Switcher()->isVisible())
                    Switcher()->close();
            });
    }

    static Source ChosenNow()
    {
        Source source{Main()->Session().chosenPath};
        std::error_code error;
        source.isFile = fs::is_regular_file(source.path, error);
        if (source.isFile)
            source.hash = testsupport::ContentHash(source.path);
        return source;
    }

    // Presses Insert. A window that closes without a word has reported success: the
    // track must then hold what the chosen file held when it was chosen.
    void PressInsert(const std::string& track, const Source& source)
    {
        const std::size_t before = messages_.size();
        Run([] { Click(Switcher()->insertButton); });
        if (Switcher()->isVisible() || messages_.size() != before)
            return;
        EXPECT_TRUE(source.isFile) << "Insert reported success for " << source.path << ", which was no file";
        if (source.isFile) {
            EXPECT_EQ(testsupport::ContentHash(track), source.hash)
                << "Insert reported success, but " << track << " is not what " << source.path << " held";
        }
    }

    // The row of the listed track with this path, found through the name the list
    // gives for each row; -1 (and a failure) when it is not listed.
    static int RowOf(const std::string& track)
    {
        widgets::FileListBox* const list = Main()->trackList;
        const int selected = list->currentRow();
        int found = -1;
        for (int row = 0; row < list->count() && found < 0; ++row) {
            list->setCurrentRow(row);
            if (list->FileName() == track)
                found = row;
        }
        list->setCurrentRow(selected);
        if (found < 0)
            ADD_FAILURE() << track << " is not listed";
        return found;
    }

    std::vector<std::string> messages_;
};

using Prepare = std::function<void(Scene&)>;
using Act = std::function<void(const Scene&, User&)>;

struct Case {
    const char* name;
    Where where;
    const char* input;
    Prepare prepare;
    Act act;
    // What the user is told, in order; "{root}", "{game}" and "{music}" stand for the
    // scene's folders.
    std::vector<std::string> messages;
    // Paths below the scratch folder that may change, be made or go; '*' stands for
    // any run of bytes, separators included.
    std::vector<std::string> mayChange;
    // Runs the act as user nobody, who cannot override permission bits.
    bool asNobody = false;
    // A check of its own, after the others.
    std::function<void(const Scene&)> check = {};
};

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

// ---- Helpers for the preparations ----------------------------------------------

void MakeFolder(const std::string& path)
{
    fs::create_directories(path);
}

void Replace(const std::string& path, const std::function<void()>& make)
{
    fs::remove_all(path);
    make();
}

void MakeFifo(const std::string& path)
{
    if (::mkfifo(path.c_str(), 0644) != 0)
        throw std::runtime_error("mkfifo " + path + ": " + std::strerror(errno));
}

// A listening socket's file, left behind after the socket closed.
void MakeSocketFile(const std::string& path)
{
    const int socketFile = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long: " + path);
    std::strcpy(address.sun_path, path.c_str());
    const bool bound = ::bind(socketFile, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socketFile);
    if (!bound)
        throw std::runtime_error("bind " + path + ": " + std::strerror(errno));
}

// A tagged file of this size; shorter than a tag, it holds only audio-like bytes.
void MakeTrackOfSize(const std::string& path, std::size_t bytes, const std::string& title)
{
    if (bytes >= 128)
        demo::WriteTaggedFile(path, title, "Sized", bytes);
    else
        testsupport::WriteBytes(path, std::string(bytes, '\x55'));
}

// A game whose data/music is made by make instead of a folder.
void MakeBrokenGame(const std::string& folder, const std::function<void(const std::string& music)>& make)
{
    MakeFolder(folder + "/data");
    testsupport::WriteBytes(folder + "/Zorvan3.exe", "MZ");
    make(folder + "/data/music");
}

// The game moved into a folder whose path is exactly `length` bytes long.
void GameAtPathOfLength(Scene& scene, std::size_t length)
{
    std::string folder = scene.root;
    while (folder.size() + 1 + 200 < length)
        folder += "/" + std::string(200, 'd');
    folder += "/" + std::string(length - folder.size() - 1, 'g');
    MakeFolder(fs::path(folder).parent_path().string());
    fs::rename(scene.game, folder);
    scene.game = folder;
    scene.music = folder + "/data/music";
}

// Fills the file system that holds the folder until no byte more fits.
void FillUp(const std::string& folder)
{
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
}

// The music folder on a tmpfs of its own, tracks and all.
testsupport::TmpfsMount* MusicOnTmpfs(Scene& scene, const std::string& size)
{
    const std::string saved = scene.In("saved-music");
    fs::rename(scene.music, saved);
    auto& disk = scene.Hold<testsupport::TmpfsMount>(scene.music, size);
    if (!disk.Mounted()) {
        scene.skip = std::string(testsupport::NoTmpfs) + ": " + disk.Error();
        return nullptr;
    }
    for (const auto& entry : fs::directory_iterator(saved))
        fs::copy_file(entry.path(), fs::path(scene.music) / entry.path().filename());
    fs::remove_all(saved);
    return &disk;
}

// Backup copies of every row but these, made outside the code under test.
void BackUpAllBut(const Scene& scene, const std::vector<std::string>& stems)
{
    for (const core::TrackEntry& row : core::TrackTable) {
        const std::string stem(row.Stem);
        if (std::find(stems.begin(), stems.end(), stem) == stems.end())
            fs::copy_file(scene.Music(stem + ".mus"), scene.Music(stem + ".bak"));
    }
}

// "<stem>.mus - <reason>" for every row in table order, with the reason this map
// gives for its stem, or `otherwise`.
std::string RowLines(const std::map<std::string, std::string>& reasons, const std::string& otherwise)
{
    std::string lines;
    for (const core::TrackEntry& row : core::TrackTable) {
        const auto found = reasons.find(std::string(row.Stem));
        const std::string reason = found != reasons.end() ? found->second : otherwise;
        if (!reason.empty())
            lines += "\n" + std::string(row.Stem) + ".mus - " + reason;
    }
    return lines;
}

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

// ---- Messages --------------------------------------------------------------------

const std::string NotFound = "Zorvan3 not found ! Wrong directory?";
const std::string FilesNotFound = "FILES NOT FOUND !! Wrong directory? ";
const std::string BackupComplete = "BACKUP COMPLETE";
const std::string RestoreComplete = "RESTORE COMPLETE";
const std::string BackupIncomplete = "BACKUP INCOMPLETE !! No backup copy for:";
const std::string RestoreIncomplete = "RESTORE INCOMPLETE !! Not restored:";
const std::string SelectFirst = "SELECT YOUR MP3 FIRST!";

std::string SwitchFailed(const std::string& track, const std::string& reason)
{
    return "SWITCH FAILED !!\n" + track + "\n" + reason;
}

const std::string AllBackups = "game/data/music/*.bak";

// ---- The table -------------------------------------------------------------------

std::vector<Case> Cases()
{
    return {
        // The folder field.
        {"EmptyFolderField",
         Where::FolderField,
         "an empty folder field",
         [](Scene&) {},
         [](const Scene&, User& user) {
             user.PressOk("");
             user.BackUp();
         },
         {NotFound, FilesNotFound},
         {}},
        {"BlankFolderField",
         Where::FolderField,
         "three blanks",
         [](Scene&) {},
         [](const Scene&, User& user) {
             user.PressOk("   ");
             user.BackUp();
         },
         {NotFound, FilesNotFound},
         {}},
        {"PathOf4063Bytes",
         Where::FolderField,
         "a game folder whose path is 4,063 bytes long",
         [](Scene& scene) { GameAtPathOfLength(scene, 4063); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Restore();
         },
         {BackupComplete, RestoreComplete},
         {"ddd*/data/music/*.bak"},
         false},
        {"FolderIsAFile",
         Where::FolderField,
         "the path of a file",
         [](Scene&) {},
         [](const Scene& scene, User& user) {
             user.PressOk(scene.chosen);
             user.BackUp();
         },
         {NotFound, FilesNotFound},
         {}},
        {"MusicFolderIsAFile",
         Where::FolderField,
         "a game whose data/music is a file",
         [](Scene& scene) {
             MakeBrokenGame(scene.In("broken"), [](const std::string& music) { testsupport::Touch(music); });
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.PressOk(scene.In("broken"));
             user.BackUp();
         },
         {"Ung\u00FCltiger Dateiname.", BackupComplete},
         {AllBackups},
         false},
        {"MusicFolderIsADanglingLink",
         Where::FolderField,
         "a game whose data/music is a link to nothing",
         [](Scene& scene) {
             MakeBrokenGame(scene.In("broken"), [](const std::string& music) { fs::create_symlink("gone", music); });
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.PressOk(scene.In("broken"));
             user.BackUp();
         },
         {"Datei nicht gefunden.", BackupComplete},
         {AllBackups},
         false},
        {"MusicFolderIsALinkLoop",
         Where::FolderField,
         "a game whose data/music is a link to itself",
         [](Scene& scene) {
             MakeBrokenGame(scene.In("broken"), [](const std::string& music) { fs::create_symlink("music", music); });
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.PressOk(scene.In("broken"));
             user.BackUp();
         },
         {"E/A-Fehler 40.", BackupComplete},
         {AllBackups},
         false},
        {"MusicFolderUnreadable",
         Where::FolderField,
         "a game whose data/music the user may write but not read, after a good game",
         [](Scene& scene) {
             MakeBrokenGame(scene.In("broken"), [](const std::string& music) {
                 MakeFolder(music);
                 fs::permissions(music, fs::perms(0333));
             });
             fs::permissions(scene.music, fs::perms(0777));
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.PressOk(scene.In("broken"));
             user.BackUp();
         },
         {"Dateizugriff verweigert.", BackupComplete},
         {AllBackups},
         true},
        {"FolderNameWithLeadingDash",
         Where::FolderField,
         "a relative game folder \"-game\"",
         [](Scene& scene) { fs::rename(scene.game, scene.In("-game")); },
         [](const Scene&, User& user) {
             user.PressOk("-game");
             user.BackUp();
         },
         {BackupComplete},
         {"-game/data/music/*.bak"}},
        {"FolderNameOf255Bytes",
         Where::FolderField,
         "a game folder whose name is 255 bytes long",
         [](Scene& scene) {
             const std::string folder = scene.In(std::string(255, 'n'));
             fs::rename(scene.game, folder);
             scene.game = folder;
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Restore();
         },
         {BackupComplete, RestoreComplete},
         {"nnn*/data/music/*.bak"}},
        {"CaseTwins",
         Where::FolderField,
         "two games in folders that differ only in case, one after the other",
         [](Scene& scene) {
             fs::rename(scene.game, scene.In("Zorvan3"));
             demo::MakeDemoGame(scene.In("zorvan3"));
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.In("Zorvan3"));
             user.PressOk(scene.In("zorvan3"));
             user.BackUp();
             user.Insert(scene.In("zorvan3/data/music/tovi.mus"), scene.chosen);
         },
         {BackupComplete},
         {"zorvan3/data/music/*.bak", "zorvan3/data/music/tovi.mus"},
         false},

        // The directory picker.
        {"PickedFolderWithNewline",
         Where::Picker,
         "a game folder named \"new\\nline\"",
         [](Scene& scene) { fs::rename(scene.game, scene.In("new\nline")); },
         [](const Scene&, User& user) {
             user.PickLastFolderAndPressOk();
             user.BackUp();
         },
         {BackupComplete},
         {"new\nline/data/music/*.bak"}},
        {"PickedFolderNotUtf8",
         Where::Picker,
         "a game folder whose name is not UTF-8",
         [](Scene& scene) { fs::rename(scene.game, scene.In("g\xE4me\xFF")); },
         [](const Scene&, User& user) {
             user.PickLastFolderAndPressOk();
             user.BackUp();
         },
         {BackupComplete},
         {"g\xE4me\xFF/data/music/*.bak"},
         false},

        // The track list.
        {"TrackNameWithNewline",
         Where::TrackList,
         "an extra track named \"two\\nlines.mus\"",
         [](Scene& scene) { demo::WriteTaggedFile(scene.Music("two\nlines.mus"), "Two", "Lines"); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Select(scene.Music("two\nlines.mus"));
             user.Insert(scene.Music("two\nlines.mus"), scene.chosen);
         },
         {},
         {"game/data/music/two\nlines.mus"}},
        {"TrackNameWithLeadingDash",
         Where::TrackList,
         "an extra track named \"-rf.mus\"",
         [](Scene& scene) { demo::WriteTaggedFile(scene.Music("-rf.mus"), "Dash", "Leading"); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Select(scene.Music("-rf.mus"));
             user.Insert(scene.Music("-rf.mus"), scene.chosen);
         },
         {},
         {"game/data/music/-rf.mus"}},
        {"TrackNameOf255Bytes",
         Where::TrackList,
         "an extra track whose name is 255 bytes long",
         [](Scene& scene) { demo::WriteTaggedFile(scene.Music(std::string(251, 'l') + ".mus"), "Long", "Name"); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Select(scene.Music(std::string(251, 'l') + ".mus"));
             user.Insert(scene.Music(std::string(251, 'l') + ".mus"), scene.chosen);
         },
         {},
         {"game/data/music/lll*.mus"},
         false},
        {"TrackNameNotUtf8",
         Where::TrackList,
         "an extra track whose name is not UTF-8, beside its stand-in",
         [](Scene& scene) {
             demo::WriteTaggedFile(scene.Music("b\xE4r.mus"), "Latin", "One");
             demo::WriteTaggedFile(scene.Music("b\xEF\xBF\xBDr.mus"), "Stand", "In");
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Select(scene.Music("b\xE4r.mus"));
             user.Insert(scene.Music("b\xE4r.mus"), scene.chosen);
         },
         {},
         {"game/data/music/b\xE4r.mus"},
         false},

        // Tracks on disk that are no plain file.
        {"TrackIsAFolder",
         Where::FilesOnDisk,
         "hume.mus is a folder",
         [](Scene& scene) { Replace(scene.Music("hume.mus"), [&] { MakeFolder(scene.Music("hume.mus")); }); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Restore();
         },
         {BackupIncomplete + RowLines({{"hume", "not a regular file"}}, ""),
          RestoreIncomplete + RowLines({{"hume", "no backup copy"}}, "")},
         {AllBackups},
         false},
        {"TrackIsAFifo",
         Where::FilesOnDisk,
         "hume.mus is a FIFO",
         [](Scene& scene) { Replace(scene.Music("hume.mus"), [&] { MakeFifo(scene.Music("hume.mus")); }); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
         },
         {BackupIncomplete + RowLines({{"hume", "not a regular file"}}, "")},
         {AllBackups},
         false},
        {"TrackIsASocket",
         Where::FilesOnDisk,
         "hume.mus is a socket",
         [](Scene& scene) { Replace(scene.Music("hume.mus"), [&] { MakeSocketFile(scene.Music("hume.mus")); }); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
         },
         {BackupIncomplete + RowLines({{"hume", "not a regular file"}}, "")},
         {AllBackups},
         false},
        {"TrackIsADevice",
         Where::FilesOnDisk,
         "hume.mus is the null device",
         [](Scene& scene) {
             fs::remove(scene.Music("hume.mus"));
             if (::mknod(scene.Music("hume.mus").c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0)
                 scene.skip = std::string("cannot make a device node here (needs root): ") + std::strerror(errno);
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
         },
         {BackupIncomplete + RowLines({{"hume", "not a regular file"}}, "")},
         {AllBackups},
         false},
        {"TrackIsADanglingLink",
         Where::FilesOnDisk,
         "hume.mus is a link to nothing",
         [](Scene& scene) {
             Replace(scene.Music("hume.mus"), [&] { fs::create_symlink("gone.mus", scene.Music("hume.mus")); });
         },
         // Not listed: the list shows files only.
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
         },
         {BackupIncomplete + RowLines({{"hume", "file not found"}}, "")},
         {AllBackups}},
        {"TracksOf0And127And128Bytes",
         Where::FilesOnDisk,
         "hume.mus of 0, iwo.mus of 127, lupsy.mus of 128 bytes",
         [](Scene& scene) {
             MakeTrackOfSize(scene.Music("hume.mus"), 0, "");
             MakeTrackOfSize(scene.Music("iwo.mus"), 127, "");
             MakeTrackOfSize(scene.Music("lupsy.mus"), 128, "Tag Only");
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             for (const char* track : {"hume.mus", "iwo.mus", "lupsy.mus"})
                 user.Select(scene.Music(track));
             user.BackUp();
             user.Insert(scene.Music("hume.mus"), scene.chosen);
             user.Restore();
         },
         // The double-click that opens the switch window selects hume.mus again first.
         {"E/A-Fehler 131.", "E/A-Fehler 131.", BackupComplete, "E/A-Fehler 131.", RestoreComplete},
         {AllBackups}},
        {"SparseTrackOf2GiB",
         Where::FilesOnDisk,
         "hume.mus is a sparse file of 2 GiB with a tag at its end",
         [](Scene& scene) {
             const std::string track = scene.Music("hume.mus");
             const std::uintmax_t size = std::uintmax_t{2} << 30;
             fs::resize_file(track, size - 128);
             std::ofstream(track, std::ios::binary | std::ios::app) << demo::Id3v1Record({"Far Away", "At The End"});
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Select(scene.Music("hume.mus"));
             user.BackUp();
         },
         {BackupComplete},
         {AllBackups},
         false,
         [](const Scene&) { EXPECT_EQ(Main()->tagTitle.value->Caption(), "Far Away"); }},

        // Backup copies on disk that are no plain copy.
        {"BackupIsAFolder",
         Where::FilesOnDisk,
         "sivra.bak is a folder",
         [](Scene& scene) { MakeFolder(scene.Music("sivra.bak")); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Restore();
         },
         {BackupIncomplete + RowLines({{"sivra", "not a regular file"}}, ""),
          RestoreIncomplete + RowLines({{"sivra", "no backup copy"}}, "")},
         {AllBackups},
         false},
        {"BackupIsADanglingLink",
         Where::FilesOnDisk,
         "vesh.bak is a link to nothing",
         [](Scene& scene) { fs::create_symlink("gone.bak", scene.Music("vesh.bak")); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Restore();
         },
         {BackupIncomplete + RowLines({{"vesh", "broken link"}}, ""),
          RestoreIncomplete + RowLines({{"vesh", "no backup copy"}}, "")},
         {AllBackups},
         false},
        {"BackupIsAHardLinkToItsTrack",
         Where::FilesOnDisk,
         "wix.bak is a hard link to wix.mus",
         [](Scene& scene) { fs::create_hard_link(scene.Music("wix.mus"), scene.Music("wix.bak")); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Insert(scene.Music("wix.mus"), scene.chosen);
             user.Restore();
         },
         {BackupComplete, RestoreComplete},
         {AllBackups, "game/data/music/wix.mus"}},
        {"BackupIsASymlinkToItsTrack",
         Where::FilesOnDisk,
         "wix.bak is a symbolic link to wix.mus",
         [](Scene& scene) { fs::create_symlink("wix.mus", scene.Music("wix.bak")); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Insert(scene.Music("wix.mus"), scene.chosen);
             user.Restore();
         },
         {BackupIncomplete + RowLines({{"wix", "backup copy is the track itself"}}, ""),
          RestoreIncomplete + RowLines({{"wix", "backup copy is the track itself"}}, "")},
         {AllBackups, "game/data/music/wix.mus"},
         false},

        // The file chosen in the open dialog.
        {"ChosenIsAFifo",
         Where::OpenDialog,
         "a FIFO",
         [](Scene& scene) { MakeFifo(scene.In("pipe.mp3")); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Insert(scene.Music("tovi.mus"), scene.In("pipe.mp3"));
         },
         {"Dateizugriff verweigert.", SwitchFailed("{music}/tovi.mus", "not a regular file")},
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
         {"Dateizugriff verweigert.", SwitchFailed("{music}/tovi.mus", "not a regular file")},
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
         {SwitchFailed("{music}/tovi.mus", "not a regular file")},
         {"chosen.mp3"},
         false},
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
         {SwitchFailed("{music}/tovi.mus", "file not found")},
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
             user.Insert(scene.Music("tovi.mus"), scene.chosen,
                         [&] { growing = std::make_unique<GrowsWhileRead>(scene.chosen); });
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
         {SelectFirst},
         {},
         false},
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

        // The music folder as a whole.
        {"ReadOnlyMusicFolder",
         Where::FilesOnDisk,
         "a music folder on a medium mounted read-only",
         [](Scene& scene) {
             testsupport::TmpfsMount* const disk = MusicOnTmpfs(scene, "1m");
             if (disk == nullptr)
                 return;
             BackUpAllBut(scene, {"uvi", "jorvo"});
             if (!disk->MakeReadOnly())
                 scene.skip = disk->Error();
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Insert(scene.Music("tovi.mus"), scene.chosen);
             user.Restore();
         },
         {BackupIncomplete + RowLines({{"uvi", "read-only file system"}, {"jorvo", "read-only file system"}}, ""),
          SwitchFailed("{music}/tovi.mus", "read-only file system"),
          RestoreIncomplete +
              RowLines({{"uvi", "no backup copy"}, {"jorvo", "no backup copy"}}, "read-only file system")},
         {}},
        {"FullFileSystem",
         Where::FilesOnDisk,
         "a music folder on a medium with no room left",
         [](Scene& scene) {
             if (MusicOnTmpfs(scene, "1m") == nullptr)
                 return;
             BackUpAllBut(scene, {"uvi", "jorvo"});
             FillUp(scene.music);
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Insert(scene.Music("tovi.mus"), scene.chosen);
             user.Restore();
         },
         {BackupIncomplete + RowLines({{"uvi", "disk full"}, {"jorvo", "disk full"}}, ""),
          SwitchFailed("{music}/tovi.mus", "disk full"),
          RestoreIncomplete + RowLines({{"uvi", "no backup copy"}, {"jorvo", "no backup copy"}}, "disk full")},
         {}},
        {"BackUpAgainAfterFreeingRoom",
         Where::FilesOnDisk,
         "a medium with no room left, where the user frees room and presses BackUp again",
         [](Scene& scene) {
             if (MusicOnTmpfs(scene, "1m") == nullptr)
                 return;
             BackUpAllBut(scene, {"uvi", "jorvo"});
             FillUp(scene.music);
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             fs::remove(scene.Music("filler"));
             user.BackUp();
         },
         {BackupIncomplete + RowLines({{"uvi", "disk full"}, {"jorvo", "disk full"}}, ""), BackupComplete},
         {AllBackups, "game/data/music/filler"},
         false},
        {"TrackWithPermissionsOfItsOwn",
         Where::FilesOnDisk,
         "hume.mus readable by its owner only (mode 0600)",
         [](Scene& scene) { fs::permissions(scene.Music("hume.mus"), fs::perms(0600)); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Insert(scene.Music("hume.mus"), scene.chosen);
         },
         {BackupComplete},
         {AllBackups, "game/data/music/hume.mus"},
         false,
         [](const Scene& scene) {
             EXPECT_EQ(fs::status(scene.Music("hume.bak")).permissions(), fs::perms(0600));
             EXPECT_EQ(fs::status(scene.Music("hume.mus")).permissions(), fs::perms(0600));
         }},
        {"ImmutableTrack",
         Where::FilesOnDisk,
         "hume.mus is immutable (chattr +i)",
         [](Scene& scene) {
             BackUpAllBut(scene, {});
             auto& locked = scene.Hold<testsupport::Immutable>(scene.Music("hume.mus"));
             if (!locked.Set())
                 scene.skip = std::string(testsupport::NoImmutable) + ": " + locked.Error();
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Insert(scene.Music("hume.mus"), scene.chosen);
             user.Restore();
         },
         {SwitchFailed("{music}/hume.mus", "file is immutable"),
          RestoreIncomplete + RowLines({{"hume", "file is immutable"}}, "")},
         {},
         false},
        {"MusicFolderWritableNotReadable",
         Where::FilesOnDisk,
         "a music folder the user may write but not read, once its tracks are listed",
         [](Scene& scene) {
             if (::chown(scene.music.c_str(), 65534, 65534) != 0)
                 scene.skip =
                     std::string("cannot give the music folder to nobody (needs root): ") + std::strerror(errno);
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             fs::permissions(scene.music, fs::perms(0333));
             user.BackUp();
             user.Insert(scene.Music("tovi.mus"), scene.chosen);
             user.Restore();
             fs::permissions(scene.music, fs::perms(0755));
         },
         {BackupComplete, RestoreComplete},
         {AllBackups},
         true},
    };
}

// ---- The test --------------------------------------------------------------------

// Whether the path (relative to the scratch folder) is one that may change.
bool MayChange(const std::vector<std::string>& patterns, const std::string& path)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return ::fnmatch(pattern.c_str(), path.c_str(), 0) == 0; });
}

std::string Expanded(std::string text, const Scene& scene)
{
    const std::pair<std::string, std::string> names[] = {
        {"{root}", scene.root}, {"{game}", scene.game}, {"{music}", scene.music}};
    for (const auto& [name, value] : names) {
        for (std::size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, name.size(), value);
    }
    return text;
}

// Nothing lost, nothing cut short, nothing left over: every entry that is not
// allowed to change is as it was, and every file that the program wrote (one that
// changed or appeared in a music folder) is a whole copy of some file that was
// there before. Files elsewhere are the user's, changed by the case itself.
void ExpectNothingLostOrCutShort(const FolderSnapshot& before, const FolderSnapshot& after,
                                 const std::vector<std::string>& mayChange)
{
    std::vector<std::uint64_t> earlierContents;
    for (const auto& [path, state] : before) {
        if (state.kind == EntryState::Kind::File)
            earlierContents.push_back(state.hash);
        if (after.count(path) == 0) {
            EXPECT_TRUE(MayChange(mayChange, path)) << path << " is gone";
        }
    }
    for (const auto& [path, state] : after) {
        const auto earlier = before.find(path);
        if (earlier != before.end() && earlier->second == state)
            continue;
        EXPECT_TRUE(MayChange(mayChange, path)) << path << (earlier == before.end() ? " appeared" : " changed");
        const bool written = path.find("data/music/") != std::string::npos && state.kind == EntryState::Kind::File;
        if (written &&
            (earlier == before.end() || earlier->second.kind != state.kind || earlier->second.hash != state.hash)) {
            EXPECT_NE(std::find(earlierContents.begin(), earlierContents.end(), state.hash), earlierContents.end())
                << path << " (" << state.size << " bytes) is no whole copy of any file that was there before";
        }
    }
}

// A message of success must be true of the folder the program works on.
void ExpectSuccessMessagesTrue(const std::vector<std::string>& messages)
{
    const std::string music = Main()->Session().musicDir;
    for (const std::string& message : messages) {
        if (message != BackupComplete && message != RestoreComplete)
            continue;
        for (const core::TrackEntry& row : core::TrackTable) {
            const std::string track = music + "/" + std::string(row.Stem) + ".mus";
            const std::string backup = music + "/" + std::string(row.Stem) + ".bak";
            std::error_code error;
            ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(backup, error)))
                << message << ", yet " << backup << " is no plain file";
            if (message == RestoreComplete) {
                EXPECT_EQ(testsupport::ContentHash(track), testsupport::ContentHash(backup))
                    << message << ", yet " << track << " differs from its backup copy";
            }
        }
    }
}

class BadInputTest : public ProgramFixture, public ::testing::WithParamInterface<Case> {
protected:
    // The program starts in the scratch folder, which holds the demo game and the file
    // to choose.
    BadInputTest()
    {
        scene_.root = scratch_.Path();
        scene_.game = scratch_.In("game");
        scene_.music = demo::MakeDemoGame(scene_.game);
        scene_.chosen = scratch_.In("chosen.mp3");
        demo::WriteTaggedFile(scene_.chosen, "My Song", "My Band", 5000);
        fs::current_path(scratch_.Path());
    }

    testsupport::ScratchFolder scratch_;
    Scene scene_;
};

TEST_P(BadInputTest, IsReportedAndLosesNothing)
{
    const Case& c = GetParam();
    RecordProperty("input", c.input);
    RecordProperty("where", NameOf(c.where));

    c.prepare(scene_);
    if (!scene_.skip.empty())
        GTEST_SKIP() << scene_.skip;
    const FolderSnapshot before = testsupport::TakeSnapshot(scene_.root);

    User user;
    {
        std::unique_ptr<testsupport::AsNobody> nobody;
        if (c.asNobody) {
            nobody = std::make_unique<testsupport::AsNobody>();
            if (!nobody->Active())
                GTEST_SKIP() << testsupport::NoDroppingRoot << ": " << nobody->Error();
        }
        c.act(scene_, user);
    }

    std::vector<std::string> expected;
    for (const std::string& message : c.messages)
        expected.push_back(Expanded(message, scene_));
    EXPECT_EQ(user.Messages(), expected) << c.input << ", given in the " << NameOf(c.where);
    ExpectNothingLostOrCutShort(before, testsupport::TakeSnapshot(scene_.root), c.mayChange);
    ExpectSuccessMessagesTrue(user.Messages());
    if (c.check)
        c.check(scene_);
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
