/*
 * Checks a memo on a real, shown window: the lines it gives back, how it wraps and scrolls, and
 * how it behaves beside other controls. Each test first calls Show, which creates the memo and
 * waits until the window is on screen, because row counts and visible scroll bars depend on a
 * finished layout. Typed input then goes through simulated keys, and the results are read from the
 * memo or its text document.
 */
#include "widgets/Memo.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class MemoTest : public ::testing::Test {
protected:
    void Show(const std::vector<std::string>& lines)
    {
        memo = new widgets::Memo(&window, 8, 8, 393, 305, lines);  // owned by window
        window.resize(413, 343);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Rows on screen that the first line takes.
    int RowsOfFirstLine() const { return memo->document()->firstBlock().layout()->lineCount(); }

    QWidget window;
    widgets::Memo* memo = nullptr;
};

TEST_F(MemoTest, HoldsItsLinesAsGivenAndAsTyped)
{
    const std::vector<std::string> lines = {"HelpMe-", "", "Step1) ", "\xC3\xA4 and \xE2\x82\xAC", ""};
    // The last line is empty, so "typed" fills that fifth entry and Return starts the sixth.
    Show(lines);
    EXPECT_EQ(memo->Lines(), lines);

    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "typed");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "more");

    EXPECT_EQ(memo->Lines(),
              (std::vector<std::string>{"HelpMe-", "", "Step1) ", "\xC3\xA4 and \xE2\x82\xAC", "typed", "more"}));
}

TEST_F(MemoTest, EmptyMemoHasNoLines)
{
    // A Qt text document keeps one block even when empty; that block must not come back as one
    // empty line.
    Show({});
    EXPECT_TRUE(memo->Lines().empty());
}

TEST_F(MemoTest, LongLinesWrapAtTheWidthAndOnlyTheVerticalBarShows)
{
    const std::string words(40, 'w');
    Show({words + " " + words + " " + words + " " + words, std::string(200, 'x')});

    EXPECT_GT(RowsOfFirstLine(), 1);
    EXPECT_GT(memo->document()->lastBlock().layout()->lineCount(), 1);  // one word longer than a row
    EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
    EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());
}

TEST_F(MemoTest, VerticalBarShowsEvenForShortText)
{
    Show({"short"});
    EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
}

TEST_F(MemoTest, KeepsItsPlaceAndSizeWhenTheWindowGrows)
{
    Show({"text"});
    window.resize(800, 600);
    QTest::qWait(0);
    EXPECT_EQ(memo->geometry(), QRect(8, 8, 393, 305));
}

TEST_F(MemoTest, TabMovesToTheNextControl)
{
    // Created before Show, so that showing the window shows this field too; a hidden one could not
    // take the focus.
    const QLineEdit next(&window);
    Show({"text"});
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    memo->setFocus();

    QTest::keyClick(memo, Qt::Key_Tab);

    EXPECT_EQ(memo->Lines(), std::vector<std::string>{"text"});
    EXPECT_TRUE(next.hasFocus());
}

}  // namespace
