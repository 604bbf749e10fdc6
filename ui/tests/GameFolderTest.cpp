// OK!: the game folder check on real folders, as typed in many spellings.

#include <QAbstractItemModel>
#include <QDir>
#include <QListWidget>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifdef __linux__
#include <unistd.h>

#include "testsupport/Unprivileged.h"
#endif

#include "core/GameFolder.h"
#include "core/TrackCatalogue.h"
#include "platform/InOutError.h"
#include "platform/Paths.h"
#include "testsupport/CurrentFolder.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "tools/DemoGame.h"
#include "ui/MainWindow.h"
#include "ui/tests/Fixture.h"
#include "widgets/testing/ListEntries.h"
#include "widgets/testing/Modal.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Touch;

constexpr char NotFound[] = "Zorvan3 not found ! Wrong directory?";

class GameFolderTest : public ProgramFixture {
protected:
    // A demo game in its own folder under the scratch folder; returns the game folder.
    std::string MakeGame(const std::string& name)
    {
        const std::string game = scratch_.Path() + platform::PathDelim + name;
        demo::MakeDemoGame(game);
        return game;
    }

    std::string MakeFolder(const std::string& name)
    {
        const std::string folder = scratch_.Path() + platform::PathDelim + name;
        fs::create_directories(folder);
        return folder;
    }

    // Types the folder and presses OK; the folder is expected to be accepted quietly.
    static void Accept(const std::string& folder)
    {
        Main()->folderEdit->SetText(folder);
        widgets::testing::WithoutModal([] { Click(Main()->okButton); });
    }

    // Types the folder and presses OK; returns the box that the press showed.
    static widgets::testing::SeenModal Press(const std::string& folder)
    {
        Main()->folderEdit->SetText(folder);
        return widgets::testing::WithModal([] { Click(Main()->okButton); });
    }

    // Every listed track, selected the way the track details read it, names its row.
    static void ExpectEveryListedTrackMatchesItsRow()
    {
        ASSERT_EQ(Main()->trackList->count(), static_cast<int>(core::TrackCount));
        for (int row = 0; row < Main()->trackList->count(); ++row) {
            Main()->trackList->setCurrentRow(row);
            EXPECT_NE(Main()->Session().catalogueNames.RowOfTrack(Main()->trackList->FileName()), nullptr)
                << Main()->trackList->FileName();
        }
    }

    testsupport::ScratchFolder scratch_;
};

TEST_F(GameFolderTest, CorrectFolderListsItsTracksWhichAllMatchTheirRows)
{
    const std::string game = MakeGame("Zorvan3");
    Accept(game);
    EXPECT_EQ(Main()->Session().musicDir, game + platform::PathDelim + "data" + platform::PathDelim + "music");
    EXPECT_EQ(Main()->trackList->Directory(), Main()->Session().musicDir);
    EXPECT_TRUE(Main()->trackList->selectedItems().isEmpty());
    EXPECT_FALSE(Main()->restoreButton->isEnabled());
    ExpectEveryListedTrackMatchesItsRow();
}

// A way of writing the folder of the game "Zorvan3" in the scratch folder.
struct Spelling {
    const char* name;
    std::string (*typed)(const std::string& scratch, const std::string& game);
};

class SpellingTest : public GameFolderTest, public ::testing::WithParamInterface<Spelling> {};

const std::string Sep(1, platform::PathDelim);

INSTANTIATE_TEST_SUITE_P(
    Spellings, SpellingTest,
    ::testing::Values(
        Spelling{"TrailingSeparator", [](const std::string&, const std::string& game) { return game + Sep; }},
        Spelling{"TwoTrailingSeparators", [](const std::string&, const std::string& game) { return game + Sep + Sep; }},
        Spelling{"DotSegment",
                 [](const std::string& scratch, const std::string&) { return scratch + Sep + "." + Sep + "Zorvan3"; }},
        Spelling{"DotDotSegment",
                 [](const std::string&, const std::string& game) { return game + Sep + "data" + Sep + ".." + Sep; }}),
    [](const auto& info) { return std::string(info.param.name); });

// However the folder is written, the list reports the folder MusicDir names, so the
// catalogue finds every track; the folder field keeps the text as typed.
TEST_P(SpellingTest, OtherSpellingsOfTheFolderStillMatchEveryTrack)
{
    const std::string game = MakeGame("Zorvan3");
    const std::string typed = GetParam().typed(scratch_.Path(), game);
    Accept(typed);
    EXPECT_EQ(Main()->folderEdit->Text(), typed);
    EXPECT_EQ(Main()->Session().musicDir, core::MusicFolderOf(game));
    EXPECT_EQ(Main()->trackList->Directory(), Main()->Session().musicDir);
    ExpectEveryListedTrackMatchesItsRow();
}

// The list alone, given the music folder under any spelling of the game folder,
// reports the folder in the form the catalogue's paths are built on.
TEST(MusicFolderListTest, DirectoryIsTheMusicFolderOfTheGameHoweverTheGameFolderIsSpelled)
{
    const testsupport::ScratchFolder scratch;
    const std::string game = scratch.Path() + Sep + "game";
    demo::MakeDemoGame(game, 128);
    // Beside the game, so that a relative name reaches it on any system: on Windows
    // the test may start on another drive, which no relative name leaves.
    const std::string elsewhere = scratch.Path() + Sep + "elsewhere";
    fs::create_directory(fs::u8path(elsewhere));
    const testsupport::CurrentFolder inside(elsewhere);
    const std::string relative = fs::relative(fs::u8path(game), fs::current_path()).u8string();
    for (const std::string& spelling : {game, game + Sep, game + Sep + Sep, game + Sep + "." + Sep, relative}) {
        SCOPED_TRACE(spelling);
        widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
        list.SetFolder(spelling + Sep + "data" + Sep + "music");
        EXPECT_EQ(list.Directory(), core::MusicFolderOf(spelling));
        EXPECT_EQ(list.count(), 20);
    }
}

TEST_F(GameFolderTest, RelativeFolderIsTakenFromTheCurrentFolder)
{
    const std::string game = MakeGame("Zorvan3");
    QDir::setCurrent(QString::fromStdString(scratch_.Path()));
    Accept("Zorvan3");
    EXPECT_EQ(Main()->folderEdit->Text(), "Zorvan3");
    EXPECT_EQ(Main()->Session().musicDir, core::MusicFolderOf(game));
    EXPECT_EQ(Main()->trackList->Directory(), Main()->Session().musicDir);
    ExpectEveryListedTrackMatchesItsRow();
}

TEST_F(GameFolderTest, FolderWithoutTheGameIsRejectedWithTheMessage)
{
    const std::string plain = MakeFolder("Games");
    const std::string decoy = MakeFolder("Decoy");
    fs::create_directories(decoy + platform::PathDelim + "Zorvan3.exe");
    const std::string listedAtStart = Main()->trackList->Directory();
    for (const std::string& typed : {plain, decoy, scratch_.Path() + platform::PathDelim + "missing"}) {
        SCOPED_TRACE(typed);
        const auto seen = Press(typed);
        EXPECT_EQ(seen.text, NotFound);
        EXPECT_EQ(seen.title, ApplicationTitle);
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_EQ(Main()->Session().musicDir, "") << "only a folder whose tracks are listed is recorded";
        EXPECT_EQ(Main()->trackList->Directory(), listedAtStart);
        EXPECT_FALSE(Main()->restoreButton->isEnabled());
    }
}

TEST_F(GameFolderTest, WrongFolderAfterACorrectOneKeepsTheListAndTheMusicFolder)
{
    const std::string game = MakeGame("Zorvan3");
    Accept(game);
    const std::string musicDir = Main()->Session().musicDir;
    Main()->trackList->setCurrentRow(4);

    const std::string wrong = MakeFolder("Other");
    EXPECT_EQ(Press(wrong).text, NotFound);
    EXPECT_EQ(Main()->Session().musicDir, musicDir);
    EXPECT_EQ(Main()->trackList->Directory(), musicDir);
    EXPECT_EQ(Main()->trackList->count(), static_cast<int>(core::TrackCount));
    EXPECT_EQ(Main()->trackList->currentRow(), 4);
}

// The folder holds the game, but its music folder cannot be listed: the list raises
// the I/O error, shown by the report, and the press leaves the folders as they were,
// so the file work stays in the folder the list shows.
TEST_F(GameFolderTest, MusicFolderThatCannotBeListedIsReportedAndChangesNothing)
{
    const std::string game = MakeGame("Zorvan3");
    Accept(game);
    Main()->trackList->setCurrentRow(4);
    struct Unlistable {
        const char* name;
        void (*make)(const std::string& music);
        const char* report;
    };
    std::vector<Unlistable> cases = {
        {"missing", [](const std::string&) {}, "Datei nicht gefunden."},
        {"a file", [](const std::string& music) { Touch(music); }, nullptr},
    };
#ifdef __linux__
    cases.push_back({"a dangling link", [](const std::string& music) { fs::create_symlink(music + "-gone", music); },
                     "Datei nicht gefunden."});
    cases.push_back({"a link to itself", [](const std::string& music) { fs::create_symlink(music, music); }, nullptr});
#endif
    for (const Unlistable& music : cases) {
        SCOPED_TRACE(music.name);
        const std::string broken = MakeFolder(std::string("Broken, ") + music.name);
        fs::create_directories(broken + platform::PathDelim + "data");
        Touch(broken + platform::PathDelim + "Zorvan3.exe");
        music.make(core::MusicFolderOf(broken));

        const auto seen = Press(broken);
        if (music.report != nullptr) {
            EXPECT_EQ(seen.text, music.report);
        }
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.title, ApplicationTitle);
        EXPECT_EQ(Main()->Session().musicDir, core::MusicFolderOf(game));
        EXPECT_EQ(Main()->trackList->Directory(), Main()->Session().musicDir);
        EXPECT_EQ(Main()->trackList->count(), static_cast<int>(core::TrackCount));
        EXPECT_EQ(Main()->trackList->currentRow(), 4);
        EXPECT_FALSE(Main()->restoreButton->isEnabled());
    }

    // The run goes on: the next press works in full.
    const std::string other = MakeGame("Other");
    Accept(other);
    EXPECT_EQ(Main()->Session().musicDir, core::MusicFolderOf(other));
    EXPECT_EQ(Main()->trackList->Directory(), Main()->Session().musicDir);
}

#ifdef __linux__
// A music folder its user may write into but not read: the backup marker in it is
// found, the list cannot be read, and Restore stays as it was with the folders.
TEST_F(GameFolderTest, MusicFolderThatCannotBeReadLeavesRestoreAsItWas)
{
    const std::string game = MakeGame("Zorvan3");
    Accept(game);
    const std::string unreadable = MakeGame("Unreadable");
    const std::string music = core::MusicFolderOf(unreadable);
    Touch(music + platform::PathDelim + "elbi.bak");
    fs::permissions(music, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                               fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec);
    Main()->folderEdit->SetText(unreadable);

    // Root reads any folder, so the press runs in a child that gives up root first.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && !testsupport::BecomeNobody())
                std::_Exit(99);
            bool reported = false;
            try {
                Main()->OnOkClicked();
            } catch (const platform::InOutError&) {
                reported = true;
            }
            const bool asBefore = Main()->Session().musicDir == core::MusicFolderOf(game) &&
                                  Main()->trackList->Directory() == Main()->Session().musicDir &&
                                  !Main()->restoreButton->isEnabled();
            std::_Exit(reported ? (asBefore ? 0 : 1) : 2);
        },
        ::testing::ExitedWithCode(0), "");
    fs::permissions(music, fs::perms::owner_all);
}
#endif

#ifdef __linux__
// "/x/link/../game" with link -> /y/sub is /y/game to the system, where it finds the
// executable; the music folder, the list and the file work are that game's, not those
// of a /x/game that the text seems to name.
TEST_F(GameFolderTest, LinksBeforeDotDotAreFollowedAsTheSystemFollowsThem)
{
    const std::string game = MakeGame("y/game");
    MakeFolder("y/sub");
    const std::string decoy = MakeGame("x/game");
    fs::remove(decoy + platform::PathDelim + "Zorvan3.exe");
    fs::create_directory_symlink(scratch_.In("y/sub"), scratch_.In("x/link"));

    const std::string typed = scratch_.In("x/link/../game");
    Accept(typed);
    EXPECT_EQ(Main()->folderEdit->Text(), typed);
    EXPECT_EQ(Main()->Session().musicDir, game + platform::PathDelim + "data" + platform::PathDelim + "music");
    EXPECT_EQ(Main()->trackList->Directory(), Main()->Session().musicDir);
    ExpectEveryListedTrackMatchesItsRow();
}

// Where the file system tells case apart, Zorvan3 and zorvan3 are two games: OK on
// the second lists the second, whose tracks BackUp, Restore and Insert work on.
TEST_F(GameFolderTest, FoldersThatDifferOnlyInCaseAreTwoGames)
{
    const std::string upper = MakeGame("Zorvan3");
    const std::string lower = MakeGame("zorvan3");
    Touch(core::MusicFolderOf(lower) + platform::PathDelim + "extra.mus");
    Accept(upper);
    Main()->trackList->setCurrentRow(3);

    Accept(lower);
    EXPECT_EQ(Main()->Session().musicDir, core::MusicFolderOf(lower));
    EXPECT_EQ(Main()->trackList->Directory(), Main()->Session().musicDir);
    EXPECT_EQ(Main()->trackList->count(), static_cast<int>(core::TrackCount) + 1);
    EXPECT_TRUE(Main()->trackList->selectedItems().isEmpty());
}
#endif

TEST_F(GameFolderTest, SameFolderTwiceKeepsEntriesAndSelection)
{
    const std::string game = MakeGame("Zorvan3");
    Accept(game);
    const std::vector<std::string> before = widgets::testing::Entries(*Main()->trackList);
    Main()->trackList->setCurrentRow(7);
    for (const std::string& typed : {game, game + platform::PathDelim}) {
        SCOPED_TRACE(typed);
        Accept(typed);
        EXPECT_EQ(widgets::testing::Entries(*Main()->trackList), before);
        EXPECT_EQ(Main()->trackList->currentRow(), 7);
        EXPECT_TRUE(Main()->trackList->item(7)->isSelected());
    }
}

TEST_F(GameFolderTest, BackupMarkerEnablesRestoreAndNoPressOfOkDisablesIt)
{
    const std::string plain = MakeGame("Plain");
    Accept(plain);
    EXPECT_FALSE(Main()->restoreButton->isEnabled());

    const std::string backedUp = MakeGame("BackedUp");
    Touch(core::MusicFolderOf(backedUp) + platform::PathDelim + "elbi.bak");
    Accept(backedUp);
    EXPECT_TRUE(Main()->restoreButton->isEnabled());

    Accept(plain);
    EXPECT_TRUE(Main()->restoreButton->isEnabled());
    EXPECT_EQ(Press(MakeFolder("Other")).text, NotFound);
    EXPECT_TRUE(Main()->restoreButton->isEnabled());
}

// Restore is enabled before the list is read again, not once the tracks are shown.
TEST_F(GameFolderTest, RestoreIsEnabledBeforeTheListIsReadAgain)
{
    const std::string game = MakeGame("Zorvan3");
    Touch(core::MusicFolderOf(game) + platform::PathDelim + "elbi.bak");
    std::vector<bool> restoreEnabledAsTracksArrive;
    QObject::connect(Main()->trackList->model(), &QAbstractItemModel::rowsInserted, Main(),
                     [&] { restoreEnabledAsTracksArrive.push_back(Main()->restoreButton->isEnabled()); });
    Accept(game);
    ASSERT_FALSE(restoreEnabledAsTracksArrive.empty());
    EXPECT_TRUE(restoreEnabledAsTracksArrive.front());
}

// The marker is looked for in whatever music folder is recorded after the accept
// step: a rejected folder leaves the previous one, whose new backup enables Restore.
TEST_F(GameFolderTest, RejectedFolderStillEnablesRestoreByTheRecordedFoldersMarker)
{
    const std::string game = MakeGame("Zorvan3");
    Accept(game);
    EXPECT_FALSE(Main()->restoreButton->isEnabled());
    Touch(Main()->Session().musicDir + platform::PathDelim + "elbi.bak");

    bool restoreEnabledBeforeTheMessage = false;
    Main()->folderEdit->SetText(MakeFolder("Other"));
    const auto seen = widgets::testing::WithModal([] { Click(Main()->okButton); },
                                                  [&](QWidget* box) {
                                                      restoreEnabledBeforeTheMessage =
                                                          Main()->restoreButton->isEnabled();
                                                      box->close();
                                                  });
    EXPECT_EQ(seen.text, NotFound);
    EXPECT_TRUE(restoreEnabledBeforeTheMessage);
}

TEST_F(GameFolderTest, EnterInTheFieldDoesNotPressOkButSpaceOnOkDoes)
{
    const std::string game = MakeGame("Zorvan3");
    const std::string listedAtStart = Main()->trackList->Directory();
    ASSERT_TRUE(Main()->folderEdit->hasFocus());
    QTest::keyClicks(Main()->folderEdit, QString::fromStdString(game));
    widgets::testing::WithoutModal([] { QTest::keyClick(Main()->folderEdit, Qt::Key_Return); });
    EXPECT_EQ(Main()->Session().musicDir, "");
    EXPECT_EQ(Main()->trackList->Directory(), listedAtStart);

    QTest::keyClick(Main()->folderEdit, Qt::Key_Tab);
    ASSERT_TRUE(Main()->okButton->hasFocus());
    widgets::testing::WithoutModal([] { QTest::keyClick(Main()->okButton, Qt::Key_Space); });
    EXPECT_EQ(Main()->Session().musicDir, core::MusicFolderOf(game));
    EXPECT_EQ(Main()->trackList->Directory(), Main()->Session().musicDir);
    EXPECT_EQ(Main()->trackList->count(), static_cast<int>(core::TrackCount));
}

}  // namespace
