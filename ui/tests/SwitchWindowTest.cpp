// The switch window: how it opens from the main window, the choice of a file, and
// the insert that replaces the track, with every way an insert can be refused.

#include <QFont>
#include <QMessageBox>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FileServices.h"
#include "testsupport/FileBytes.h"
#include "tools/DemoGame.h"
#include "ui/MainWindow.h"
#include "ui/SwitchWindow.h"
#include "ui/tests/TrackListFixture.h"
#include "widgets/testing/FileDialog.h"

namespace {

namespace fs = std::filesystem;
using testsupport::HoldsBytes;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using widgets::testing::ConfirmFileName;
using widgets::testing::PressEscape;
using widgets::testing::SeenModal;
using widgets::testing::WithModal;
using widgets::testing::WithModals;
using widgets::testing::WithoutModal;

// The empty or unchosen case answers with SelectFirst as its whole text. NoLongerNamed is just the
// first line of its message: the typed name and the advice to choose again follow it, so tests
// must build the rest before comparing.
constexpr char SelectFirst[] = "SELECT YOUR MP3 FIRST!";
constexpr char NoLongerNamed[] = "THE NAME FIELD NO LONGER NAMES YOUR MP3 !!";

// Each test starts with a confirmed game folder and a tagged file on disk, but with no track
// clicked and no file chosen. Tests then select a track, open the switch window and work inside
// it, and compare file bytes once it is closed.
class SwitchWindowTest : public TrackListFixture {
protected:
    void SetUp() override
    {
        // ScratchFile, ConfirmGameFolder and gameFolder are all inherited, so the base fixture has
        // to be set up before the lines below use them.
        TrackListFixture::SetUp();
        chosen = ScratchFile("chosen.mp3");
        demo::WriteTaggedFile(chosen, "My Song", "My Band", 5000);
        ConfirmGameFolder(gameFolder);
    }

    // Opens the switch window with the switch button and hands it to act, which
    // must close it.
    static SeenModal OpenWithSwitchButton(const std::function<void()>& act)
    {
        // The window is modal: the click does not return until it is closed, so act runs while it
        // is open and the dialogs that act raises nest inside this call. That is also why act can
        // be captured by reference.
        return WithModal([] { Click(Main()->switchButton); }, [&](QWidget*) { act(); });
    }

    // "Open Your MP3!" answered with a file name.
    static void Choose(const std::string& path)
    {
        // This fits a file whose tag can be read. An unreadable one raises an error box after the
        // dialog, and a test of that case answers both in turn with WithModals instead.
        WithModal([] { Click(Switcher()->openButton); }, ConfirmFileName(path));
    }

    // "INSERT YOUR MP3 !!!" when it answers with a message box.
    static SeenModal InsertRefused()
    {
        // The box's text comes back to the caller, while the switch window stays open behind it.
        // The caller therefore still has to close the window, or insert successfully, before its
        // act ends.
        return WithModal([] { Click(Switcher()->insertButton); });
    }

    // The path of a file tagged "My Song" by "My Band". SetUp merely writes it to disk; a test
    // makes it the window's choice with Choose(chosen).
    std::string chosen;
};

// The text is called Caption() on some of these classes and Text() on others, so each type is
// tried in turn. A control of another type gives "?", which matches no caption in the layout table
// and so fails that row with a readable difference.
std::string CaptionOf(QWidget* control)
{
    if (auto* const label = qobject_cast<widgets::Label*>(control))
        return label->Caption();
    if (auto* const button = qobject_cast<widgets::Button*>(control))
        return button->Caption();
    if (auto* const box = qobject_cast<widgets::GroupBox*>(control))
        return box->Caption();
    if (auto* const edit = qobject_cast<widgets::Edit*>(control))
        return edit->Text();
    if (auto* const check = qobject_cast<widgets::CheckBox*>(control))
        return check->Caption();
    if (auto* const line = qobject_cast<widgets::TextLine*>(control))
        return line->Text();
    return "?";
}

// The controls that Tab visits, starting at first, once round.
std::vector<QWidget*> TabOrder(QWidget* first)
{
    // The focus chain is a ring that also holds widgets Tab does not stop at, hence the filter on
    // focus policy and on being inside the switch window. The first control is taken without that
    // test, and coming back to it ends the loop, so it must not be null. Hidden or disabled
    // controls are not left out.
    std::vector<QWidget*> order{first};
    for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && Switcher()->isAncestorOf(w))
            order.push_back(w);
    }
    return order;
}

// The window is examined without being opened, so the value labels still show the texts they were
// built with, such as "Label4", and the edits are empty.
TEST_F(SwitchWindowTest, LayoutAsDrawn)
{
    struct Placed {
        QWidget* control;
        QWidget* parent;
        QRect geometry;  // labels size themselves: only their place counts
        std::string caption;
    };
    // The zero size marks a label: QRect::isEmpty() is true for it, and the loop below then
    // compares just the position. So labelAt(16, 240) checks the point (16, 240), while {8, 16,
    // 345, 21} checks place and size together.
    const auto labelAt = [](int left, int top) { return QRect(left, top, 0, 0); };
    const std::vector<Placed> controls = {
        {Switcher()->switchBox, Switcher(), {0, 0, 361, 321}, "Switch Files !"},
        {Switcher()->backupWarning, Switcher()->switchBox, labelAt(16, 240),
         "YOU DO HAVE YOUR FILES BACKUP'D, RIGHT ?"},
        {Switcher()->originalArtist.caption, Switcher()->switchBox, labelAt(16, 40), "original Artist  : "},
        {Switcher()->originalSong.caption, Switcher()->switchBox, labelAt(16, 56), "original Song  : "},
        {Switcher()->originalArtist.value, Switcher()->switchBox, labelAt(96, 40), "Label4"},
        {Switcher()->originalSong.value, Switcher()->switchBox, labelAt(96, 56), "Label5"},
        {Switcher()->chosenTitle.caption, Switcher()->switchBox, labelAt(16, 208), "selected Song  : "},
        {Switcher()->tagArtist.caption, Switcher()->switchBox, labelAt(16, 80), "actual Artist  : "},
        {Switcher()->tagArtist.value, Switcher()->switchBox, labelAt(96, 80), "Label5"},
        {Switcher()->tagTitle.value, Switcher()->switchBox, labelAt(96, 96), "Label5"},
        {Switcher()->chosenArtist.caption, Switcher()->switchBox, labelAt(16, 192), "selected Artist  : "},
        {Switcher()->tagTitle.caption, Switcher()->switchBox, labelAt(16, 96), "actual Song  : "},
        {Switcher()->chosenArtist.value, Switcher()->switchBox, labelAt(120, 192), "selected Artist  : "},
        {Switcher()->chosenTitle.value, Switcher()->switchBox, labelAt(120, 208), "selected Artist  : "},
        {Switcher()->trackEdit, Switcher()->switchBox, {8, 16, 345, 21}, ""},
        {Switcher()->openButton, Switcher()->switchBox, {96, 128, 169, 25}, "Open Your MP3!"},
        {Switcher()->chosenEdit, Switcher()->switchBox, {8, 160, 345, 21}, ""},
        {Switcher()->insertButton, Switcher()->switchBox, {8, 264, 177, 49}, "INSERT YOUR MP3 !!!"},
        {Switcher()->cancelButton, Switcher()->switchBox, {192, 264, 161, 49}, "CANCEL"},
        {Switcher()->originalLine, Switcher()->switchBox, {16, 110, 337, 16}, ""},
        {Switcher()->playTrackButton, Switcher()->switchBox, {8, 128, 84, 25}, "Play track"},
        {Switcher()->playChosenButton, Switcher()->switchBox, {269, 128, 84, 25}, "Play MP3"},
        {Switcher()->verdictLine, Switcher()->switchBox, {16, 223, 232, 16}, ""},
        {Switcher()->matchLoudnessBox, Switcher()->switchBox, {252, 222, 101, 17}, "Match loudness"},
        {Switcher()->convertBox, Switcher()->switchBox, {252, 205, 101, 17}, "Convert"},
    };
    EXPECT_EQ(Switcher()->windowTitle().toStdString(), "Insert your MP3!");
    for (const Placed& placed : controls) {
        SCOPED_TRACE(placed.control->objectName().toStdString() + " " + placed.caption);
        // Positions are relative to the parent, so the numbers in the table mean something only if
        // the parent is the expected one.
        EXPECT_EQ(placed.control->parentWidget(), placed.parent);
        if (placed.geometry.isEmpty())
            EXPECT_EQ(placed.control->pos(), placed.geometry.topLeft());
        else
            EXPECT_EQ(placed.control->geometry(), placed.geometry);
        EXPECT_EQ(CaptionOf(placed.control), placed.caption);
    }

    const QFont warning = Switcher()->backupWarning->font();
    EXPECT_EQ(warning.family().toStdString(), "Verdana");
    EXPECT_EQ(warning.pixelSize(), 13);
    EXPECT_TRUE(warning.bold() && warning.italic() && warning.underline());

    // The bold labels must differ from the window's font in weight alone, so the window's own font
    // is the yardstick for family and size.
    const QFont window = Switcher()->font();
    for (widgets::Label* const label : {Switcher()->chosenTitle.caption, Switcher()->chosenArtist.caption,
                                        Switcher()->chosenArtist.value, Switcher()->chosenTitle.value}) {
        SCOPED_TRACE(label->Caption());
        const QFont font = label->font();
        EXPECT_TRUE(font.bold());
        EXPECT_FALSE(font.italic() || font.underline());
        EXPECT_EQ(font.family(), window.family());
        // Qt reports -1 for whichever of the two sizes a font was not set by. Comparing both shows
        // that label and window agree in the unit as well as in the number.
        EXPECT_EQ(font.pixelSize(), window.pixelSize());
        EXPECT_EQ(font.pointSizeF(), window.pointSizeF());
    }
    for (widgets::Label* const label : {Switcher()->originalArtist.caption, Switcher()->originalArtist.value,
                                        Switcher()->tagArtist.value, Switcher()->tagTitle.caption})
        EXPECT_FALSE(label->font().bold()) << label->Caption();

    // The order does not follow the places on the window: the two play buttons and the check boxes
    // come after CANCEL although they sit above it. Comparing whole vectors also fails on an extra
    // stop, not just on a missing or misplaced one.
    EXPECT_EQ(
        TabOrder(Switcher()->trackEdit),
        (std::vector<QWidget*>{Switcher()->trackEdit, Switcher()->openButton, Switcher()->chosenEdit,
                               Switcher()->insertButton, Switcher()->cancelButton, Switcher()->playTrackButton,
                               Switcher()->playChosenButton, Switcher()->matchLoudnessBox, Switcher()->convertBox}));
}

TEST_F(SwitchWindowTest, DoubleClickOpensItForTheTrackWithTheSwitchTexts)
{
    const std::string fosk = MusicFile("fosk.mus");
    const std::string foskBytes = ReadBytes(fosk);
    // Text is put in the field beforehand, so that finding it empty below proves that opening the
    // window clears it.
    Switcher()->chosenEdit->SetText("left from before");

    const SeenModal seen =
        WithModal([] { DoubleClickTrack("fosk.mus"); },
                  [&](QWidget* window) {
                      EXPECT_EQ(window, Switcher());
                      EXPECT_EQ(Main()->Session().trackPath, fosk);
                      EXPECT_EQ(Switcher()->trackEdit->Text(), fosk);
                      EXPECT_EQ(Switcher()->chosenEdit->Text(), "");
                      // The original rows carry longer texts here than on the main window, which
                      // shows "The WALL OF STATIC !" for the same track. The main window is
                      // checked after closing, to show that the switch texts did not spill over to
                      // it.
                      EXPECT_EQ(Switcher()->originalArtist.value->Caption(), "The ONE AND ONLY WALL OF STATIC !");
                      EXPECT_EQ(Switcher()->originalSong.value->Caption(), "Turnin it up ! (wheres the encore??\?)");
                      EXPECT_EQ(Switcher()->tagArtist.value->Caption(), "The WALL OF STATIC !");
                      EXPECT_EQ(Switcher()->tagTitle.value->Caption(), "Turnin it up !");
                      Switcher()->close();  // the close box
                  });

    EXPECT_EQ(seen.title, "Insert your MP3!");
    EXPECT_FALSE(Switcher()->isVisible());
    EXPECT_EQ(Main()->originalArtist.value->Caption(), "The WALL OF STATIC !");
    EXPECT_EQ(Main()->originalSong.value->Caption(), "Turnin it up !");
    // Leaving by the close box keeps the switch button enabled, unlike CANCEL, which disables it.
    EXPECT_TRUE(Main()->switchButton->isEnabled());
    EXPECT_TRUE(HoldsBytes(fosk, foskBytes));
}

TEST_F(SwitchWindowTest, SwitchButtonOpensItAgainAfterTheCloseBoxAndCancelEndsIt)
{
    const std::string tovi = MusicFile("tovi.mus");
    ClickTrack("tovi.mus");
    // The window shows the tag the click read, not what the file holds by now.
    demo::WriteTaggedFile(tovi, "Changed Since", "Someone Else");
    // Read after the tag was rewritten, so the comparison at the end shows that neither way of
    // closing the window touched the file.
    const std::string toviBytes = ReadBytes(tovi);

    const auto showsTovi = [&] {
        EXPECT_EQ(Switcher()->trackEdit->Text(), tovi);
        EXPECT_EQ(Switcher()->originalArtist.value->Caption(), "Tinplate Choir");
        EXPECT_EQ(Switcher()->originalSong.value->Caption(), "Brakes on the Hill");
        EXPECT_EQ(Switcher()->tagArtist.value->Caption(), "Tinplate Choir");
        EXPECT_EQ(Switcher()->tagTitle.value->Caption(), "Brakes on the Hill");
    };
    // The same texts are checked on both openings: the close box ends the first without dropping
    // the selected track, which is what lets the button open the window again.
    OpenWithSwitchButton([&] {
        showsTovi();
        Switcher()->close();
    });
    EXPECT_TRUE(Main()->switchButton->isEnabled());

    OpenWithSwitchButton([&] {
        showsTovi();
        Click(Switcher()->cancelButton);
    });
    EXPECT_FALSE(Switcher()->isVisible());
    EXPECT_FALSE(Main()->switchButton->isEnabled());
    EXPECT_TRUE(HoldsBytes(tovi, toviBytes));
}

TEST_F(SwitchWindowTest, ChoiceShowsTheFileAndEachOpeningStartsWithAnEmptyField)
{
    const std::string ezzo = MusicFile("ezzo.mus");
    ClickTrack("tovi.mus");
    OpenWithSwitchButton([&] {
        Choose(chosen);
        EXPECT_EQ(Switcher()->chosenEdit->Text(), chosen);
        EXPECT_EQ(Switcher()->chosenTitle.value->Caption(), "My Song");
        EXPECT_EQ(Switcher()->chosenArtist.value->Caption(), "My Band");

        // A cancelled dialog takes the name confirmed last once more, with its tag.
        Switcher()->chosenEdit->SetText("");
        // The field and the artist are blanked first; otherwise finding the old values after the
        // cancelled dialog would prove nothing.
        Switcher()->chosenArtist.value->SetCaption("");
        WithModal([] { Click(Switcher()->openButton); });
        EXPECT_EQ(Switcher()->chosenEdit->Text(), chosen);
        EXPECT_EQ(Switcher()->chosenArtist.value->Caption(), "My Band");
        Switcher()->close();
    });

    // Opened for another track, the window starts with an empty name field, so that
    // one click on Insert never puts a file chosen for one track into another; the
    // chosen file's tag rows stay as they were.
    const std::string ezzoBytes = ReadBytes(ezzo);
    ClickTrack("ezzo.mus");
    WithModal([] { DoubleClickTrack("ezzo.mus"); },
              [&](QWidget*) {
                  EXPECT_EQ(Switcher()->trackEdit->Text(), ezzo);
                  EXPECT_EQ(Switcher()->chosenEdit->Text(), "");
                  EXPECT_EQ(Switcher()->verdictLine->Text(), "");
                  EXPECT_EQ(Switcher()->chosenArtist.value->Caption(), "My Band");
                  EXPECT_EQ(Switcher()->chosenTitle.value->Caption(), "My Song");
                  // The earlier choice is still remembered and its tag still shown, yet the empty
                  // name field is enough to refuse the insert.
                  EXPECT_EQ(InsertRefused().text, SelectFirst);
                  Switcher()->close();
              });
    EXPECT_TRUE(HoldsBytes(ezzo, ezzoBytes));
}

TEST_F(SwitchWindowTest, InsertReplacesTheTrackByteForByteAndClosesTheWindow)
{
    const std::string tovi = MusicFile("tovi.mus");
    const std::string chosenBytes = ReadBytes(chosen);
    // If both files already held the same bytes, the comparison after the insert would pass
    // without any copy having been made.
    ASSERT_FALSE(HoldsBytes(tovi, chosenBytes));
    fs::permissions(chosen, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    ClickTrack("tovi.mus");
    OpenWithSwitchButton([&] {
        Choose(chosen);
        // A playable file is inserted with no question and no report, and the window closes by
        // itself, so this act needs no close().
        WithoutModal([] { Click(Switcher()->insertButton); });
    });

    EXPECT_FALSE(Switcher()->isVisible());
    EXPECT_FALSE(Main()->switchButton->isEnabled());
    EXPECT_TRUE(HoldsBytes(tovi, chosenBytes));
    // The chosen file is copied, not moved: it must still be there with its bytes unchanged.
    EXPECT_TRUE(HoldsBytes(chosen, chosenBytes));
    // A write-protected choice does not make the track write-protected.
    EXPECT_NE(fs::status(tovi).permissions() & fs::perms::owner_write, fs::perms::none);

    // Nothing on the main window is refreshed until the track is selected again.
    EXPECT_EQ(Main()->tagArtist.value->Caption(), "Tinplate Choir");
    ClickTrack("tovi.mus");
    EXPECT_EQ(Main()->tagArtist.value->Caption(), "My Band");
    EXPECT_EQ(Main()->tagTitle.value->Caption(), "My Song");
}

TEST_F(SwitchWindowTest, InsertCopiesOnlyTheFileTheWindowShows)
{
    const std::string other = ScratchFile("other.mp3");
    demo::WriteTaggedFile(other, "Other Song", "Other Band");
    const std::string tovi = MusicFile("tovi.mus");
    const std::string toviBytes = ReadBytes(tovi);

    ClickTrack("tovi.mus");
    OpenWithSwitchButton([&] {
        Choose(chosen);
        Switcher()->chosenEdit->SetText("");
        // An empty field gets the SelectFirst answer even though a choice was made; NoLongerNamed
        // is for a field that holds some other name.
        EXPECT_EQ(InsertRefused().text, SelectFirst);
        // A name typed over the choice is not the file whose tag the window shows.
        for (const std::string& typed : {other, chosen + " ", chosen.substr(0, chosen.size() - 1)}) {
            SCOPED_TRACE("name field: \"" + typed + "\"");
            Switcher()->chosenEdit->SetText(typed);
            EXPECT_EQ(InsertRefused().text,
                      std::string(NoLongerNamed) + "\n" + typed + "\n\nChoose it again with \"Open Your MP3!\".");
            EXPECT_TRUE(Switcher()->isVisible());
            EXPECT_TRUE(HoldsBytes(tovi, toviBytes));
            EXPECT_EQ(Switcher()->chosenArtist.value->Caption(), "My Band");
        }
        // The names typed over it left the choice as it was: once the field names it
        // again, Insert copies it, not the file typed last.
        Switcher()->chosenEdit->SetText(chosen);
        WithoutModal([] { Click(Switcher()->insertButton); });
    });
    EXPECT_FALSE(Switcher()->isVisible());
    EXPECT_TRUE(HoldsBytes(tovi, ReadBytes(chosen)));
}

// Cancelling the dialog takes the file chosen before, for another track too: the
// field shows it again, so what Insert copies is what the window shows.
TEST_F(SwitchWindowTest, CancelAfterAChoiceForAnotherTrackTakesThatChoiceAgain)
{
    const std::string ezzo = MusicFile("ezzo.mus");
    ClickTrack("tovi.mus");
    OpenWithSwitchButton([&] {
        Choose(chosen);
        // CANCEL rather than the close box: even that drops just the visit to the window, not the
        // choice made in it.
        Click(Switcher()->cancelButton);
    });

    ClickTrack("ezzo.mus");
    OpenWithSwitchButton([&] {
        Switcher()->chosenEdit->SetText("");
        WithModal([] { Click(Switcher()->openButton); }, PressEscape);
        EXPECT_EQ(Switcher()->chosenEdit->Text(), chosen);
        EXPECT_EQ(Switcher()->chosenArtist.value->Caption(), "My Band");
        // The field was filled from the remembered choice, so the two agree and the insert goes
        // through without the NoLongerNamed refusal.
        WithoutModal([] { Click(Switcher()->insertButton); });
    });
    EXPECT_FALSE(Switcher()->isVisible());
    EXPECT_TRUE(HoldsBytes(ezzo, ReadBytes(chosen)));
}

TEST_F(SwitchWindowTest, NothingChosenYetRefusesTheInsert)
{
    const std::string tovi = MusicFile("tovi.mus");
    const std::string toviBytes = ReadBytes(tovi);
    ClickTrack("tovi.mus");
    OpenWithSwitchButton([&] {
        // Cancelling the first dialog chooses nothing and reports nothing.
        const auto seen = WithModals([] { Click(Switcher()->openButton); }, {PressEscape});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(Switcher()->chosenEdit->Text(), "");
        // This is the text the label was built with, so the cancelled dialog has not written to
        // the tag rows at all.
        EXPECT_EQ(Switcher()->chosenArtist.value->Caption(), "selected Artist  : ");

        // Without a choice the answer is SelectFirst whatever the field holds. The same typed path
        // after a choice would get NoLongerNamed instead.
        for (const std::string& typed : {std::string(), std::string("C:\\music\\song.mp3")}) {
            Switcher()->chosenEdit->SetText(typed);
            EXPECT_EQ(InsertRefused().text, SelectFirst);
        }
        Switcher()->close();
    });
    EXPECT_TRUE(HoldsBytes(tovi, toviBytes));
}

// A file whose tag cannot be read is still the choice, and the window shows it as
// such: its name, and no artist or title of the file chosen before.
TEST_F(SwitchWindowTest, UnreadableChoiceIsTheChoiceShownWithoutATag)
{
    const std::string tiny = ScratchFile("tiny.mp3");
    // A hundred bytes are fewer than the 128 that an ID3v1 tag takes, and they start with no ID3v2
    // header either.
    WriteBytes(tiny, std::string(100, 'x'));
    ClickTrack("tovi.mus");
    OpenWithSwitchButton([&] {
        // A file with a good tag is chosen first, so that "Unknown" below shows the rows being
        // reset and not merely left as they were.
        Choose(chosen);
        // The first answer confirms the file name, the second dismisses the error box that reading
        // the tag raises.
        const auto seen = WithModals([] { Click(Switcher()->openButton); }, {ConfirmFileName(tiny), PressEscape});
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].text, "E/A-Fehler 131.");
        EXPECT_EQ(seen[1].icon, QMessageBox::Critical);
        EXPECT_EQ(Switcher()->chosenEdit->Text(), tiny);
        EXPECT_EQ(Switcher()->chosenArtist.value->Caption(), "Unknown");
        EXPECT_EQ(Switcher()->chosenTitle.value->Caption(), "Unknown");
        // No MPEG audio: the user is asked, and goes ahead.
        const auto asked = WithModal([] { Click(Switcher()->insertButton); }, widgets::testing::PressOk);
        // rfind with position 0 can match only at the very start, so this tests how the text
        // begins and leaves the rest open.
        EXPECT_EQ(asked.text.rfind("THE GAME WILL NOT PLAY THIS FILE !!", 0), 0u) << asked.text;
    });
    EXPECT_TRUE(HoldsBytes(MusicFile("tovi.mus"), ReadBytes(tiny)));
}

#ifdef __linux__
// The open dialog cannot carry a name whose bytes are no UTF-8: choosing such a file
// is reported, and the window stays as it was, rather than taking another file, such
// as one whose name is the stand-in that the dialog shows.
TEST_F(SwitchWindowTest, ChoiceTheDialogCannotCarryIsReportedAndChangesNothing)
{
    // The byte E9 followed by a dot is not valid UTF-8. EF BF BD in the second name is the UTF-8
    // form of U+FFFD, the replacement character. Both files exist with different tags, so taking
    // the wrong one would show up as "Other Band" in the window.
    demo::WriteTaggedFile(ScratchFile("caf\xE9.mp3"), "Odd Song", "Odd Band");
    const std::string standIn = ScratchFile("caf\xEF\xBF\xBD.mp3");
    demo::WriteTaggedFile(standIn, "Other Song", "Other Band");
    const std::string tovi = MusicFile("tovi.mus");
    const std::string toviBytes = ReadBytes(tovi);
    ClickTrack("tovi.mus");
    OpenWithSwitchButton([&] {
        const auto seen = WithModals([] { Click(Switcher()->openButton); }, {ConfirmFileName(standIn), PressEscape});
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].text, "Ungültiger Dateiname - " + standIn + ".");
        EXPECT_EQ(seen[1].icon, QMessageBox::Critical);
        EXPECT_EQ(Switcher()->chosenEdit->Text(), "");
        EXPECT_EQ(Switcher()->chosenArtist.value->Caption(), "selected Artist  : ");
        EXPECT_EQ(InsertRefused().text, SelectFirst);
        // Nor is the stand-in the choice: typed in, it is refused as no choice at all.
        Switcher()->chosenEdit->SetText(standIn);
        EXPECT_EQ(InsertRefused().text, SelectFirst);
        Switcher()->close();
    });
    EXPECT_TRUE(HoldsBytes(tovi, toviBytes));
}
#endif

TEST_F(SwitchWindowTest, FailedInsertIsReportedAndLosesNothing)
{
    const std::string tovi = MusicFile("tovi.mus");
    const std::string toviBytes = ReadBytes(tovi);
    ClickTrack("tovi.mus");
    OpenWithSwitchButton([&] {
        Choose(chosen);
        // The check has to finish while the file is still there. Removed earlier, the file might
        // be missing already at its first check, and the test would not cover a file that vanishes
        // afterwards.
        ASSERT_TRUE(WaitUntilTheChecksAreIn());
        fs::remove(chosen);
        // Gone since its check, the file is checked again, cannot be, and is asked about.
        const auto seen = WithModals([] { Click(Switcher()->insertButton); }, {widgets::testing::PressOk, PressEscape});
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].text.rfind("THIS FILE COULD NOT BE CHECKED !!", 0), 0u) << seen[0].text;
        EXPECT_EQ(seen[1].text, "SWITCH FAILED !!\n" + chosen + "\n" + platform::FileError::FileNotFound().Reason());
        EXPECT_TRUE(Switcher()->isVisible());
        EXPECT_TRUE(Main()->switchButton->isEnabled());
        Switcher()->close();
    });
    EXPECT_TRUE(HoldsBytes(tovi, toviBytes));
    EXPECT_TRUE(Main()->switchButton->isEnabled());
    // A default directory_iterator is the end of the range, so this counts all entries in the
    // music folder, tracks included. A temporary or partial file left behind by the failed insert
    // would raise the number above 20.
    const auto leftovers = std::distance(fs::directory_iterator(musicDir), fs::directory_iterator());
    EXPECT_EQ(leftovers, 20);
}

TEST_F(SwitchWindowTest, SwitchButtonWithoutSelectionHasNoTrackToReplace)
{
    ClickTrack("tovi.mus");
    // Opening the window for this track fills its rows, which the checks below find unchanged. The
    // close box is used because CANCEL would disable the switch button needed later.
    OpenWithSwitchButton([] { Switcher()->close(); });
    // Another game folder: the list is read again and nothing is selected.
    const std::string otherGame = ScratchFile("other game");
    demo::MakeDemoGame(otherGame);
    ConfirmGameFolder(otherGame);
    ASSERT_TRUE(Main()->switchButton->isEnabled());

    OpenWithSwitchButton([&] {
        EXPECT_EQ(Main()->Session().trackPath, "");
        EXPECT_EQ(Switcher()->trackEdit->Text(), "");
        // With no track selected the path is empty, but the rows still show the track of the
        // earlier opening. They are no sign of what an insert would replace.
        EXPECT_EQ(Switcher()->originalArtist.value->Caption(), "Tinplate Choir");
        EXPECT_EQ(Switcher()->tagArtist.value->Caption(), "Tinplate Choir");
        Choose(chosen);
        const SeenModal seen = InsertRefused();
        // The message has the heading, a path and a reason on separate lines. The path is empty
        // here, hence two line breaks in a row; the reason's wording is left open and just has to
        // be there.
        const std::string failed = "SWITCH FAILED !!\n\n";
        EXPECT_EQ(seen.text.substr(0, failed.size()), failed);
        EXPECT_GT(seen.text.size(), failed.size());
        EXPECT_TRUE(Switcher()->isVisible());
        Switcher()->close();
    });
    EXPECT_TRUE(Main()->switchButton->isEnabled());
}

TEST_F(SwitchWindowTest, AfterAFailedTagReadTheNewTrackIsTheOneReplaced)
{
    const std::string ezzo = MusicFile("ezzo.mus");
    WriteBytes(ezzo, std::string(100, 'x'));
    const std::string toviBytes = ReadBytes(MusicFile("tovi.mus"));
    ClickTrack("tovi.mus");
    // The failed tag read is reported on the click itself, yet the click still makes ezzo.mus the
    // selected track.
    EXPECT_EQ(WithModal([] { ClickTrack("ezzo.mus"); }).text, "E/A-Fehler 131.");

    OpenWithSwitchButton([&] {
        EXPECT_EQ(Switcher()->trackEdit->Text(), ezzo);
        EXPECT_EQ(Switcher()->originalArtist.value->Caption(), "Marrowfield");
        EXPECT_EQ(Switcher()->originalSong.value->Caption(), "Queen of Rust");
        // The tag rows still show the track clicked before, while the path and the original rows
        // already belong to ezzo.mus. The insert must follow the path.
        EXPECT_EQ(Switcher()->tagArtist.value->Caption(), "Tinplate Choir");
        EXPECT_EQ(Switcher()->tagTitle.value->Caption(), "Brakes on the Hill");
        Choose(chosen);
        WithoutModal([] { Click(Switcher()->insertButton); });
    });
    EXPECT_TRUE(HoldsBytes(ezzo, ReadBytes(chosen)));
    // The track whose tag is still on show must keep its bytes, which proves that the insert did
    // not go by the stale rows.
    EXPECT_TRUE(HoldsBytes(MusicFile("tovi.mus"), toviBytes));
}

}  // namespace
