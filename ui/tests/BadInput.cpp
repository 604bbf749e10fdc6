/*
 * Puts bad inputs through the real windows and checks that each gets the expected messages and
 * costs the user no file. A case prepares the scratch folder, which is snapshotted, then acts
 * through User, and the messages, a second snapshot and any claim of success are checked against
 * the disk. User sends its clicks through Run, which also handles the modal windows they open; a
 * Run inside another window's act finishes first, so its messages are recorded before those of the
 * outer Run.
 */
#include "ui/tests/BadInput.h"

#include <QFileDialog>
#include <QListWidget>
#include <QtTest/QTest>

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "core/TrackCatalogue.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FolderSnapshot.h"
#include "testsupport/Unprivileged.h"
#include "tools/DemoGame.h"
#include "ui/FolderPicker.h"
#include "ui/MainWindow.h"
#include "ui/SwitchWindow.h"
#include "widgets/testing/FileDialog.h"

namespace badinput {

namespace {

namespace fs = std::filesystem;
using testsupport::EntryState;
using testsupport::FolderSnapshot;
using widgets::testing::SeenModal;

// How long any window may stay open before it is closed by force and the case
// fails: ample for copies of gigabytes on a busy machine, and still no hang.
constexpr int PatienceMs = 120000;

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
    // The row has to be scrolled into view first: its rectangle is in viewport coordinates, and
    // the centre of a row out of view would lie outside the area that takes the click.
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

widgets::testing::ModalAct Choosing(const std::string& chosen)
{
    return [chosen](QWidget* window) {
        // Only a file dialog is given the name. A message that opens along the way is dismissed,
        // so that it does not hold up the rest of the case.
        if (qobject_cast<QFileDialog*>(window) != nullptr)
            widgets::testing::ConfirmFileName(chosen)(window);
        else
            Dismiss(window);
    };
}

// Whether this process, as whichever user it acts, may open the file to read it.
bool Readable(const std::string& path)
{
    // Opening the file asks the system itself, for the user now in effect, instead of working it
    // out from mode bits. Without O_NONBLOCK, opening a FIFO that has no writer would hang here.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return false;
    ::close(file);
    return true;
}

// The row of the listed track with this path, found through the name the list
// gives for each row; -1 (and a failure) when it is not listed.
int RowOf(const std::string& track)
{
    widgets::FileListBox* const list = Main()->trackList;
    const int selected = list->currentRow();
    int found = -1;
    for (int row = 0; row < list->count() && found < 0; ++row) {
        // FileName() speaks for the current row, so the search has to move the selection along;
        // the row selected before is put back afterwards, found or not.
        list->setCurrentRow(row);
        if (list->FileName() == track)
            found = row;
    }
    list->setCurrentRow(selected);
    if (found < 0)
        ADD_FAILURE() << track << " is not listed";
    return found;
}

}  // namespace

const char* NameOf(Where where)
{
    switch (where) {
    case Where::FolderField: return "folder field";
    case Where::Picker: return "directory picker";
    case Where::OpenDialog: return "open dialog";
    case Where::TrackList: return "track list";
    case Where::FilesOnDisk: return "files on disk";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// ---- The user ------------------------------------------------------------------

void User::PressOk(const std::string& folder)
{
    Main()->folderEdit->SetText(folder);
    Run([] { Click(Main()->okButton); });
}

void User::PickLastFolderAndPressOk()
{
    Run([] { Click(Main()->browseButton); },
        [this](QWidget* window) {
            // A message may open in place of the picker; it is dismissed, and the picker's
            // controls are left alone.
            if (window != Picker())
                return Dismiss(window);
            QListWidget* const list = Picker()->folderList;
            Run([list] { DoubleClickRow(list, list->currentRow()); });
            // The count is read when this click runs, after the first double-click has had its
            // effect on the list, so it means the last row as the list then stands.
            Run([list] { DoubleClickRow(list, list->count() - 1); });
            Run([] { Click(Picker()->useFolderButton); });
            // The picker may have stayed open after the button, and the Run around it can go on
            // only once it is closed.
            if (Picker()->isVisible())
                Picker()->close();
        });
    Run([] { Click(Main()->okButton); });
}

void User::BackUp()
{
    Run([] { Click(Main()->backupButton); });
}

void User::Restore()
{
    Run([] { Click(Main()->restoreButton); });
}

void User::Select(const std::string& track)
{
    const int row = RowOf(track);
    if (row >= 0)
        Run([row] { ClickRow(Main()->trackList, row); });
}

void User::Insert(const std::string& track, const std::string& chosen, const std::function<void()>& between)
{
    SwitchWindow(track, [&] {
        Run([] { Click(Switcher()->openButton); }, Choosing(chosen));
        // The hash is taken before `between` runs. If that step alters the chosen file, a reported
        // success is still measured against what the file held when it was chosen.
        const Source source = ChosenNow();
        if (between)
            between();
        PressInsert(track, source);
    });
}

void User::CancelChoiceAndInsert(const std::string& track)
{
    SwitchWindow(track, [&] {
        Run([] { Click(Switcher()->openButton); });
        PressInsert(track, ChosenNow());
    });
}

void User::ChooseAndCancel(const std::string& track, const std::string& chosen)
{
    SwitchWindow(track, [&] {
        Run([] { Click(Switcher()->openButton); }, Choosing(chosen));
        Click(Switcher()->cancelButton);
    });
}

void User::Run(const std::function<void()>& trigger, const widgets::testing::ModalAct& act)
{
    // The texts are added only after the trigger and all its windows are done. Windows without
    // text add nothing, so a case lists just the messages a user would read.
    for (const SeenModal& window : widgets::testing::WithEveryModal(trigger, act, PatienceMs)) {
        if (!window.text.empty())
            messages_.push_back(window.text);
    }
}

void User::SwitchWindow(const std::string& track, const std::function<void()>& inside)
{
    const int row = RowOf(track);
    if (row < 0)
        return;
    Run([row] { DoubleClickRow(Main()->trackList, row); },
        [&](QWidget* window) {
            // When the double-click brings up a message and not the switch window, `inside` never
            // runs and the message is all the case records.
            if (window != Switcher())
                return Dismiss(window);
            inside();
            // A successful insert or a cancel has already closed the window; after a failed insert
            // it is still open and must be closed for the Run to end.
            if (Switcher()->isVisible())
                Switcher()->close();
        });
}

User::Source User::ChosenNow()
{
    // Insert copies only the file the name field names.
    Source source{Switcher()->chosenEdit->Text()};
    std::error_code error;
    // The error code keeps a bad path from throwing. The order matters too: only a regular file,
    // or a link to one, is opened, and only a readable one is hashed.
    source.isFile = fs::is_regular_file(source.path, error) && Readable(source.path);
    if (source.isFile)
        source.hash = testsupport::ContentHash(source.path);
    return source;
}

void User::PressInsert(const std::string& track, const Source& source)
{
    const std::size_t before = messages_.size();
    Run([] { Click(Switcher()->insertButton); });
    // Success is silent: the window closes and no message is added. With two messages before and
    // three after, the insert has reported something, and there is no success to verify.
    if (Switcher()->isVisible() || messages_.size() != before)
        return;
    EXPECT_TRUE(source.isFile) << "Insert reported success for " << source.path << ", which was no file";
    if (source.isFile) {
        EXPECT_EQ(testsupport::ContentHash(track), source.hash)
            << "Insert reported success, but " << track << " is not what " << source.path << " held";
    }
}

// ---- The table -------------------------------------------------------------------

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

std::string RowName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

void MakeFolder(const std::string& path)
{
    // Makes missing parents as well, and accepts a folder that already exists.
    fs::create_directories(path);
}

void Replace(const std::string& path, const std::function<void()>& make)
{
    // Removes a file or a whole folder tree, and a missing path is no error, so `make` finds the
    // name free in each case.
    fs::remove_all(path);
    make();
}

void MakeFifo(const std::string& path)
{
    // mkfifo fails when the name is taken, so an existing file has to go first, as Replace
    // arranges. The throw keeps a case from running without its FIFO.
    if (::mkfifo(path.c_str(), 0644) != 0)
        throw std::runtime_error("mkfifo " + path + ": " + std::strerror(errno));
}

std::string RowLines(const std::map<std::string, std::string>& reasons, const std::string& otherwise)
{
    std::string lines;
    // Lines follow the catalogue's order, not the map's. With {"hume": "file not found"} and an
    // empty `otherwise` the result is one line, "hume.mus - file not found", after a line break; a
    // non-empty `otherwise` adds a line for each other track. An empty reason leaves its track
    // out.
    for (const core::TrackEntry& row : core::TrackTable) {
        const auto found = reasons.find(std::string(row.stem));
        const std::string reason = found != reasons.end() ? found->second : otherwise;
        if (!reason.empty())
            lines += "\n" + std::string(row.stem) + ".mus - " + reason;
    }
    return lines;
}

std::string SwitchFailed(const std::string& file, const std::string& reason)
{
    return "SWITCH FAILED !!\n" + file + "\n" + reason;
}

std::string AskedAsUnreadable(const std::string& file, const std::string& reason)
{
    return "THIS FILE COULD NOT BE CHECKED !!\n" + file + "\nCannot be read: " + reason +
           "\n\nCopy it over the track all the same?";
}

// ---- The test --------------------------------------------------------------------

namespace {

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
        // The search starts again from the front after each replacement, so a value must not
        // contain its own placeholder.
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
        // Files from the whole scratch folder count as sources, so a track may become a copy of
        // the chosen file as well as of a backup.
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
        // An entry with the same kind and hash as before differs only in other state and needs no
        // source. New or altered content must match an earlier file's hash, which a copy cut short
        // does not.
        if (written &&
            (earlier == before.end() || earlier->second.kind != state.kind || earlier->second.hash != state.hash)) {
            EXPECT_NE(std::find(earlierContents.begin(), earlierContents.end(), state.hash), earlierContents.end())
                << path << " (" << state.size << " bytes) is no whole copy of any file that was there before";
        }
    }
}

// The file a name of the catalogue means in the folder, as the game under Wine finds
// it: the exact name, else the only name that equals it but in ASCII case.
std::string FileMeant(const std::string& folder, const std::string& name)
{
    const auto lower = [](std::string text) {
        // Only A to Z are folded, by hand, so the result does not depend on the locale and other
        // bytes stay as they are.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return text;
    };
    std::vector<std::string> others;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string entryName = entry.path().filename().string();
        if (entryName == name)
            return folder + "/" + name;
        if (lower(entryName) == lower(name))
            others.push_back(entryName);
    }
    // With "Hume.mus" and "HUME.MUS" both there and no exact "hume.mus", neither is chosen and the
    // plain name is returned. The same happens for a folder that cannot be read, where the loop
    // has no entries.
    return folder + "/" + (others.size() == 1 ? others.front() : name);
}

// A message of success must be true of the folder the program works on.
void ExpectSuccessMessagesTrue(const std::vector<std::string>& messages)
{
    // Taken from the session, since a case may have led the program to a folder other than the
    // scene's.
    const std::string music = Main()->Session().musicDir;
    for (const std::string& message : messages) {
        if (message != BackupComplete && message != RestoreComplete)
            continue;
        for (const core::TrackEntry& row : core::TrackTable) {
            const std::string track = FileMeant(music, std::string(row.stem) + ".mus");
            const std::string backup = FileMeant(music, std::string(row.stem) + ".bak");
            std::error_code error;
            // symlink_status does not follow links, so a backup that is merely a link to a file
            // fails here.
            ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(backup, error)))
                << message << ", yet " << backup << " is no plain file";
            for (const core::TrackEntry& other : core::TrackTable) {
                const std::string otherTrack = FileMeant(music, std::string(other.stem) + ".mus");
                // Also catches hard links, which pass as plain files: a backup sharing its file
                // with any track would change along with that track.
                EXPECT_FALSE(fs::equivalent(backup, otherTrack, error))
                    << message << ", yet " << backup << " is the file " << otherTrack;
            }
            // Contents are compared only after a restore. BackUp keeps copies that already exist,
            // so a track switched earlier may rightly differ from its backup then.
            if (message == RestoreComplete) {
                EXPECT_EQ(testsupport::ContentHash(track), testsupport::ContentHash(backup))
                    << message << ", yet " << track << " differs from its backup copy";
            }
        }
    }
}

}  // namespace

BadInputTest::BadInputTest()
{
    scene_.root = scratch_.Path();
    scene_.game = scratch_.In("game");
    scene_.music = demo::MakeDemoGame(scene_.game);
    scene_.chosen = scratch_.In("chosen.mp3");
    demo::WriteTaggedFile(scene_.chosen, "My Song", "My Band", 5000);
    // Relative names given by a case resolve inside the scratch folder, wherever the tests were
    // started.
    fs::current_path(scratch_.Path());
}

TEST_P(BadInputTest, IsReportedAndLosesNothing)
{
    const Case& c = GetParam();
    RecordProperty("input", c.input);
    RecordProperty("where", NameOf(c.where));

    c.prepare(scene_);
    if (!scene_.skip.empty())
        GTEST_SKIP() << scene_.skip;
    // Taken after the preparation, so the damage a case sets up belongs to the starting state and
    // does not count as a loss.
    const FolderSnapshot before = testsupport::TakeSnapshot(scene_.root);

    User user;
    {
        // Lives only in this block, so that the rights are dropped for the act alone and the
        // second snapshot is not taken under them.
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
    // Compares the full lists, so a missing, extra or misplaced message fails the case.
    EXPECT_EQ(user.Messages(), expected) << c.input << ", given in the " << NameOf(c.where);
    ExpectNothingLostOrCutShort(before, testsupport::TakeSnapshot(scene_.root), c.mayChange);
    ExpectSuccessMessagesTrue(user.Messages());
    if (c.check)
        c.check(scene_);
}

}  // namespace badinput
