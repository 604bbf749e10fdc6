// Bad input typed into the folder field: folders that are no game, games whose
// music folder is no folder, and names of unusual lengths and spellings.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/FileBytes.h"
#include "tools/DemoGame.h"
#include "ui/tests/BadInput.h"

namespace badinput {
namespace {

namespace fs = std::filesystem;

// A game whose data/music is made by make instead of a folder.
void MakeBrokenGame(const std::string& folder, const std::function<void(const std::string& music)>& make)
{
    // The folder and its Zorvan3.exe are enough to get past the wrong-directory message, so what
    // the user is told comes from data/music. make gets that path while nothing is there yet and
    // must create it.
    MakeFolder(folder + "/data");
    testsupport::WriteBytes(folder + "/Zorvan3.exe", "MZ");
    make(folder + "/data/music");
}

// The game moved into a folder whose path is exactly `length` bytes long.
void GameAtPathOfLength(Scene& scene, std::size_t length)
{
    std::string folder = scene.root;
    // Each round adds 201 bytes. With a root of 20 bytes and a length of 4063, twenty rounds give
    // 4040; the last name then takes 4063 - 4040 - 1 = 22 bytes. No name exceeds 200 bytes, below
    // Linux's limit of 255. The root must be shorter than length, or the subtraction wraps around.
    while (folder.size() + 1 + 200 < length)
        folder += "/" + std::string(200, 'd');
    folder += "/" + std::string(length - folder.size() - 1, 'g');
    // rename needs the parent to exist but not the target, so only the parent folders are made.
    // The scene's paths must follow the move, because the act uses them.
    MakeFolder(fs::path(folder).parent_path().string());
    fs::rename(scene.game, folder);
    scene.game = folder;
    scene.music = folder + "/data/music";
}

std::vector<Case> Rows()
{
    return {
        {"EmptyFolderField",
         Where::FolderField,
         "an empty folder field",
         [](Scene&) {},
         [](const Scene&, User& user) {
             // No game has been opened yet, so BackUp has nothing to work on. In the broken games
             // below, an earlier good game stays in use.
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
             // A track such as /data/music/hume.mus adds 20 bytes and makes 4083, still within
             // Linux's limit of 4096 for a path with its closing zero.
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
             // The good game is opened first. When the broken one then fails, the program must
             // stay with the first, so BackUp completes there and only copies under game may
             // appear.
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
             // Following the link never reaches a folder; Linux gives up with ELOOP, number 40,
             // which the expected message shows.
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
             // Mode 0333 forbids listing. The act has to run as nobody, as root would read the
             // folder anyway, and nobody in turn needs the good game's music folder at 0777 to
             // write backup copies there.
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
             // The path is relative to the scratch folder, where the program starts, and must be
             // taken as a name, not as an option.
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
             // After the second PressOk only zorvan3 may change; a program that compared paths
             // without regard to case would go on with Zorvan3.
             user.PressOk(scene.In("Zorvan3"));
             user.PressOk(scene.In("zorvan3"));
             user.BackUp();
             user.Insert(scene.In("zorvan3/data/music/tovi.mus"), scene.chosen);
         },
         {BackupComplete},
         {"zorvan3/data/music/*.bak", "zorvan3/data/music/tovi.mus"},
         false},
        {"SecondGameAfterACompleteBackup",
         Where::FolderField,
         "a second game without backup copies, after a complete backup of the first",
         [](Scene& scene) { demo::MakeDemoGame(scene.In("second")); },
         [](const Scene& scene, User& user) {
             // What is known of the first game's backup must not carry over: second starts without
             // copies, so BackUp has to make them there. Insert says nothing on success, hence
             // three messages for six actions.
             user.PressOk(scene.game);
             user.BackUp();
             user.PressOk(scene.In("second"));
             user.BackUp();
             user.Insert(scene.In("second/data/music/tovi.mus"), scene.chosen);
             user.Restore();
         },
         {BackupComplete, BackupComplete, RestoreComplete},
         {AllBackups, "second/data/music/*.bak", "second/data/music/tovi.mus"},
         false},
    };
}

}  // namespace

// The prefix FolderField keeps these tests apart from the FilesOnDisk rows of the same suite, and
// the unnamed namespace does so for the two Rows() functions.
INSTANTIATE_TEST_SUITE_P(FolderField, BadInputTest, ::testing::ValuesIn(Rows()), RowName);

}  // namespace badinput
