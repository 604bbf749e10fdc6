/*
 * Opens the help window through the main window's help button and checks its text, its place and
 * size, and how its memo behaves. The tests go through one helper, which runs their checks while
 * the window is open and then closes it. Text typed in one opening must still be there in the
 * next, so closing the window must not reset the memo. The expected text is kept as a list with
 * one entry for each line.
 */
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/Maker.h"
#include "ui/tests/Fixture.h"
#include "widgets/testing/Modal.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <vector>

namespace {

// Entries are compared exactly, so the trailing spaces, as in the last line, and the blank entries
// are part of the expected text.
std::vector<std::string> HelpLines()
{
    return {
        "Zorvan 3 - Music Changer V.03 (Quibbed)",
        "---------------",
        "presented by " + std::string(maker::WebDomain),
        "",
        "HelpMe-",
        "",
        "Step1)",
        "...select your Zorvan home directory by browsing or just enter",
        "the correct path. e.g. E:\\games\\Zorvan3 or something",
        "",
        "Step2)",
        "...Backup your original Sound Files. These Files will be stored as *.bak inside ",
        "the DATA\\MUSIC\\ folder.",
        "",
        "Step3)",
        "...after  backing up your files, you can take a look at the music files inside the ",
        "music folder. single click on a specific file shows the Artist and the Song at the",
        "bottom of the screen!",
        "",
        "Step4)",
        "... when u'r ready to exchange a file, simply doubleclick it, or select it and push",
        "the \"Switch this file NOW!\" button.",
        "",
        "Step5)",
        "... you'll see another window opening, with your file at the upper field. open the",
        "file dialog called \"open\", and select your favorite MP3. push \"open\", and the",
        "filename + its path will appear in the lower field.",
        "",
        "Step7)",
        "... Press \"INSERT YOUR MP!!!\" or cancel. thats it !",
        "your zorvan3 experience is now freshed up :-))",
        "",
        "Restoring File-",
        "If you dont like your newly added mp3s anymore, just click restore,",
        "and the original files will be.. well .. restored!",
        "",
        "",
        "truly yourz,",
        std::string(maker::WebAddress) + " !",
        "support : " + std::string(maker::SupportEmail) + " [english or german]",
        "plz send me your bugs... ",
    };
}

class HelpWindowTest : public ProgramFixture {
protected:
    // Presses "Help me" and runs act on the open help window, then closes it with
    // its close box.
    static widgets::testing::SeenModal OpenHelp(const std::function<void()>& act)
    {
        return widgets::testing::WithModal([] { Click(Main()->helpButton); },
                                           [&act](QWidget* window) {
                                               // The checks in act reach the window through Help(),
                                               // so this makes sure that the window which opened is
                                               // that one.
                                               EXPECT_EQ(window, Help());
                                               // Must leave the window open, since the close that
                                               // ends the modal call comes next.
                                               act();
                                               window->close();
                                           });
    }
};

TEST_F(HelpWindowTest, ShowsTheFortyOneLinesOfHelp)
{
    const std::vector<std::string> expected = HelpLines();
    // Checks the list itself first, so that a line dropped from it by mistake shows up here and
    // not as a difference in the window.
    ASSERT_EQ(expected.size(), 41u);

    const widgets::testing::SeenModal help = OpenHelp([&] { EXPECT_EQ(Help()->helpText->Lines(), expected); });

    EXPECT_EQ(help.title, "Help ME!");
    // A block is a paragraph, not a row on screen, so wrapped lines do not raise the count. The
    // memo can still be read after the window has closed.
    EXPECT_EQ(Help()->helpText->document()->blockCount(), 41);
}

TEST_F(HelpWindowTest, EditsStayInTheMemoFromOneOpeningToTheNext)
{
    OpenHelp([] {
        Help()->helpText->setFocus();
        // Moves to the very end of the text, so the typing extends the last line.
        QTest::keyClick(Help()->helpText, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(Help()->helpText, "thanks");
        QTest::keyClick(Help()->helpText, Qt::Key_Return);  // a new line, not the end of the window
        QTest::keyClicks(Help()->helpText, "bye");
        EXPECT_TRUE(Help()->isVisible());
    });

    std::vector<std::string> expected = HelpLines();
    expected.back() += "thanks";
    expected.push_back("bye");
    OpenHelp([&] { EXPECT_EQ(Help()->helpText->Lines(), expected); });
}

TEST_F(HelpWindowTest, OpensAtItsPlaceAndItsMemoWrapsScrollsVerticallyOnlyAndKeepsItsSize)
{
    OpenHelp([] {
        EXPECT_EQ(Help()->pos(), QPoint(192, 107));
        // The expected size is the outer 413 by 343 less the window frame, as QWidget::size()
        // leaves the frame out.
        EXPECT_EQ(Help()->size(), QSize(413 - widgets::FrameWidth, 343 - widgets::FrameHeight));
        widgets::Memo* const memo = Help()->helpText;
        EXPECT_EQ(memo->geometry(), QRect(8, 8, 393, 305));
        EXPECT_FALSE(memo->isReadOnly());

        // A line wider than the memo wraps onto further rows instead of scrolling sideways.
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        // The phrase has 40 characters, so 120 are added to the last line, which must then take
        // more than one row in a memo 393 pixels wide.
        QTest::keyClicks(memo, QString("the help text wraps at the memo's width ").repeated(3));
        // lineCount() counts the rows of this one paragraph after layout.
        EXPECT_GT(memo->document()->lastBlock().layout()->lineCount(), 1);
        EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
        EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
        EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);

        // The memo does not follow the window: enlarging the window must leave its rectangle as it
        // was.
        Help()->resize(800, 700);
        EXPECT_EQ(memo->geometry(), QRect(8, 8, 393, 305));
    });
}

}  // namespace
