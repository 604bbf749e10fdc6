// Selecting a track in the main window: its original artist and song from the
// catalogue, its actual artist and song from its own tag, and the switch button.

#include <QMessageBox>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/FileBytes.h"
#include "testsupport/Respell.h"
#include "tools/DemoGame.h"
#include "ui/MainWindow.h"
#include "ui/SwitchWindow.h"
#include "ui/tests/TrackListFixture.h"

namespace {

using widgets::testing::WithModal;

class TrackDetailsTest : public TrackListFixture {};

struct ShownTrack {
    std::string originalArtist;
    std::string originalSong;
    std::string actualArtist;  // of the track's tag
    std::string actualSong;
};

ShownTrack Shown()
{
    return {Main()->originalArtist.value->Caption(), Main()->originalSong.value->Caption(),
            Main()->tagArtist.value->Caption(), Main()->tagTitle.value->Caption()};
}

void ExpectShown(const ShownTrack& expected)
{
    EXPECT_EQ(Main()->originalArtist.value->Caption(), expected.originalArtist);
    EXPECT_EQ(Main()->originalSong.value->Caption(), expected.originalSong);
    EXPECT_EQ(Main()->tagArtist.value->Caption(), expected.actualArtist);
    EXPECT_EQ(Main()->tagTitle.value->Caption(), expected.actualSong);
}

TEST_F(TrackDetailsTest, ClickShowsTheTracksFourValuesAndEnablesSwitching)
{
    demo::WriteTaggedFile(MusicFile("tovi.mus"), "Night Drive", "Someone Else");
    ConfirmGameFolder(gameFolder);
    ASSERT_FALSE(Main()->switchButton->isEnabled());

    struct Case {
        std::string name;
        ShownTrack shown;
    };
    const std::vector<Case> cases = {
        {"tovi.mus", {"Tinplate Choir", "Brakes on the Hill", "Someone Else", "Night Drive"}},
        // The main window's texts of row 14, not the switch window's.
        {"fosk.mus", {"The WALL OF STATIC !", "Turnin it up !", "The WALL OF STATIC !", "Turnin it up !"}},
        {"vunt.mus", {"Vuntline", "Echo Room", "Vuntline", "Echo Room"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widgets::testing::WithoutModal([&] { ClickTrack(c.name); });
        EXPECT_EQ(Main()->Session().trackPath, MusicFile(c.name));
        ExpectShown(c.shown);
        EXPECT_TRUE(Main()->switchButton->isEnabled());
    }
}

TEST_F(TrackDetailsTest, ArrowKeysShowEachTrackPassedOver)
{
    ConfirmGameFolder(gameFolder);
    ClickTrack("elbi.mus");
    EXPECT_EQ(Main()->originalArtist.value->Caption(), "Elbimar");

    QTest::keyClick(Main()->trackList, Qt::Key_Down);
    EXPECT_EQ(Main()->Session().trackPath, MusicFile("ezzo.mus"));
    ExpectShown({"Marrowfield", "Queen of Rust", "Marrowfield", "Queen of Rust"});

    QTest::keyClick(Main()->trackList, Qt::Key_Down);
    EXPECT_EQ(Main()->Session().trackPath, MusicFile("fosk.mus"));
    EXPECT_EQ(Main()->tagArtist.value->Caption(), "The WALL OF STATIC !");
}

TEST_F(TrackDetailsTest, ActualTextsFollowTheDisplayRule)
{
    struct Case {
        std::string name;
        std::string titleBytes;
        std::string artistBytes;
        std::string label9;  // as set, '&' markers included
        std::string label8;
    };
    const std::string blanks(26, ' ');
    const std::vector<Case> cases = {
        {"nulbyte.mus", "Abcd", std::string("\0xyz", 4), "Abcd", "Unknown"},  // not "nul": a device on Windows
        {"blanks.mus", "Abcd" + blanks, "", "Abcd" + blanks, "Unknown"},
        {"full.mus", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", "Band", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", "Band"},
        {"empty.mus", "", "", "Unknown", "Unknown"},
        // Windows-1252, 0x80-0x9F included.
        {"cp1252.mus", "\x80uro \x96 caf\xE9", "Dots\x85 \x9C", "\xE2\x82\xACuro \xE2\x80\x93 caf\xC3\xA9",
         "Dots\xE2\x80\xA6 \xC5\x93"},
        // A tag text is a caption like any other: '&' marks the access key.
        {"amp.mus", "Salt && Pepper", "R&B Heroes", "Salt && Pepper", "R&B Heroes"},
    };
    for (const Case& c : cases)
        WriteRawTag(MusicFile(c.name), c.titleBytes, c.artistBytes);
    ConfirmGameFolder(gameFolder);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickTrack(c.name);
        EXPECT_EQ(Main()->tagTitle.value->Caption(), c.label9);
        EXPECT_EQ(Main()->tagArtist.value->Caption(), c.label8);
    }
    EXPECT_EQ(Main()->tagTitle.value->text().toStdString(), "Salt & Pepper");
    EXPECT_EQ(Main()->tagArtist.value->text().toStdString(), "RB Heroes");
}

TEST_F(TrackDetailsTest, TrackOutsideTheCatalogueKeepsTheOriginalTexts)
{
#ifdef _WIN32
    const std::string twin = "tovi3.mus";  // one file takes both spellings there
#else
    const std::string twin = "TOVI.MUS";  // the catalogue holds names byte for byte
#endif
    demo::WriteTaggedFile(MusicFile("tovi2.mus"), "Extra Song", "Extra Band");
    demo::WriteTaggedFile(MusicFile(twin), "Loud Song", "Loud Band");
    ConfirmGameFolder(gameFolder);

    // Nothing matched yet: the labels keep their start captions.
    ClickTrack("tovi2.mus");
    ExpectShown({"Label4", "Label5", "Extra Band", "Extra Song"});
    EXPECT_TRUE(Main()->switchButton->isEnabled());

    ClickTrack("fosk.mus");
    ClickTrack(twin);
    EXPECT_EQ(Main()->Session().trackPath, MusicFile(twin));
    ExpectShown({"The WALL OF STATIC !", "Turnin it up !", "Loud Band", "Loud Song"});

    ClickTrack("tovi2.mus");
    ExpectShown({"The WALL OF STATIC !", "Turnin it up !", "Extra Band", "Extra Song"});
}

// A game copied from a Windows disc names its tracks in capitals; each is still its
// catalogue row's track, in the main window and in the switch window.
TEST_F(TrackDetailsTest, ATrackNamedInAnotherCaseShowsItsRowsTexts)
{
    testsupport::Respell(MusicFile("fosk.mus"), MusicFile("FOSK.MUS"));
    ConfirmGameFolder(gameFolder);

    ClickTrack("FOSK.MUS");
    EXPECT_EQ(Main()->Session().trackPath, MusicFile("FOSK.MUS"));
    ExpectShown({"The WALL OF STATIC !", "Turnin it up !", "The WALL OF STATIC !", "Turnin it up !"});
    WithModal([] { DoubleClickTrack("FOSK.MUS"); },
              [](QWidget*) {
                  EXPECT_EQ(Switcher()->originalArtist.value->Caption(), "The ONE AND ONLY WALL OF STATIC !");
                  Switcher()->close();
              });
}

TEST_F(TrackDetailsTest, UnreadableTagLeavesTheTrackChosenBesideThePreviousTag)
{
    testsupport::WriteBytes(MusicFile("ezzo.mus"), std::string(100, 'x'));
    ConfirmGameFolder(gameFolder);

    // First selection: the actual texts keep their start captions.
    const auto first = WithModal([&] { ClickTrack("ezzo.mus"); });
    EXPECT_EQ(first.text, "E/A-Fehler 131.");
    EXPECT_EQ(first.icon, QMessageBox::Critical);
    EXPECT_EQ(Main()->Session().trackPath, MusicFile("ezzo.mus"));
    EXPECT_TRUE(Main()->switchButton->isEnabled());
    ExpectShown({"Marrowfield", "Queen of Rust", "Label5", "Label5"});

    ClickTrack("tovi.mus");
    const core::Id3v1Tag toviTag = Main()->Session().trackTag;
    const ShownTrack tovi = Shown();
    Main()->switchButton->setEnabled(false);  // as a cancelled switch leaves it

    const auto second = WithModal([&] { ClickTrack("ezzo.mus"); });
    EXPECT_EQ(second.text, "E/A-Fehler 131.");
    EXPECT_EQ(Main()->Session().trackPath, MusicFile("ezzo.mus"));
    EXPECT_TRUE(Main()->switchButton->isEnabled());
    ExpectShown({"Marrowfield", "Queen of Rust", tovi.actualArtist, tovi.actualSong});
    EXPECT_EQ(Main()->Session().trackTag.title, toviTag.title);
    EXPECT_EQ(Main()->Session().trackTag.artist, toviTag.artist);
}

}  // namespace
