// Bad input that lies on disk: tracks and backup copies that are no plain file, and
// music folders that refuse the work as a whole.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Id3v1Record.h"
#include "core/TrackCatalogue.h"
#include "testsupport/FileBytes.h"
#include "testsupport/Immutable.h"
#include "testsupport/Tmpfs.h"
#include "tools/DemoGame.h"
#include "ui/MainWindow.h"
#include "ui/tests/BadInput.h"

namespace badinput {
namespace {

namespace fs = std::filesystem;

// A listening socket's file, left behind after the socket closed.
void MakeSocketFile(const std::string& path)
{
    // Binding creates the file, and closing the socket does not remove it, so the path keeps a
    // file of socket type. A failed socket call yields -1, which makes bind fail too and ends in
    // the throw below.
    const int socketFile = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path holds 108 bytes on Linux and strcpy also writes the closing zero byte, so the
    // longest path that passes is 107 bytes, the scratch folder's own path included.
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
    // 128 bytes is the size of an ID3v1 tag. Size 127 gives plain 0x55 bytes and ignores the
    // title, while size 128 holds the tag and no audio.
    if (bytes >= 128)
        demo::WriteTaggedFile(path, title, "Sized", bytes);
    else
        testsupport::WriteBytes(path, std::string(bytes, '\x55'));
}

// Fills the file system that holds the folder until no byte more fits.
void FillUp(const std::string& folder)
{
    // Call this only for a folder on a small mount of its own: the loop ends when a write fails
    // and would otherwise eat the whole disk. The file stays behind to keep the room taken, and
    // BackUpAgainAfterFreeingRoom deletes it by this name.
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
}

// The music folder on a tmpfs of its own, tracks and all.
testsupport::TmpfsMount* MusicOnTmpfs(Scene& scene, const std::string& size)
{
    // A mount hides whatever its folder held, so the tracks are moved aside first and copied in
    // afterwards. If the mount fails they stay in saved-music and the case is marked as skipped; a
    // preparation that gets null must return at once.
    const std::string saved = scene.In("saved-music");
    fs::rename(scene.music, saved);
    // The scene owns the mount. It lives behind a shared_ptr, so the pointer returned below stays
    // valid when more things are added to held.
    auto& disk = scene.Hold<testsupport::TmpfsMount>(scene.music, size);
    if (!disk.Mounted()) {
        scene.skip = std::string(testsupport::NoTmpfs) + ": " + disk.Error();
        return nullptr;
    }
    // The tracks are copied because a rename cannot cross from one file system to another.
    for (const auto& entry : fs::directory_iterator(saved))
        fs::copy_file(entry.path(), fs::path(scene.music) / entry.path().filename());
    fs::remove_all(saved);
    return &disk;
}

// Backup copies of every row but these, made outside the code under test.
void BackUpAllBut(const Scene& scene, const std::vector<std::string>& stems)
{
    // An empty list backs up every row. Neither copy_file nor create_symlink replaces an existing
    // file, so a case that puts its own thing at a .bak path must name that stem here, as
    // MarkerIsALink does with elbi.
    for (const core::TrackEntry& row : core::TrackTable) {
        const std::string stem(row.stem);
        if (std::find(stems.begin(), stems.end(), stem) == stems.end())
            fs::copy_file(scene.Music(stem + ".mus"), scene.Music(stem + ".bak"));
    }
}

// A track that Insert replaced and Restore left alone.
void ExpectHoldsTheChosenFile(const Scene& scene, const std::string& track)
{
    EXPECT_EQ(testsupport::ReadBytes(scene.Music(track)), testsupport::ReadBytes(scene.chosen))
        << track << " is not what Insert put there";
}

// Tracks on disk that are no plain file.
std::vector<Case> OddTracks()
{
    return {
        {"TrackIsAFolder",
         Where::FilesOnDisk,
         "hume.mus is a folder",
         [](Scene& scene) { Replace(scene.Music("hume.mus"), [&] { MakeFolder(scene.Music("hume.mus")); }); },
         [](const Scene& scene, User& user) {
             // BackUp can make no hume.bak, so the Restore that follows names the same row with a
             // different reason. No .mus path may change, so the other tracks must keep the bytes
             // they had.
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
             // Opening a FIFO for reading blocks until a writer appears, and there is none here.
             // The case would hang if BackUp opened hume.mus in the ordinary way before looking at
             // its type.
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
             // Reading the null device succeeds with zero bytes, so a plain copy would leave an
             // empty hume.bak and count as done. The expected message rules that out.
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
             // Selecting hume.mus and iwo.mus gives one error each, as both are too short for a
             // tag; lupsy.mus gives none. Insert then replaces hume.mus, and as only backup copies
             // may differ at the end, Restore must bring back the track of 0 bytes: an empty
             // backup copy is a valid one.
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
             // A wide type, because 2 << 30 overflows a 32-bit int. The size, 2147483648, is one
             // more than such an int can hold, so the case catches sizes or offsets kept in one.
             const std::uintmax_t size = std::uintmax_t{2} << 30;
             // Growing the file to 2147483520 bytes leaves a hole that takes no room where sparse
             // files are supported. The 128-byte tag then ends exactly at 2 GiB; app mode appends
             // it without cutting the file.
             fs::resize_file(track, size - 128);
             std::ofstream(track, std::ios::binary | std::ios::app) << core::Id3v1Record({"Far Away", "At The End"});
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
    };
}

// Backup copies on disk that are no plain copy.
std::vector<Case> OddBackupCopies()
{
    return {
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
             // Writing through the link would create gone.bak beside it and look like a success.
             // AllBackups would allow that new file, so it is the expected message that catches
             // it.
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
             // At BackUp both names lead to one file, so there is no copy. After Insert, wix.mus
             // is the chosen file and wix.bak still the old music, so Restore can use what BackUp
             // had refused.
             user.PressOk(scene.game);
             user.BackUp();
             user.Insert(scene.Music("wix.mus"), scene.chosen);
             user.Restore();
         },
         // Whatever wrote wix.mus in place would write its backup copy too. Insert
         // renames a new file over the track, which leaves the old one a copy of its own.
         {BackupIncomplete + RowLines({{"wix", "backup copy is the track itself"}}, ""), RestoreComplete},
         {AllBackups, "game/data/music/wix.mus"}},
        {"BackupIsASymlinkToItsTrack",
         Where::FilesOnDisk,
         "wix.bak is a symbolic link to wix.mus",
         [](Scene& scene) { fs::create_symlink("wix.mus", scene.Music("wix.bak")); },
         [](const Scene& scene, User& user) {
             // Unlike a hard link, the symbolic link follows the name. After Insert wix.bak leads
             // to the inserted file and the old music is gone, so Restore has nothing to put back
             // and must say so; wix.mus stays changed.
             user.PressOk(scene.game);
             user.BackUp();
             user.Insert(scene.Music("wix.mus"), scene.chosen);
             user.Restore();
         },
         {BackupIncomplete + RowLines({{"wix", "backup copy is the track itself"}}, ""),
          RestoreIncomplete + RowLines({{"wix", "backup copy is the track itself"}}, "")},
         {AllBackups, "game/data/music/wix.mus"},
         false},
        // Restore would put another track's music over the switched one, which would
        // then be lost with its backup copy.
        {"BackupIsASymlinkToAnotherTrack",
         Where::FilesOnDisk,
         "ezzo.bak is a symbolic link to tovi.mus",
         [](Scene& scene) { fs::create_symlink("tovi.mus", scene.Music("ezzo.bak")); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Insert(scene.Music("ezzo.mus"), scene.chosen);
             user.Restore();
         },
         {BackupIncomplete + RowLines({{"ezzo", "backup copy is another track"}}, ""),
          RestoreIncomplete + RowLines({{"ezzo", "backup copy is another track"}}, "")},
         {AllBackups, "game/data/music/ezzo.mus"},
         false,
         [](const Scene& scene) { ExpectHoldsTheChosenFile(scene, "ezzo.mus"); }},
        {"BackupIsAHardLinkToAnotherTrack",
         Where::FilesOnDisk,
         "hume.bak is a hard link to iwo.mus",
         [](Scene& scene) { fs::create_hard_link(scene.Music("iwo.mus"), scene.Music("hume.bak")); },
         [](const Scene& scene, User& user) {
             // A hard link to iwo.mus looks like any regular file. It shows only when the copy is
             // compared with the other tracks and not just with its own. iwo.mus may not change,
             // so writing into hume.bak would fail the case.
             user.PressOk(scene.game);
             user.BackUp();
             user.Insert(scene.Music("hume.mus"), scene.chosen);
             user.Restore();
         },
         {BackupIncomplete + RowLines({{"hume", "backup copy is another track"}}, ""),
          RestoreIncomplete + RowLines({{"hume", "backup copy is another track"}}, "")},
         {AllBackups, "game/data/music/hume.mus"},
         false,
         [](const Scene& scene) { ExpectHoldsTheChosenFile(scene, "hume.mus"); }},
        {"BackupIsASymlinkElsewhere",
         Where::FilesOnDisk,
         "lupsy.bak is a symbolic link to a file outside the game",
         [](Scene& scene) {
             // The link leads to a true copy of the track, so its content would be right. It is
             // refused all the same, and the file outside the game may not change.
             fs::copy_file(scene.Music("lupsy.mus"), scene.In("lupsy-elsewhere.mp3"));
             fs::create_symlink(scene.In("lupsy-elsewhere.mp3"), scene.Music("lupsy.bak"));
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             user.Insert(scene.Music("lupsy.mus"), scene.chosen);
             user.Restore();
         },
         {BackupIncomplete + RowLines({{"lupsy", "backup copy is a link"}}, ""),
          RestoreIncomplete + RowLines({{"lupsy", "backup copy is a link"}}, "")},
         {AllBackups, "game/data/music/lupsy.mus"},
         false,
         [](const Scene& scene) { ExpectHoldsTheChosenFile(scene, "lupsy.mus"); }},
        {"MarkerIsALink",
         Where::FilesOnDisk,
         "every track backed up but elbi, whose elbi.bak is a symbolic link to elbi.mus",
         [](Scene& scene) {
             BackUpAllBut(scene, {"elbi"});
             fs::create_symlink("elbi.mus", scene.Music("elbi.bak"));
         },
         // The marker marks no backup: Restore stays disabled.
         [](const Scene& scene, User& user) {
             // Restore is pressed although the button is disabled: the press must do nothing,
             // hence no message and no path that may change.
             user.PressOk(scene.game);
             user.Restore();
         },
         {},
         {},
         false,
         [](const Scene&) { EXPECT_FALSE(Main()->restoreButton->isEnabled()); }},
    };
}

// The music folder as a whole.
std::vector<Case> MusicFolders()
{
    return {
        {"ReadOnlyMusicFolder",
         Where::FilesOnDisk,
         "a music folder on a medium mounted read-only",
         [](Scene& scene) {
             testsupport::TmpfsMount* const disk = MusicOnTmpfs(scene, "1m");
             if (disk == nullptr)
                 return;
             // The copies have to be made before MakeReadOnly, after which nothing more can be
             // written. uvi and jorvo are left out so that BackUp has something to do.
             BackUpAllBut(scene, {"uvi", "jorvo"});
             if (!disk->MakeReadOnly())
                 scene.skip = disk->Error();
         },
         [](const Scene& scene, User& user) {
             // BackUp names only the two rows without a copy, since the others need no writing.
             // Restore then gives two kinds of reason: no backup copy for uvi and jorvo, and the
             // medium for each other row.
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
             // A copy that breaks off for lack of room must leave nothing behind, and Restore must
             // not cut a track short before it finds the disk full: no path may change at all.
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
             // The second BackUp has to end with whole copies of uvi and jorvo, whatever the first
             // one left of them. The act itself deletes the filler, so that path is listed among
             // those that may change.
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
             // New files normally get their mode from the umask. Here the backup copy must take
             // over the track's 0600, and the track that Insert renames into place must have it
             // too, whatever the mode of the chosen file.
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
             // An immutable file can be neither written nor replaced by a rename, even by root, so
             // Insert and Restore both fail on hume.mus. Restore is available without a BackUp
             // because the preparation made every copy.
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
             // The act runs as nobody, here user and group 65534, and only a folder's owner or
             // root may change its mode, which the act does twice. Giving the folder away needs
             // root.
             if (::chown(scene.music.c_str(), 65534, 65534) != 0)
                 scene.skip =
                     std::string("cannot give the music folder to nobody (needs root): ") + std::strerror(errno);
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             // Mode 0333 lets the user make, rename and open files by name but not list the
             // folder. PressOk comes first because it has to list the tracks; from then on the
             // actions must work with the names already known.
             fs::permissions(scene.music, fs::perms(0333));
             user.BackUp();
             user.Insert(scene.Music("tovi.mus"), scene.chosen);
             user.Restore();
             // Read permission comes back so that the folder can be listed after the act. Insert
             // changed tovi.mus, but Restore must have put the old bytes back, as only backup
             // copies may differ.
             fs::permissions(scene.music, fs::perms(0755));
         },
         {BackupComplete, RestoreComplete},
         {AllBackups},
         true},
    };
}

std::vector<Case> Rows()
{
    std::vector<Case> rows;
    for (std::vector<Case> group : {OddTracks(), OddBackupCopies(), MusicFolders()})
        rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

}  // namespace

// GoogleTest calls Rows() while it registers the tests from main, not while globals are being
// built, so the message strings that the rows copy already exist. Row names must be unique across
// the three groups.
INSTANTIATE_TEST_SUITE_P(FilesOnDisk, BadInputTest, ::testing::ValuesIn(Rows()), RowName);

}  // namespace badinput
