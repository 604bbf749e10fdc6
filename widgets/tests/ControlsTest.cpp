// The simple controls: the label's caption rule and size, keyboard entry into an
// edit, names for screen readers, the docked panel, the progress bar and menu items.

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMenuBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "widgets/Controls.h"
#include "widgets/Menus.h"

namespace {

// Reads the name through the accessibility interface, the way a screen reader does, so the tests
// check what a control tells the outside and not a property it merely stores.
std::string AccessibleName(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).toStdString();
}

// Draws the control with its children, even when it has never been shown. The image counts in
// device pixels, so positions in it must be scaled by its device pixel ratio.
QImage Rendered(QWidget* control)
{
    return control->grab().toImage();
}

struct CaptionCase {
    std::string caption;
    std::string shown;
};

TEST(LabelTest, SingleAmpersandMarksAnAccessKeyAndDoubleShowsOneAndMarkupStaysText)
{
    // Read from the left, a pair of ampersands becomes one and a single one vanishes as a marker.
    // In "AC&&&DC" the first two give '&' and the third marks the D, which leaves "AC&DC". In
    // "&lt;" the marker goes and "lt;" stays, so no entity is decoded.
    const std::vector<CaptionCase> cases = {
        {"Label4", "Label4"},
        {"&Open", "Open"},
        {"Rock && Roll", "Rock & Roll"},
        {"AC&&&DC", "AC&DC"},
        {"trailing&", "trailing"},
        {"<b>Bold</b> &lt;", "<b>Bold</b> lt;"},
        {"original Artist  : ", "original Artist  : "},
        {"Motörhead", "Motörhead"},
    };
    QWidget window;
    for (const auto& [caption, shown] : cases) {
        SCOPED_TRACE(caption);
        // A fresh label for each case, built with another text, so the geometry checked below must
        // come from SetCaption and not from the constructor or the case before.
        widgets::Label label(&window, 5, 7, "x");
        label.SetCaption(caption);
        EXPECT_EQ(label.Caption(), caption);
        EXPECT_EQ(label.text().toStdString(), shown);
        EXPECT_EQ(label.textFormat(), Qt::PlainText);
        EXPECT_EQ(AccessibleName(&label), shown);
        // Measured with the label's own font and the shown text: markers take no room in the
        // width.
        const QFontMetrics metrics(label.font());
        EXPECT_EQ(label.geometry(),
                  QRect(5, 7, metrics.horizontalAdvance(QString::fromStdString(shown)), metrics.height()));
    }
}

TEST(LabelTest, EmptyCaptionKeepsTheHeightOfALine)
{
    QWidget window;
    widgets::Label label(&window, 0, 0, "Label5");
    label.SetCaption("");
    EXPECT_EQ(label.height(), QFontMetrics(label.font()).height());
    // An empty text has an advance width of 0, so measuring the text alone would fail here.
    EXPECT_GT(label.width(), 0);
}

TEST(LabelTest, AccessKeyIsUnderlinedAndTheMarkerNotDrawn)
{
    QWidget window;
    widgets::Label marked(&window, 0, 0, "&Ab");
    widgets::Label plain(&window, 0, 20, "Ab");
    widgets::Label doubled(&window, 0, 40, "A&&b");
    widgets::Label literal(&window, 0, 60, "A&b");
    // Images of different sizes are never equal, so without equal sizes the next check could pass
    // with no underline drawn.
    ASSERT_EQ(marked.size(), plain.size());
    EXPECT_NE(Rendered(&marked), Rendered(&plain));
    // "&&" draws one '&' without an underline: as wide as the text "A&b" itself.
    EXPECT_EQ(doubled.width(), QFontMetrics(doubled.font()).horizontalAdvance("A&b"));
    // By the caption rule "A&b" shows "Ab" with the b as its access key, while "A&&b" shows all
    // three characters.
    EXPECT_NE(Rendered(&doubled), Rendered(&literal));
}

TEST(ButtonTest, CaptionAccessKeyIsNotPartOfItsName)
{
    QWidget window;
    widgets::Button button(&window, 1, 2, 65, 25, "OK!");
    EXPECT_EQ(button.geometry(), QRect(1, 2, 65, 25));
    EXPECT_EQ(AccessibleName(&button), "OK!");
    button.SetCaption("&Durchsuchen");
    EXPECT_EQ(button.Caption(), "&Durchsuchen");
    EXPECT_EQ(AccessibleName(&button), "Durchsuchen");
}

class EditTest : public ::testing::Test {
protected:
    // The window must be active before an edit in it can really hold the focus. A failed wait is
    // fatal, so the test body is then not run.
    void SetUp() override
    {
        window_.resize(300, 100);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        first_->setFocus();
    }
    // Declared before the edits, since members are initialised in this order and the edits need a
    // finished parent. The window owns them and deletes them. Their order of creation is also the
    // order Tab visits them in.
    QWidget window_;
    widgets::Edit* first_ = new widgets::Edit(&window_, 0, 0, 100, 21, "first");
    widgets::Edit* second_ = new widgets::Edit(&window_, 0, 30, 100, 21, "E:\\GAMES\\ZORVAN3");
};

TEST_F(EditTest, EnteredByKeyboardTheWholeTextIsSelectedEvenAfterAPartialSelection)
{
    // Selects "GA", two characters from index 3. Entering by Tab must widen this to the whole
    // text.
    second_->setSelection(3, 2);
    QTest::keyClick(first_, Qt::Key_Tab);
    ASSERT_TRUE(second_->hasFocus());
    EXPECT_EQ(second_->selectedText(), second_->text());
    // The first key replaces the selection, so anything left unselected would remain beside the
    // typed path.
    QTest::keyClicks(second_, "/games/zorvan3");
    EXPECT_EQ(second_->Text(), "/games/zorvan3");
}

// Coming back to the window (Alt+Tab, a closed message box) is no entering by
// keyboard: the text stays as its user left it, and the next key types on.
TEST_F(EditTest, AWindowActiveAgainFindsTheTextAsItWasLeft)
{
    // The text expected at the end holds no "first", so the edit must have had it selected since
    // SetUp gave it the focus. Typing replaces it and leaves no selection, so one found later
    // could only come from the window's return.
    QTest::keyClicks(first_, "/games");
    ASSERT_FALSE(first_->hasSelectedText());

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    ASSERT_TRUE(first_->hasFocus());

    EXPECT_FALSE(first_->hasSelectedText());
    // With the text selected again, these keys would overwrite "/games" and leave only "/zorvan3".
    QTest::keyClicks(first_, "/zorvan3");
    EXPECT_EQ(first_->Text(), "/games/zorvan3");
}

// A name whose bytes are no UTF-8 (a Linux folder picked in the directory picker) is
// shown with a stand-in and given back byte for byte, until the user changes it.
TEST_F(EditTest, GivesBackANameThatIsNoUtf8UntilItsTextIsChanged)
{
    // The byte E4 opens a three-byte sequence in UTF-8, but an 'n' follows, so it cannot be
    // decoded.
    const std::string folder = "/games/Zorv\xE4n3";
    second_->SetText(folder);
    EXPECT_EQ(second_->text(), QStringLiteral("/games/Zorv\uFFFDn3"));
    EXPECT_EQ(second_->Text(), folder);

    second_->end(false);
    QTest::keyClicks(second_, "/x");
    EXPECT_EQ(second_->Text(), "/games/Zorv\xEF\xBF\xBDn3/x");
}

TEST_F(EditTest, EnteredByMouseTheCursorGoesWhereClicked)
{
    QTest::mouseClick(second_, Qt::LeftButton, Qt::NoModifier, QPoint(second_->width() - 5, 10));
    ASSERT_TRUE(second_->hasFocus());
    EXPECT_FALSE(second_->hasSelectedText());
}

// An edit has no length limit of its own: a long path is taken and typed on whole.
TEST_F(EditTest, TakesTextLongerThanQtsDefaultLimitWhole)
{
    // Makes 40007 characters, above the 32767 a QLineEdit takes by default. Both ways in are
    // checked, setting the text and typing on.
    const std::string folder = "/games/" + std::string(40000, 'z');
    second_->SetText(folder);
    EXPECT_EQ(second_->Text(), folder);
    second_->end(false);
    QTest::keyClicks(second_, "/3");
    EXPECT_EQ(second_->Text(), folder + "/3");
}

TEST(GroupBoxTest, EditsAndListsAreNamedAfterTheirBoxAndFollowItsCaption)
{
    QWidget window;
    widgets::GroupBox box(&window, 8, 8, 300, 100, "STEP - ONE [Enter your Zorvan3 Directory]");
    auto* const edit = new widgets::Edit(&box, 8, 24, 100, 21, "E:\\GAMES");
    // A plain Qt list added after the box was built, so the box has to name children that arrive
    // later and know nothing of it.
    auto* const list = new QListWidget(&box);
    auto* const button = new widgets::Button(&box, 120, 24, 65, 25, "OK!");
    window.show();
    EXPECT_EQ(AccessibleName(&box), "STEP - ONE [Enter your Zorvan3 Directory]");
    EXPECT_EQ(AccessibleName(edit), "STEP - ONE [Enter your Zorvan3 Directory]");
    EXPECT_EQ(AccessibleName(list), "STEP - ONE [Enter your Zorvan3 Directory]");
    // The names must follow the new caption, so a copy made once when the child arrived would not
    // do. The button keeps the name its own caption gives it.
    box.SetCaption("Schritt 1 [Zorvan3 Verzeichnis angeben]");
    EXPECT_EQ(AccessibleName(edit), "Schritt 1 [Zorvan3 Verzeichnis angeben]");
    EXPECT_EQ(AccessibleName(list), "Schritt 1 [Zorvan3 Verzeichnis angeben]");
    EXPECT_EQ(AccessibleName(button), "OK!");
}

// A group box hides what lies beneath it, as the platform's do, while the controls
// above it, its own or its siblings, stay in sight.
TEST(GroupBoxTest, HidesTheControlsBeneathItAndShowsThoseAbove)
{
    QWidget window;
    window.resize(200, 120);
    // Siblings stack in the order they are created, so this label lies under the box and the one
    // created after it lies on top. Both have the same text, so only the stacking can make their
    // ink differ.
    auto* const beneath = new widgets::Label(&window, 16, 40, "WWWWWWWW");
    new widgets::GroupBox(&window, 0, 0, 200, 120, "Switch Files !");
    auto* const above = new widgets::Label(&window, 16, 80, "WWWWWWWW");
    window.show();
    const QImage picture = Rendered(&window);
    // Counts the dark pixels within a control's rectangle, which must be in the window's
    // coordinates. It relies on dark text over a light ground.
    const auto inkIn = [&picture](const QRect& control) {
        const qreal scale = picture.devicePixelRatio();
        const QRect area(control.topLeft() * scale, control.size() * scale);
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        return ink;
    };
    EXPECT_EQ(inkIn(beneath->geometry()), 0);
    EXPECT_GT(inkIn(above->geometry()), 0);
}

TEST(PanelTest, DockedToTheTopItFollowsItsParentsWidthAndKeepsItsHeight)
{
    QWidget parent;
    parent.resize(518, 438);
    widgets::Panel panel(&parent, 417);
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 518, 417));
    parent.show();
    // The parent is shown first because Qt holds back a hidden widget's resize event. One width
    // grows and one shrinks, and the height of 300 is less than the panel's 417, which must stay
    // even so.
    for (const int width : {800, 200}) {
        parent.resize(width, 300);
        EXPECT_EQ(panel.geometry(), QRect(0, 0, width, 417));
    }
}

TEST(ProgressBarTest, StepsFromItsMinimumStartsOverPastItsMaximumAndClampsPositions)
{
    QWidget window;
    widgets::ProgressBar bar(&window, 16, 56, 209, 16, 0, 20, 1);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_FALSE(bar.isTextVisible());
    EXPECT_EQ(bar.focusPolicy(), Qt::NoFocus);
    for (int i = 0; i < 20; ++i)
        bar.StepIt();
    EXPECT_EQ(bar.Position(), 20);
    // A step from 20 would reach 21, past the maximum, so the bar starts over at 0. SetPosition
    // does not start over: 25 stops at 20 and -3 at 0.
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 0);
    bar.SetPosition(25);
    EXPECT_EQ(bar.Position(), 20);
    bar.SetPosition(-3);
    EXPECT_EQ(bar.Position(), 0);
}

TEST(MenuItemTest, DropDownsHoldCommandsAndCommandsOnTheBarClickThemselves)
{
    QMenuBar bar;
    widgets::MenuItem* const language = widgets::MenuItem::AddDropDown(&bar, "Language");
    widgets::MenuItem* const english = language->AddCommand("English");
    widgets::MenuItem* const about = widgets::MenuItem::AddCommand(&bar, "About");
    std::vector<std::string> clicks;
    // The drop-down is connected too, so a click it wrongly reported would show up in the list
    // compared below.
    for (widgets::MenuItem* const item : {language, english, about})
        QObject::connect(item, &widgets::MenuItem::Click, [&clicks, item] { clicks.push_back(item->Caption()); });

    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions()[0], language->Action());
    ASSERT_NE(language->Action()->menu(), nullptr);
    EXPECT_EQ(language->Action()->menu()->actions(), QList<QAction*>{english->Action()});
    EXPECT_EQ(bar.actions()[1], about->Action());
    EXPECT_EQ(about->Action()->menu(), nullptr);

    // Triggering an action calls the connected handlers before it returns, so the list is complete
    // without running an event loop.
    english->Action()->trigger();
    about->Action()->trigger();
    EXPECT_EQ(clicks, (std::vector<std::string>{"English", "About"}));

    // A drop-down's caption stands in two places, the action on the bar and the title of its menu,
    // and both must change together.
    language->SetCaption("Sprache");
    about->SetCaption("Über");
    EXPECT_EQ(bar.actions()[0]->text().toStdString(), "Sprache");
    EXPECT_EQ(language->Action()->menu()->title().toStdString(), "Sprache");
    EXPECT_EQ(about->Caption(), "Über");
    EXPECT_EQ(bar.actions()[1]->text().toStdString(), "Über");
}

}  // namespace
