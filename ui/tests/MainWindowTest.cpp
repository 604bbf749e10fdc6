// The main window as it opens, its keyboard order, its menu, About and the three
// ways to end the run.

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "ui/FolderPicker.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/Maker.h"
#include "ui/SwitchWindow.h"
#include "ui/tests/Fixture.h"
#include "widgets/testing/Ink.h"
#include "widgets/testing/Modal.h"

namespace {

using MainWindowTest = ProgramFixture;

// Reads a caption through the concrete widget class, since a plain QWidget has none to ask for. An
// edit field counts its text as its caption. A control that fits none of the four casts gives an
// empty string, which is what the layout table lists for the panel, the progress bar and the track
// list.
std::string CaptionOf(const QWidget* control)
{
    if (const auto* const button = qobject_cast<const widgets::Button*>(control))
        return button->Caption();
    if (const auto* const box = qobject_cast<const widgets::GroupBox*>(control))
        return box->Caption();
    if (const auto* const label = qobject_cast<const widgets::Label*>(control))
        return label->Caption();
    if (const auto* const edit = qobject_cast<const widgets::Edit*>(control))
        return edit->Text();
    return {};
}

// Asks the accessibility interface, as a screen reader would, rather than the accessibleName
// property, so a name that is derived from a caption or from another control is seen too.
std::string AccessibleName(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).toStdString();
}

// One row of the expected layout. The place is held twice, against the parent and against the
// client area, so that a control moved together with its box is noticed as well as one moved
// within it.
struct Placed {
    const char* name;
    QWidget* control;
    QWidget* parent;
    // Relative to `parent`, as QWidget::geometry() gives it.
    QRect geometry;
    // The top left corner relative to the client area, which is the sum of the offsets up the
    // parents: OK! at (416, 24) in the folder box, itself at (8, 8), comes to (424, 32).
    QPoint inWindow;
    std::string caption;
};

TEST_F(MainWindowTest, EveryControlHasItsParentPlaceSizeAndCaption)
{
    // Restore is the odd row: its parent is the panel and not the box drawn around it, so its two
    // places are the same, (296, 296). BackUp, a child of its box at (256, 72), has (40, 24) there
    // and (296, 96) in the window.
    const std::vector<Placed> layout = {
        {"panel", Main()->panel, Main()->Client(), {0, 0, 518, 417}, {0, 0}, ""},
        {"folder box",
         Main()->folderBox,
         Main()->panel,
         {8, 8, 489, 57},
         {8, 8},
         "STEP - ONE [Enter your Zorvan3 Directory]"},
        {"folder field", Main()->folderEdit, Main()->folderBox, {8, 24, 329, 21}, {16, 32}, "E:\\GAMES\\ZORVAN3"},
        {"OK!", Main()->okButton, Main()->folderBox, {416, 24, 65, 25}, {424, 32}, "OK!"},
        {"Browse", Main()->browseButton, Main()->folderBox, {344, 24, 65, 25}, {352, 32}, "Browse"},
        {"backup box",
         Main()->backupBox,
         Main()->panel,
         {256, 72, 241, 89},
         {256, 72},
         "STEP - TWO [Backup your old files!]"},
        {"BackUp", Main()->backupButton, Main()->backupBox, {40, 24, 161, 25}, {296, 96}, "BackUp"},
        {"backup progress", Main()->backupProgress, Main()->backupBox, {16, 56, 209, 16}, {272, 128}, ""},
        {"tracks box", Main()->tracksBox, Main()->panel, {8, 72, 241, 337}, {8, 72}, "STEP - THREE [View your music]"},
        {"original artist caption",
         Main()->originalArtist.caption,
         Main()->tracksBox,
         {8, 256, 71, 13},
         {16, 328},
         "original Artist  : "},
        {"original artist value",
         Main()->originalArtist.value,
         Main()->tracksBox,
         {88, 256, 32, 13},
         {96, 328},
         "Label4"},
        {"original song value", Main()->originalSong.value, Main()->tracksBox, {88, 272, 32, 13}, {96, 344}, "Label5"},
        {"original song caption",
         Main()->originalSong.caption,
         Main()->tracksBox,
         {8, 272, 73, 13},
         {16, 344},
         "original Song  : "},
        {"tag artist caption",
         Main()->tagArtist.caption,
         Main()->tracksBox,
         {8, 296, 67, 13},
         {16, 368},
         "actual Artist  : "},
        {"tag title caption",
         Main()->tagTitle.caption,
         Main()->tracksBox,
         {8, 312, 69, 13},
         {16, 384},
         "actual Song  : "},
        {"tag artist value", Main()->tagArtist.value, Main()->tracksBox, {88, 296, 32, 13}, {96, 368}, "Label5"},
        {"tag title value", Main()->tagTitle.value, Main()->tracksBox, {88, 312, 32, 13}, {96, 384}, "Label5"},
        {"track list", Main()->trackList, Main()->tracksBox, {8, 16, 225, 225}, {16, 88}, ""},
        {"restore box", Main()->restoreBox, Main()->panel, {256, 280, 241, 57}, {256, 280}, "Restore original files"},
        {"Restore", Main()->restoreButton, Main()->panel, {296, 296, 161, 25}, {296, 296}, "Restore"},
        {"menu box", Main()->menuBox, Main()->panel, {256, 344, 249, 57}, {256, 344}, "Menu"},
        {"Exit", Main()->exitButton, Main()->menuBox, {128, 24, 105, 25}, {384, 368}, "Exit"},
        {"Help me", Main()->helpButton, Main()->menuBox, {16, 24, 105, 25}, {272, 368}, "Help me"},
        {"switch box",
         Main()->switchBox,
         Main()->panel,
         {256, 176, 241, 65},
         {256, 176},
         "STEP - FOUR (Switch selected File!)"},
        {"switch this file",
         Main()->switchButton,
         Main()->switchBox,
         {40, 24, 161, 25},
         {296, 200},
         "switch this file"},
    };
    // The checks in the loop are EXPECTs, so one misplaced control does not hide the next, and the
    // trace puts the row's name on each failure.
    for (const Placed& row : layout) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.control->parentWidget(), row.parent);
        EXPECT_EQ(row.control->geometry(), row.geometry);
        // mapTo climbs from the control to the client area, which must therefore be one of its
        // ancestors.
        EXPECT_EQ(row.control->mapTo(Main()->Client(), QPoint(0, 0)), row.inWindow);
        EXPECT_EQ(CaptionOf(row.control), row.caption);
        // isVisible() is true only when the ancestors are shown too, so this also covers the boxes
        // and the window around the control.
        EXPECT_TRUE(row.control->isVisible());
    }
}

TEST_F(MainWindowTest, WindowOpensAtItsPlaceWithTheClientAreaBelowTheMenuBar)
{
    EXPECT_EQ(Main()->Caption(), "Zorvan 3 - Music Changer V.03 (Quibbed)");
    EXPECT_EQ(Main()->windowTitle().toStdString(), "Zorvan 3 - Music Changer V.03 (Quibbed)");
    EXPECT_EQ(Main()->pos(), QPoint(104, 38));
    EXPECT_EQ(Main()->Client()->width(), 518);
    // Qt's width() and height() leave out the window frame, so the frame's share is taken off the
    // outer size of 526 by 465.
    EXPECT_EQ(Main()->width(), 526 - widgets::FrameWidth);
    EXPECT_EQ(Main()->height(), 465 - widgets::FrameHeight);
    // QRect::bottom() is the last pixel row inside the menu bar, hence the 1 added to get the
    // first row below it.
    EXPECT_EQ(Main()->Client()->mapTo(Main(), QPoint(0, 0)).y(), Main()->Menu()->geometry().bottom() + 1);
    EXPECT_GE(Main()->Client()->height(), Main()->panel->height());
    EXPECT_EQ(widgets::Application::Current()->MainWindow(), Main());
}

// A secondary window costs nothing until the user first needs it; then it is made
// once and kept, and at the end all of them go before the main window, the help
// window first.
TEST_F(MainWindowTest, SecondaryWindowsAreMadeWhenFirstReachedOnceAndGoBeforeTheMainWindow)
{
    // Looks through the application's top level windows instead of calling Help(), Picker() or
    // Switcher(), because those calls make the window they return. The names are sorted since
    // topLevelWidgets() promises no order.
    const auto madeSoFar = [] {
        std::vector<std::string> made;
        for (QWidget* const window : QApplication::topLevelWidgets()) {
            if (qobject_cast<ui::FolderPicker*>(window) != nullptr)
                made.push_back("picker");
            if (qobject_cast<ui::SwitchWindow*>(window) != nullptr)
                made.push_back("switch");
            if (qobject_cast<ui::HelpWindow*>(window) != nullptr)
                made.push_back("help");
        }
        std::sort(made.begin(), made.end());
        return made;
    };
    // Has to come before the first accessor call below, which would already make a window.
    EXPECT_TRUE(madeSoFar().empty());

    ui::HelpWindow* const help = Help();
    EXPECT_EQ(madeSoFar(), std::vector<std::string>{"help"});
    EXPECT_EQ(Help(), help) << "reaching a window again gives the one made first";
    ui::FolderPicker* const picker = Picker();
    ui::SwitchWindow* const switcher = Switcher();
    EXPECT_EQ(madeSoFar(), (std::vector<std::string>{"help", "picker", "switch"}));

    // Filled by the destroyed signals in the order the windows go. It is captured by reference, so
    // it has to outlive the reset of the main window below.
    std::vector<std::string> gone;
    const std::pair<QObject*, const char*> windows[] = {
        {Main(), "main"}, {picker, "picker"}, {switcher, "switch"}, {help, "help"}};
    // Each handler keeps the name and not the window: when destroyed is emitted the object is
    // already down to its QObject part, and a cast to its own class would no longer work.
    for (const auto& [window, name] : windows)
        QObject::connect(window, &QObject::destroyed, [&gone, name = name] { gone.push_back(name); });
    // Destroys the main window here and now, so the whole order is recorded when the next line
    // compares it. The windows were made as help, picker, switch, so the expected order is not
    // simply that of their making.
    mainWindow.reset();
    EXPECT_EQ(gone, (std::vector<std::string>{"help", "switch", "picker", "main"}));
}

// Only the panel follows the window's width; nothing else moves or grows.
TEST_F(MainWindowTest, ResizingTheWindowChangesOnlyThePanelsWidth)
{
    const QRect group5 = Main()->menuBox->geometry();
    const QRect list = Main()->trackList->geometry();
    // One width above and one below the 518 pixels the client area opens with.
    for (const int width : {700, 300}) {
        SCOPED_TRACE(width);
        Main()->resize(width, 500);
        // Lets the events that the resize posted be handled before the places are read.
        QApplication::processEvents();
        // The expected width is read from the client area after the resize, not worked out from
        // the requested one; the height stays at 417 although the window is now 500 high.
        EXPECT_EQ(Main()->panel->geometry(), QRect(0, 0, Main()->Client()->width(), 417));
        EXPECT_EQ(Main()->menuBox->geometry(), group5);
        EXPECT_EQ(Main()->trackList->geometry(), list);
    }
}

TEST_F(MainWindowTest, TrackListRowsAre13PixelsHigh)
{
    const testsupport::ScratchFolder music;
    for (const char* name : {"ezzo.mus", "tovi.mus", "vunt.mus"})
        testsupport::Touch(music.In(name));
    Main()->trackList->SetFolder(music.Path());
    // An assertion, since with an empty list the loop below would check nothing and pass.
    ASSERT_EQ(Main()->trackList->count(), 3);
    for (int row = 0; row < Main()->trackList->count(); ++row)
        EXPECT_EQ(Main()->trackList->visualItemRect(Main()->trackList->item(row)).height(), 13) << row;
}

// A row keeps its whole name, accents above capitals and tails below the line
// included, within its 13 pixels on a screen of any scale: the picture of each row
// holds the ink of its name drawn with room to spare.
TEST_F(MainWindowTest, TrackListRowsShowTheirNamesWhole)
{
    const testsupport::ScratchFolder music;
    // The first two names are capitals with accents, written as UTF-8 bytes, and the third is all
    // letters with tails, so ink is looked for at both the upper and the lower edge of a row.
    for (const char* name : {"\xc3\x84\xc3\x96\xc3\x9c.mus", "\xc3\x89\xc3\x88\xc3\x82.mus", "gjpqy.mus"})
        testsupport::Touch(music.In(name));
    widgets::FileListBox* const list = Main()->trackList;
    list->SetFolder(music.Path());
    ASSERT_EQ(list->count(), 3);
    // With no current row, no highlight or focus frame gets into the picture to be counted as ink.
    list->setCurrentItem(nullptr);
    QApplication::processEvents();  // the list lays its rows out
    // The grabbed picture is measured in device pixels while the list gives its rows in logical
    // ones; this factor converts between the two.
    const double scale = list->devicePixelRatioF();
    const QImage picture = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < list->count(); ++row) {
        const QString name = list->item(row)->text();
        SCOPED_TRACE(name.toStdString());
        const QRect rect = list->visualItemRect(list->item(row));
        // Only the device pixels wholly within the row.
        const int top = static_cast<int>(std::ceil(rect.top() * scale));
        const int bottom = static_cast<int>(std::floor((rect.bottom() + 1) * scale)) - 1;
        const QRect inRow(0, top, picture.width(), bottom - top + 1);
        // A name cut off at an edge brings the ratio below 1, and stray ink in the row brings it
        // above 1. Both amounts are taken with the same font and scale, so they can be compared.
        const double ratio =
            widgets::testing::Ink(picture, inRow) / widgets::testing::InkOfText(name, list->font(), scale);
        EXPECT_NEAR(ratio, 1.0, 0.04) << "the row holds " << ratio << " of its name's ink";
    }
}

TEST_F(MainWindowTest, StartsWithRestoreAndSwitchDisabledAndTheDesignersValueTexts)
{
    EXPECT_FALSE(Main()->restoreButton->isEnabled());
    EXPECT_FALSE(Main()->switchButton->isEnabled());
    // The element type is spelled out because the controls are of different classes, from which a
    // braced list could not deduce a common one.
    for (QWidget* const enabled : std::initializer_list<QWidget*>{
             Main()->folderEdit, Main()->okButton, Main()->browseButton, Main()->backupButton, Main()->trackList,
             Main()->exitButton, Main()->helpButton, Main()->backupProgress})
        EXPECT_TRUE(enabled->isEnabled()) << enabled->objectName().toStdString();
    EXPECT_EQ(Main()->backupProgress->Position(), 0);
    EXPECT_EQ(Main()->backupProgress->minimum(), 0);
    EXPECT_EQ(Main()->backupProgress->maximum(), 20);
    EXPECT_EQ(Main()->originalArtist.value->Caption(), "Label4");
    EXPECT_EQ(Main()->originalSong.value->Caption(), "Label5");
    EXPECT_EQ(Main()->tagArtist.value->Caption(), "Label5");
    EXPECT_EQ(Main()->tagTitle.value->Caption(), "Label5");
    EXPECT_EQ(Main()->trackList->Mask(), "*.mus");
    EXPECT_TRUE(Main()->trackList->selectedItems().isEmpty());
    // The accessors make the three windows at this point, so what is checked is that making a
    // window does not show it.
    EXPECT_FALSE(Picker()->isVisible());
    EXPECT_FALSE(Switcher()->isVisible());
    EXPECT_FALSE(Help()->isVisible());
}

TEST_F(MainWindowTest, FocusStartsInTheFolderFieldWithItsWholeTextSelected)
{
    EXPECT_EQ(QApplication::focusWidget(), Main()->folderEdit);
    EXPECT_EQ(Main()->folderEdit->selectedText(), Main()->folderEdit->text());
    // The keys go to whichever widget has the focus. As the whole text is selected, the first key
    // replaces the preset folder, and only the typed path is left.
    QTest::keyClicks(QApplication::focusWidget(), "/games/zorvan3");
    EXPECT_EQ(Main()->folderEdit->Text(), "/games/zorvan3");
}

// Gives the widget focused at the start and the one after each Tab, so `presses` presses give
// `presses` + 1 entries. Each key goes to the widget focused at that moment, which means something
// must have the focus when this is called.
std::vector<QWidget*> TabChain(int presses)
{
    std::vector<QWidget*> chain{QApplication::focusWidget()};
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain.push_back(QApplication::focusWidget());
    }
    return chain;
}

TEST_F(MainWindowTest, TabWalksTheStepsInOrderSkippingDisabledButtons)
{
    // Seven presses visit the seven enabled stops and end on the folder field again, which shows
    // that the order is a closed ring.
    EXPECT_EQ(TabChain(7),
              (std::vector<QWidget*>{Main()->folderEdit, Main()->okButton, Main()->browseButton, Main()->backupButton,
                                     Main()->trackList, Main()->exitButton, Main()->helpButton, Main()->folderEdit}));
    // Both buttons are enabled by hand, without a backup or a selected track. The first walk ended
    // on the folder field, so the second starts there; it finds Restore between the list and Exit,
    // and the switch button last.
    Main()->restoreButton->setEnabled(true);
    Main()->switchButton->setEnabled(true);
    EXPECT_EQ(TabChain(9),
              (std::vector<QWidget*>{Main()->folderEdit, Main()->okButton, Main()->browseButton, Main()->backupButton,
                                     Main()->trackList, Main()->restoreButton, Main()->exitButton, Main()->helpButton,
                                     Main()->switchButton, Main()->folderEdit}));
}

TEST_F(MainWindowTest, TabBackIntoTheFolderFieldSelectsItsWholeTextAgain)
{
    // Leaves three characters from index 2 selected, so that a selection merely kept from before
    // could not pass for the whole text at the end.
    Main()->folderEdit->setSelection(2, 3);
    QTest::keyClick(Main()->folderEdit, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), Main()->folderEdit);
    EXPECT_EQ(Main()->folderEdit->selectedText(), Main()->folderEdit->text());
}

// Restore sits inside the frame of "Restore original files" and must get the click.
TEST_F(MainWindowTest, ClickInsideTheRestoreBoxPressesRestore)
{
    Main()->restoreButton->setEnabled(true);
    // Only where the click lands matters here, not what Restore then does.
    QObject::disconnect(Main()->restoreButton, &QPushButton::clicked, nullptr, nullptr);
    // Counts the clicks that reach the button, now that its own handlers are disconnected.
    int presses = 0;
    QObject::connect(Main()->restoreButton, &QPushButton::clicked, [&] { ++presses; });
    // Mapped to the main window and not to the panel, because the click below is given in the
    // coordinates of the whole window.
    const QPoint centre = Main()->restoreButton->mapTo(Main(), Main()->restoreButton->rect().center());
    // Makes sure that the test means something: the two are siblings in the panel, so their
    // geometries share coordinates, and the button's centre does lie within the box.
    ASSERT_TRUE(Main()->restoreBox->geometry().contains(Main()->restoreButton->geometry().center()));
    // Sent to the window and not to the button, so that Qt itself picks the widget under the
    // point. A click sent straight to the button would arrive even if the box covered it.
    QTest::mouseClick(Main()->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(presses, 1);
}

TEST_F(MainWindowTest, MenuBarHasTheLanguageDropDownThenAboutAndExitAsCommands)
{
    const QList<QAction*> bar = Main()->Menu()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0], Main()->languageMenu->Action());
    EXPECT_EQ(bar[1], Main()->aboutItem->Action());
    EXPECT_EQ(bar[2], Main()->exitItem->Action());
    EXPECT_EQ(bar[0]->text().toStdString(), "Language");
    EXPECT_EQ(bar[1]->text().toStdString(), "About");
    EXPECT_EQ(bar[2]->text().toStdString(), "Exit");
    // Only the language entry opens a drop-down; the other two have no menu and act directly when
    // chosen.
    ASSERT_NE(bar[0]->menu(), nullptr);
    EXPECT_EQ(bar[1]->menu(), nullptr);
    EXPECT_EQ(bar[2]->menu(), nullptr);
    const QList<QAction*> languages = bar[0]->menu()->actions();
    ASSERT_EQ(languages.size(), 2);
    EXPECT_EQ(languages[0]->text().toStdString(), "English");
    EXPECT_EQ(languages[1]->text().toStdString(), "Deutsch");
    for (const QAction* const item : {bar[0], bar[1], bar[2], languages[0], languages[1]}) {
        EXPECT_TRUE(item->shortcut().isEmpty());
        EXPECT_FALSE(item->isCheckable());
    }
}

TEST_F(MainWindowTest, AboutShowsTheVersionAndTheMakersAddressAndChangesNothing)
{
    // WithModal runs the action and hands back what the message box showed, so the box is already
    // gone when the checks start.
    const auto seen = widgets::testing::WithModal([] { ProgramFixture::Choose(Main()->aboutItem); });
    EXPECT_EQ(seen.title, ApplicationTitle);
    EXPECT_EQ(seen.text, "ZORVAN MUSIC CHANGER V.01 - " + std::string(maker::WebAddressCapitals));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    // From here on the checks are for side effects: the folder, the buttons, the window and the
    // run are as they were before.
    EXPECT_EQ(Main()->folderEdit->Text(), "E:\\GAMES\\ZORVAN3");
    EXPECT_FALSE(Main()->restoreButton->isEnabled());
    EXPECT_TRUE(Main()->isVisible());
    EXPECT_FALSE(application->Terminated());
}

// Back from About the folder field is as the user left it: the next key types on
// rather than replacing the folder typed so far.
TEST_F(MainWindowTest, BackFromAboutTheFolderFieldTypesOn)
{
    // Replaces the preset folder, which is wholly selected when the window opens, and leaves the
    // cursor behind the typed text with nothing selected.
    QTest::keyClicks(Main()->folderEdit, "/games");
    widgets::testing::WithModal([] { ProgramFixture::Choose(Main()->aboutItem); });
    // The message box had taken the activation; the focus can only be judged once the main window
    // is active again, so the test waits for that.
    Main()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    ASSERT_EQ(QApplication::focusWidget(), Main()->folderEdit);
    // Coming back by Tab selects the whole field, but coming back from a message box must not, or
    // the next key would wipe out "/games".
    EXPECT_FALSE(Main()->folderEdit->hasSelectedText());
    QTest::keyClicks(Main()->folderEdit, "/zorvan3");
    EXPECT_EQ(Main()->folderEdit->Text(), "/games/zorvan3");
}

TEST_F(MainWindowTest, ScreenReadersFindControlsByTheirCaptionsAsTheyChange)
{
    EXPECT_EQ(AccessibleName(Main()->okButton), "OK!");
    EXPECT_EQ(AccessibleName(Main()->originalArtist.caption), "original Artist  : ");
    EXPECT_EQ(AccessibleName(Main()->backupBox), "STEP - TWO [Backup your old files!]");
    // The folder field and the track list have no caption of their own and go by that of the box
    // around them.
    EXPECT_EQ(AccessibleName(Main()->folderEdit), "STEP - ONE [Enter your Zorvan3 Directory]");
    EXPECT_EQ(AccessibleName(Main()->trackList), "STEP - THREE [View your music]");

    // In a caption a single ampersand marks the access key and a double one stands for the
    // character itself. The spoken name drops the first and shortens the second: "&Los!" is read
    // as "Los!" and "Rock && Roll" as "Rock & Roll".
    Main()->okButton->SetCaption("&Los!");
    // Only the box is given a new caption, yet the name of the field inside it must follow.
    Main()->folderBox->SetCaption("Schritt 1 [Zorvan3 Verzeichnis angeben]");
    Main()->originalArtist.value->SetCaption("Rock && Roll");
    EXPECT_EQ(AccessibleName(Main()->okButton), "Los!");
    EXPECT_EQ(AccessibleName(Main()->folderEdit), "Schritt 1 [Zorvan3 Verzeichnis angeben]");
    EXPECT_EQ(AccessibleName(Main()->originalArtist.value), "Rock & Roll");
}

enum class Ending { ExitButton, ExitCommand, CloseBox };

// Runs its test once for each way of ending the program, with the way as the parameter.
class EndingTest : public ProgramFixture, public ::testing::WithParamInterface<Ending> {
protected:
    // Static, so that it can be handed to WithoutModal as a plain function; GetParam() can be
    // called without an instance as well.
    static void End()
    {
        switch (GetParam()) {
        case Ending::ExitButton: Click(Main()->exitButton); break;
        case Ending::ExitCommand: Choose(Main()->exitItem); break;
        // Closes the QWindow underneath and does not call the widget's own close().
        case Ending::CloseBox: Main()->windowHandle()->close(); break;
        }
    }
};

// Gives GoogleTest a readable ending for the name of each case instead of an index. Such names
// must be unique and hold only letters and digits here, so a new way needs a case of its own: the
// empty string below is no valid name.
std::string NameOf(const ::testing::TestParamInfo<Ending>& info)
{
    switch (info.param) {
    case Ending::ExitButton: return "ExitButton";
    case Ending::ExitCommand: return "ExitCommand";
    case Ending::CloseBox: return "CloseBox";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingTest, ::testing::Values(Ending::ExitButton, Ending::ExitCommand, Ending::CloseBox),
                         NameOf);

// Exit, the Exit command and the close box all end a running loop at once.
TEST_P(EndingTest, EachEndsTheRun)
{
    // Set only by the emergency timer, and needed because Terminated() is true after that timer
    // too, so it alone could not tell a proper end from a forced one.
    bool forced = false;
    // Run() does not return before the run ends, so the ending is queued first and happens once
    // the loop is turning. WithoutModal goes with the expectation that no message box asks
    // anything on the way.
    QTimer::singleShot(0, Main(), [] { widgets::testing::WithoutModal(End); });
    // Ends a run that would otherwise hang the whole test program. The main window is the timer's
    // context, so the handler is dropped if that window goes first.
    QTimer::singleShot(5000, Main(), [&] {
        forced = true;
        application->Terminate();
    });
    application->Run();
    EXPECT_FALSE(forced) << "the run did not end";
    EXPECT_TRUE(application->Terminated());
}

// Prepares the current folder in the constructor, which GoogleTest runs before SetUp, so the files
// are there and the folder is current before any set-up code runs.
class StartFolderTest : public ProgramFixture {
protected:
    StartFolderTest()
    {
        // The tracks are made in reverse order and beside two files of other kinds, so that both
        // the sorting and the "*.mus" mask have something to do.
        for (const char* name : {"b.mus", "a.mus", "notes.txt", "a.bak"})
            testsupport::Touch(start_.Path() + "/" + name);
        // The current folder belongs to the whole process and not just to this test.
        QDir::setCurrent(QString::fromStdString(start_.Path()));
    }
    // Initialised before the constructor's body, which already writes into it.
    testsupport::ScratchFolder start_;
};

TEST_F(StartFolderTest, TrackListStartsWithTheTracksOfTheStartFolder)
{
    // Collected as shown, from the top row down, so the comparison covers the order as well as the
    // choice: of the four files only a.mus and b.mus appear, sorted by name.
    QStringList names;
    for (int row = 0; row < Main()->trackList->count(); ++row)
        names << Main()->trackList->item(row)->text();
    EXPECT_EQ(names, (QStringList{"a.mus", "b.mus"}));
    EXPECT_TRUE(Main()->trackList->selectedItems().isEmpty());
}

}  // namespace
