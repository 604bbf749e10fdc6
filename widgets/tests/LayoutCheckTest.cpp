// The layout check on small windows that show each fault it must find, and the
// designed placements it must let pass.

#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "widgets/Controls.h"
#include "widgets/testing/LayoutCheck.h"

namespace {

using widgets::testing::LayoutFaults;

// One row of the table below. An empty fault list means the placement must pass without a single
// report.
struct LayoutCase {
    const char* name;
    std::function<void(QWidget*)> build;  // places controls on a 300 x 200 window
    std::vector<std::string> faults;      // how each line begins; pixel counts follow the font
};

// Each fault line begins with its expected text, in order.
::testing::AssertionResult BeginWith(const std::vector<std::string>& faults, const std::vector<std::string>& starts)
{
    // Comparing the counts first keeps the loop from reading past the end of starts, and makes an
    // extra or missing fault a failure.
    bool same = faults.size() == starts.size();
    for (std::size_t i = 0; same && i < faults.size(); ++i)
        same = faults[i].compare(0, starts[i].size(), starts[i]) == 0;
    if (same)
        return ::testing::AssertionSuccess();
    auto result = ::testing::AssertionFailure() << "faults found:";
    for (const std::string& fault : faults)
        result << "\n  " << fault;
    return result;
}

class LayoutCheckTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCheckTest, FindsWhatAPersonWouldSeeWrong)
{
    QWidget window;
    window.resize(300, 200);
    GetParam().build(&window);
    EXPECT_TRUE(BeginWith(LayoutFaults(&window), GetParam().faults));
}

const LayoutCase Cases[] = {
    {"ControlsSideBySide",
     [](QWidget* w) {
         // The first button ends at x = 88 and the second starts at 96, so 8 px stay free between
         // them.
         new widgets::Button(w, 8, 8, 80, 25, "OK!");
         new widgets::Button(w, 96, 8, 80, 25, "Browse");
         new widgets::Label(w, 8, 40, "original Artist  : ");
         new widgets::Label(w, 120, 40, "Label4");
     },
     {}},
    {"ButtonCaptionCutOff",
     [](QWidget* w) { new widgets::Button(w, 8, 8, 40, 25, "use selected directory"); },
     {"button \"use selected directory\" needs "}},
    {"GroupBoxCaptionCutOff",
     [](QWidget* w) { new widgets::GroupBox(w, 8, 8, 60, 50, "STEP - ONE [Enter your Zorvan3 Directory]"); },
     {"group box \"STEP - ONE [Enter your Zorvan3 Directory]\" cuts its caption off after 60 px"}},
    {"ButtonsOverlap",
     [](QWidget* w) {
         // The buttons cover x 8 to 88 and 60 to 140, and y 8 to 33 and 20 to 45, so they share an
         // area of 28 x 13 px.
         new widgets::Button(w, 8, 8, 80, 25, "OK!");
         new widgets::Button(w, 60, 20, 80, 25, "Browse");
     },
     {"button \"OK!\" overlaps button \"Browse\""}},
    {"LabelRunsIntoItsValue",
     [](QWidget* w) {
         new widgets::Label(w, 8, 8, "original Artist  : ");
         new widgets::Label(w, 40, 8, "Label4");
     },
     {"label \"original Artist  : \" overlaps label \"Label4\""}},
    {"LabelRunsPastItsBox",
     [](QWidget* w) {
         auto* const box = new widgets::GroupBox(w, 8, 8, 100, 60, "Box");
         // The label's place is relative to the box, which leaves it 100 - 8 = 92 px up to the
         // right edge.
         new widgets::Label(box, 8, 24, "YOU DO HAVE YOUR FILES BACKUP'D, RIGHT ?");
     },
     {"label \"YOU DO HAVE YOUR FILES BACKUP'D, RIGHT ?\" runs past the edge of group box \"Box\""}},
    {"ButtonPlacedInASiblingBoxBelowItsCaption",
     [](QWidget* w) {
         // The two are siblings, so their rectangles do overlap, but the button's top is 16 px
         // below the box's top and leaves the caption free.
         new widgets::GroupBox(w, 8, 8, 200, 60, "Restore original files");
         new widgets::Button(w, 40, 24, 120, 25, "Restore");
     },
     {}},
    {"ButtonOverASiblingBoxCaption",
     [](QWidget* w) {
         new widgets::GroupBox(w, 8, 8, 200, 60, "Restore original files");
         // The button covers y 4 to 29 and so lies across the box's top edge at y = 8, where the
         // caption is.
         new widgets::Button(w, 40, 4, 120, 25, "Restore");
     },
     {"group box \"Restore original files\" overlaps button \"Restore\""}},
    {"HiddenControlsAreNotSeen",
     [](QWidget* w) {
         // Both buttons have the same rectangle. The test itself never shows the window, so the
         // explicit hide is what tells Browse from a control that counts.
         new widgets::Button(w, 8, 8, 80, 25, "OK!");
         (new widgets::Button(w, 8, 8, 80, 25, "Browse"))->hide();
     },
     {}},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Windows, LayoutCheckTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutCheckMenuTest, AMenuTitlePushedOffTheBarIsFound)
{
    QMainWindow window;
    window.menuBar()->addMenu("Language");
    window.menuBar()->addMenu("A menu title far too long for this narrow window");
    window.resize(120, 100);
    window.show();  // the bar lays its titles out when shown

    const std::vector<std::string> faults = LayoutFaults(&window);
    // This report holds no pixel count, so the whole line is compared. Equality also proves that
    // "Language", which fits, is not reported.
    EXPECT_EQ(faults, std::vector<std::string>{
                          "menu \"A menu title far too long for this narrow window\" does not fit on the menu bar"});
}

}  // namespace
