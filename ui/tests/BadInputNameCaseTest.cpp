// Bad input that lies on disk as names in another case than the catalogue's: a game
// copied from a Windows disc or installed by some launchers, found as Windows and
// Wine find its files, and names that differ only in case, of which none is taken.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/TrackCatalogue.h"
#include "testsupport/AllEntryNames.h"
#include "testsupport/FileBytes.h"
#include "ui/MainWindow.h"
#include "ui/tests/BadInput.h"

namespace badinput {
namespace {

namespace fs = std::filesystem;

// Converts one byte at a time, extension included, so "tovi.mus" becomes "TOVI.MUS". The name
// comes by value, and the caller's string stays as it was.
std::string Capitals(std::string name)
{
    // std::toupper is undefined for negative values other than EOF, and plain char may be signed,
    // hence the cast to unsigned char first.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Every track of the game renamed to capitals, as a Windows disc names them.
void TracksInCapitals(const Scene& scene)
{
    // A rename leaves no lower-case name behind, so the program can find a track only by ignoring
    // case.
    for (const core::TrackEntry& row : core::TrackTable)
        fs::rename(scene.Music(core::TrackFileName(row)), scene.Music(Capitals(core::TrackFileName(row))));
}

// Another file that holds what the name's file holds, under another name.
void CopyAs(const Scene& scene, const std::string& from, const std::string& to)
{
    // Without options copy_file throws if the target exists, so a preparation never silently
    // overwrites a track or a rival.
    fs::copy_file(scene.Music(from), scene.Music(to));
}

// Messages are compared as whole strings, so the order counts: callers pass the name in capitals
// first, as in "TOVI.MUS, Tovi.mus".
std::string Rivals(const std::string& first, const std::string& second)
{
    return "names differ only in case: " + first + ", " + second;
}

void ExpectNoEntry(const Scene& scene, const std::string& name)
{
    // symlink_status does not follow links, so even a dangling link under this name counts as an
    // entry.
    EXPECT_FALSE(fs::exists(fs::symlink_status(scene.Music(name)))) << name << " was made";
}

std::vector<Case> Rows()
{
    return {
        {"TracksInCapitals",
         Where::FilesOnDisk,
         "every track named in capitals, as TOVI.MUS",
         [](Scene& scene) { TracksInCapitals(scene); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Select(scene.Music("TOVI.MUS"));
             user.BackUp();
             // Switching the track first gives Restore something to undo. It must write to
             // TOVI.MUS, not to a new tovi.mus.
             user.Insert(scene.Music("TOVI.MUS"), scene.chosen);
             user.Restore();
         },
         {BackupComplete, RestoreComplete},
         {AllBackups, "game/data/music/TOVI.MUS"},
         false,
         [](const Scene& scene) {
             EXPECT_EQ(Main()->originalArtist.value->Caption(), "Tinplate Choir");
             EXPECT_EQ(Main()->originalSong.value->Caption(), "Brakes on the Hill");
             // The whole folder must match, two names per row: for tovi these are TOVI.MUS and
             // tovi.bak. An extra tovi.mus or a leftover temporary file fails the comparison.
             std::set<std::string> expected;
             for (const core::TrackEntry& row : core::TrackTable) {
                 expected.insert(Capitals(core::TrackFileName(row)));
                 expected.insert(core::BackupFileName(row));
             }
             EXPECT_EQ(testsupport::AllEntryNames(scene.music), expected)
                 << "backup copies are named as the catalogue names them, tracks restored under their own names";
         }},
        {"BackupCopiesInCapitals",
         Where::FilesOnDisk,
         "backup copies named in capitals, as TOVI.BAK, made before every track was switched",
         [](Scene& scene) {
             for (const core::TrackEntry& row : core::TrackTable) {
                 // The copy must come before the overwrite below, or the backup would hold the
                 // chosen file instead of the original track.
                 CopyAs(scene, core::TrackFileName(row), Capitals(core::BackupFileName(row)));
                 fs::copy_file(scene.chosen, scene.Music(core::TrackFileName(row)),
                               fs::copy_options::overwrite_existing);
             }
         },
         // ELBI.BAK marks the backup: OK enables Restore.
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             // BackUp is never pressed, so the copies in capitals are all that Restore can work
             // from.
             user.Restore();
         },
         {RestoreComplete},
         {"game/data/music/*.mus"},
         false,
         [](const Scene& scene) {
             // A tovi.bak made beside TOVI.BAK would itself create two names that differ only in
             // case.
             for (const core::TrackEntry& row : core::TrackTable)
                 ExpectNoEntry(scene, core::BackupFileName(row));
         }},
        {"RivalProbes",
         Where::FilesOnDisk,
         "TOVI.MUS and Tovi.mus, and no tovi.mus",
         [](Scene& scene) {
             // The rename comes first because the copy reads from TOVI.MUS. Afterwards neither
             // file has the catalogue's spelling, so no exact match settles the choice.
             fs::rename(scene.Music("tovi.mus"), scene.Music("TOVI.MUS"));
             CopyAs(scene, "TOVI.MUS", "Tovi.mus");
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             // OK and BackUp together give one message, and no path may change: not even the other
             // tracks get a backup copy.
             user.BackUp();
         },
         {FilesNotFound + "\ntovi.mus - " + Rivals("TOVI.MUS", "Tovi.mus")},
         {}},
        {"RivalNames",
         Where::FilesOnDisk,
         "ezzo's backup copy as EZZO.BAK and Ezzo.bak, hume's track as HUME.MUS and Hume.mus",
         [](Scene& scene) {
             // Both rivals hold the same bytes, so they must be refused for their names alone,
             // even though either would serve.
             CopyAs(scene, "ezzo.mus", "EZZO.BAK");
             CopyAs(scene, "ezzo.mus", "Ezzo.bak");
             fs::rename(scene.Music("hume.mus"), scene.Music("HUME.MUS"));
             CopyAs(scene, "HUME.MUS", "Hume.mus");
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.BackUp();
             // ezzo.mus now differs from both rivals. Had Restore taken either one, the original
             // would be back and the byte comparison below would fail.
             user.Insert(scene.Music("ezzo.mus"), scene.chosen);
             user.Restore();
         },
         {BackupIncomplete +
              RowLines({{"ezzo", Rivals("EZZO.BAK", "Ezzo.bak")}, {"hume", Rivals("HUME.MUS", "Hume.mus")}}, ""),
          RestoreIncomplete +
              RowLines({{"ezzo", Rivals("EZZO.BAK", "Ezzo.bak")}, {"hume", Rivals("HUME.MUS", "Hume.mus")}}, "")},
         {AllBackups, "game/data/music/ezzo.mus"},
         false,
         [](const Scene& scene) {
             ExpectNoEntry(scene, "ezzo.bak");
             ExpectNoEntry(scene, "hume.bak");
             // Neither rival may be settled by making a third file under the catalogue's name.
             ExpectNoEntry(scene, "hume.mus");
             EXPECT_EQ(testsupport::ReadBytes(scene.Music("ezzo.mus")), testsupport::ReadBytes(scene.chosen))
                 << "Restore left the switched track alone";
         }},
    };
}

}  // namespace

// ValuesIn copies the rows, and their lambdas capture nothing, so the temporary vector need not
// outlive this line.
INSTANTIATE_TEST_SUITE_P(NameCase, BadInputTest, ::testing::ValuesIn(Rows()), RowName);

}  // namespace badinput
