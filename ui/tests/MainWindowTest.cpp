// The main window as it opens, its keyboard order, its menu, About and the three
// ways to end the run.

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <cmath>
#include <string>
#include <vector>

#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "ui/Maker.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/tests/Fixture.h"
#include "widgets/testing/Ink.h"
#include "widgets/testing/Modal.h"

namespace {

using MainWindowTest = ProgramFixture;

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

std::string AccessibleName(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).toStdString();
}

struct Placed {
    const char* name;
    QWidget* control;
    QWidget* parent;
    QRect geometry;
    QPoint inWindow;
    std::string caption;
};

TEST_F(MainWindowTest, EveryControlHasItsParentPlaceSizeAndCaption)
{
    const std::vector<Placed> layout = {
        {"Panel1", Form1->Panel1, Form1->Client(), {0, 0, 518, 417}, {0, 0}, ""},
        {"GroupBox1",
         Form1->GroupBox1,
         Form1->Panel1,
         {8, 8, 489, 57},
         {8, 8},
         "STEP - ONE [Enter your Zorvan3 Directory]"},
        {"Edit1", Form1->Edit1, Form1->GroupBox1, {8, 24, 329, 21}, {16, 32}, "E:\\GAMES\\ZORVAN3"},
        {"Button1", Form1->Button1, Form1->GroupBox1, {416, 24, 65, 25}, {424, 32}, "OK!"},
        {"Button4", Form1->Button4, Form1->GroupBox1, {344, 24, 65, 25}, {352, 32}, "Browse"},
        {"GroupBox2",
         Form1->GroupBox2,
         Form1->Panel1,
         {256, 72, 241, 89},
         {256, 72},
         "STEP - TWO [Backup your old files!]"},
        {"Button2", Form1->Button2, Form1->GroupBox2, {40, 24, 161, 25}, {296, 96}, "BackUp"},
        {"ProgressBar1", Form1->ProgressBar1, Form1->GroupBox2, {16, 56, 209, 16}, {272, 128}, ""},
        {"GroupBox3", Form1->GroupBox3, Form1->Panel1, {8, 72, 241, 337}, {8, 72}, "STEP - THREE [View your music]"},
        {"Label2", Form1->Label2, Form1->GroupBox3, {8, 256, 71, 13}, {16, 328}, "original Artist  : "},
        {"Label4", Form1->Label4, Form1->GroupBox3, {88, 256, 32, 13}, {96, 328}, "Label4"},
        {"Label5", Form1->Label5, Form1->GroupBox3, {88, 272, 32, 13}, {96, 344}, "Label5"},
        {"Label3", Form1->Label3, Form1->GroupBox3, {8, 272, 73, 13}, {16, 344}, "original Song  : "},
        {"Label7", Form1->Label7, Form1->GroupBox3, {8, 296, 67, 13}, {16, 368}, "actual Artist  : "},
        {"Label6", Form1->Label6, Form1->GroupBox3, {8, 312, 69, 13}, {16, 384}, "actual Song  : "},
        {"Label8", Form1->Label8, Form1->GroupBox3, {88, 296, 32, 13}, {96, 368}, "Label5"},
        {"Label9", Form1->Label9, Form1->GroupBox3, {88, 312, 32, 13}, {96, 384}, "Label5"},
        {"FileListBox1", Form1->FileListBox1, Form1->GroupBox3, {8, 16, 225, 225}, {16, 88}, ""},
        {"GroupBox4", Form1->GroupBox4, Form1->Panel1, {256, 280, 241, 57}, {256, 280}, "Restore original files"},
        {"Button3", Form1->Button3, Form1->Panel1, {296, 296, 161, 25}, {296, 296}, "Restore"},
        {"GroupBox5", Form1->GroupBox5, Form1->Panel1, {256, 344, 249, 57}, {256, 344}, "Menu"},
        {"Button5", Form1->Button5, Form1->GroupBox5, {128, 24, 105, 25}, {384, 368}, "Exit"},
        {"Button7", Form1->Button7, Form1->GroupBox5, {16, 24, 105, 25}, {272, 368}, "Help me"},
        {"GroupBox6",
         Form1->GroupBox6,
         Form1->Panel1,
         {256, 176, 241, 65},
         {256, 176},
         "STEP - FOUR (Switch selected File!)"},
        {"Button6", Form1->Button6, Form1->GroupBox6, {40, 24, 161, 25}, {296, 200}, "switch this file"},
    };
    for (const Placed& row : layout) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.control->parentWidget(), row.parent);
        EXPECT_EQ(row.control->geometry(), row.geometry);
        EXPECT_EQ(row.control->mapTo(Form1->Client(), QPoint(0, 0)), row.inWindow);
        EXPECT_EQ(CaptionOf(row.control), row.caption);
        EXPECT_TRUE(row.control->isVisible());
    }
}

TEST_F(MainWindowTest, WindowOpensAtItsPlaceWithTheClientAreaBelowTheMenuBar)
{
    EXPECT_EQ(Form1->Caption(), "Zorvan 3 - Music Changer V.03 (Quibbed)");
    EXPECT_EQ(Form1->windowTitle().toStdString(), "Zorvan 3 - Music Changer V.03 (Quibbed)");
    EXPECT_EQ(Form1->pos(), QPoint(104, 38));
    EXPECT_EQ(Form1->Client()->width(), 518);
    EXPECT_EQ(Form1->width(), 526 - widgets::FrameWidth);
    EXPECT_EQ(Form1->height(), 465 - widgets::FrameHeight);
    EXPECT_EQ(Form1->Client()->mapTo(Form1, QPoint(0, 0)).y(), Form1->Menu()->geometry().bottom() + 1);
    EXPECT_GE(Form1->Client()->height(), Form1->Panel1->height());
    EXPECT_EQ(widgets::Application::Current()->MainForm(), Form1);
}

// Only the panel follows the window's width; nothing else moves or grows.
TEST_F(MainWindowTest, ResizingTheWindowChangesOnlyThePanelsWidth)
{
    const QRect group5 = Form1->GroupBox5->geometry();
    const QRect list = Form1->FileListBox1->geometry();
    for (const int width : {700, 300}) {
        SCOPED_TRACE(width);
        Form1->resize(width, 500);
        QApplication::processEvents();
        EXPECT_EQ(Form1->Panel1->geometry(), QRect(0, 0, Form1->Client()->width(), 417));
        EXPECT_EQ(Form1->GroupBox5->geometry(), group5);
        EXPECT_EQ(Form1->FileListBox1->geometry(), list);
    }
}

TEST_F(MainWindowTest, TrackListRowsAre13PixelsHigh)
{
    const testsupport::ScratchFolder music;
    for (const char* name : {"ezzo.mus", "tovi.mus", "vunt.mus"})
        testsupport::Touch(music.In(name));
    Form1->FileListBox1->SetFileName(music.Path());
    ASSERT_EQ(Form1->FileListBox1->count(), 3);
    for (int row = 0; row < Form1->FileListBox1->count(); ++row)
        EXPECT_EQ(Form1->FileListBox1->visualItemRect(Form1->FileListBox1->item(row)).height(), 13) << row;
}

// A row keeps its whole name, accents above capitals and tails below the line
// included, within its 13 pixels on a screen of any scale: the picture of each row
// holds the ink of its name drawn with room to spare.
TEST_F(MainWindowTest, TrackListRowsShowTheirNamesWhole)
{
    const testsupport::ScratchFolder music;
    for (const char* name : {"\xc3\x84\xc3\x96\xc3\x9c.mus", "\xc3\x89\xc3\x88\xc3\x82.mus", "gjpqy.mus"})
        testsupport::Touch(music.In(name));
    widgets::FileListBox* const list = Form1->FileListBox1;
    list->SetFileName(music.Path());
    ASSERT_EQ(list->count(), 3);
    list->setCurrentItem(nullptr);
    QApplication::processEvents();  // the list lays its rows out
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
        const double ratio =
            widgets::testing::Ink(picture, inRow) / widgets::testing::InkOfText(name, list->font(), scale);
        EXPECT_NEAR(ratio, 1.0, 0.04) << "the row holds " << ratio << " of its name's ink";
    }
}

TEST_F(MainWindowTest, StartsWithRestoreAndSwitchDisabledAndTheDesignersValueTexts)
{
    EXPECT_FALSE(Form1->Button3->isEnabled());
    EXPECT_FALSE(Form1->Button6->isEnabled());
    for (QWidget* const enabled :
         std::initializer_list<QWidget*>{Form1->Edit1, Form1->Button1, Form1->Button4, Form1->Button2,
                                         Form1->FileListBox1, Form1->Button5, Form1->Button7, Form1->ProgressBar1})
        EXPECT_TRUE(enabled->isEnabled()) << enabled->objectName().toStdString();
    EXPECT_EQ(Form1->ProgressBar1->Position(), 0);
    EXPECT_EQ(Form1->ProgressBar1->minimum(), 0);
    EXPECT_EQ(Form1->ProgressBar1->maximum(), 20);
    EXPECT_EQ(Form1->Label4->Caption(), "Label4");
    EXPECT_EQ(Form1->Label5->Caption(), "Label5");
    EXPECT_EQ(Form1->Label8->Caption(), "Label5");
    EXPECT_EQ(Form1->Label9->Caption(), "Label5");
    EXPECT_EQ(Form1->FileListBox1->Mask(), "*.mus");
    EXPECT_TRUE(Form1->FileListBox1->selectedItems().isEmpty());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_FALSE(Form5->isVisible());
}

TEST_F(MainWindowTest, FocusStartsInTheFolderFieldWithItsWholeTextSelected)
{
    EXPECT_EQ(QApplication::focusWidget(), Form1->Edit1);
    EXPECT_EQ(Form1->Edit1->selectedText(), Form1->Edit1->text());
    QTest::keyClicks(QApplication::focusWidget(), "/games/zorvan3");
    EXPECT_EQ(Form1->Edit1->Text(), "/games/zorvan3");
}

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
    EXPECT_EQ(TabChain(7), (std::vector<QWidget*>{Form1->Edit1, Form1->Button1, Form1->Button4, Form1->Button2,
                                                  Form1->FileListBox1, Form1->Button5, Form1->Button7, Form1->Edit1}));
    Form1->Button3->setEnabled(true);
    Form1->Button6->setEnabled(true);
    EXPECT_EQ(TabChain(9),
              (std::vector<QWidget*>{Form1->Edit1, Form1->Button1, Form1->Button4, Form1->Button2, Form1->FileListBox1,
                                     Form1->Button3, Form1->Button5, Form1->Button7, Form1->Button6, Form1->Edit1}));
}

TEST_F(MainWindowTest, TabBackIntoTheFolderFieldSelectsItsWholeTextAgain)
{
    Form1->Edit1->setSelection(2, 3);
    QTest::keyClick(Form1->Edit1, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), Form1->Edit1);
    EXPECT_EQ(Form1->Edit1->selectedText(), Form1->Edit1->text());
}

// Restore sits inside the frame of "Restore original files" and must get the click.
TEST_F(MainWindowTest, ClickInsideTheRestoreBoxPressesRestore)
{
    Form1->Button3->setEnabled(true);
    // Only where the click lands matters here, not what Restore then does.
    QObject::disconnect(Form1->Button3, &QPushButton::clicked, nullptr, nullptr);
    int presses = 0;
    QObject::connect(Form1->Button3, &QPushButton::clicked, [&] { ++presses; });
    const QPoint centre = Form1->Button3->mapTo(Form1, Form1->Button3->rect().center());
    ASSERT_TRUE(Form1->GroupBox4->geometry().contains(Form1->Button3->geometry().center()));
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(presses, 1);
}

TEST_F(MainWindowTest, MenuBarHasTheLanguageDropDownThenAboutAndExitAsCommands)
{
    const QList<QAction*> bar = Form1->Menu()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0], Form1->LA1->Action());
    EXPECT_EQ(bar[1], Form1->About1->Action());
    EXPECT_EQ(bar[2], Form1->Exit1->Action());
    EXPECT_EQ(bar[0]->text().toStdString(), "Language");
    EXPECT_EQ(bar[1]->text().toStdString(), "About");
    EXPECT_EQ(bar[2]->text().toStdString(), "Exit");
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
    const auto seen = widgets::testing::WithModal([] { ProgramFixture::Choose(Form1->About1); });
    EXPECT_EQ(seen.title, ApplicationTitle);
    EXPECT_EQ(seen.text, "ZORVAN MUSIC CHANGER V.01 - " + std::string(maker::WebAddressCapitals));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(Form1->Edit1->Text(), "E:\\GAMES\\ZORVAN3");
    EXPECT_FALSE(Form1->Button3->isEnabled());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(application->Terminated());
}

// Back from About the folder field is as the user left it: the next key types on
// rather than replacing the folder typed so far.
TEST_F(MainWindowTest, BackFromAboutTheFolderFieldTypesOn)
{
    QTest::keyClicks(Form1->Edit1, "/games");
    widgets::testing::WithModal([] { ProgramFixture::Choose(Form1->About1); });
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    ASSERT_EQ(QApplication::focusWidget(), Form1->Edit1);
    EXPECT_FALSE(Form1->Edit1->hasSelectedText());
    QTest::keyClicks(Form1->Edit1, "/zorvan3");
    EXPECT_EQ(Form1->Edit1->Text(), "/games/zorvan3");
}

TEST_F(MainWindowTest, ScreenReadersFindControlsByTheirCaptionsAsTheyChange)
{
    EXPECT_EQ(AccessibleName(Form1->Button1), "OK!");
    EXPECT_EQ(AccessibleName(Form1->Label2), "original Artist  : ");
    EXPECT_EQ(AccessibleName(Form1->GroupBox2), "STEP - TWO [Backup your old files!]");
    EXPECT_EQ(AccessibleName(Form1->Edit1), "STEP - ONE [Enter your Zorvan3 Directory]");
    EXPECT_EQ(AccessibleName(Form1->FileListBox1), "STEP - THREE [View your music]");

    Form1->Button1->SetCaption("&Los!");
    Form1->GroupBox1->SetCaption("Schritt 1 [Zorvan3 Verzeichnis angeben]");
    Form1->Label4->SetCaption("Rock && Roll");
    EXPECT_EQ(AccessibleName(Form1->Button1), "Los!");
    EXPECT_EQ(AccessibleName(Form1->Edit1), "Schritt 1 [Zorvan3 Verzeichnis angeben]");
    EXPECT_EQ(AccessibleName(Form1->Label4), "Rock & Roll");
}

enum class Ending { ExitButton, ExitCommand, CloseBox };

class EndingTest : public ProgramFixture, public ::testing::WithParamInterface<Ending> {
protected:
    static void End()
    {
        switch (GetParam()) {
        case Ending::ExitButton: Click(Form1->Button5); break;
        case Ending::ExitCommand: Choose(Form1->Exit1); break;
        case Ending::CloseBox: Form1->windowHandle()->close(); break;
        }
    }
};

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
    bool forced = false;
    QTimer::singleShot(0, Form1, [] { widgets::testing::WithoutModal(End); });
    QTimer::singleShot(5000, Form1, [&] {
        forced = true;
        application->Terminate();
    });
    application->Run();
    EXPECT_FALSE(forced) << "the run did not end";
    EXPECT_TRUE(application->Terminated());
}

class StartFolderTest : public ProgramFixture {
protected:
    StartFolderTest()
    {
        for (const char* name : {"b.mus", "a.mus", "notes.txt", "a.bak"})
            testsupport::Touch(start_.Path() + "/" + name);
        QDir::setCurrent(QString::fromStdString(start_.Path()));
    }
    testsupport::ScratchFolder start_;
};

TEST_F(StartFolderTest, TrackListStartsWithTheTracksOfTheStartFolder)
{
    QStringList names;
    for (int row = 0; row < Form1->FileListBox1->count(); ++row)
        names << Form1->FileListBox1->item(row)->text();
    EXPECT_EQ(names, (QStringList{"a.mus", "b.mus"}));
    EXPECT_TRUE(Form1->FileListBox1->selectedItems().isEmpty());
}

}  // namespace
