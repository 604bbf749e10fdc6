// The modal test driver itself: windows handed to their acts at any depth, and every
// way a test can get modal windows wrong failing that test instead of hanging it.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QThread>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "widgets/testing/Modal.h"

namespace {

using widgets::testing::ModalAct;
using widgets::testing::PressEscape;
using widgets::testing::SeenModal;
using widgets::testing::WithEveryModal;
using widgets::testing::WithModal;
using widgets::testing::WithModals;
using widgets::testing::WithoutModal;

// Short enough to wait for in a test that lets it run out.
constexpr int ShortTimeoutMs = 300;

void ShowBox(const char* title, const char* text)
{
    QMessageBox::information(nullptr, title, text);
}

class ModalTest : public ::testing::Test {
protected:
    ModalTest() { outer.setWindowTitle("Outer"); }

    void TearDown() override
    {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal window was left open";
        EXPECT_FALSE(outer.isVisible());
    }

    // Shows the dialog modally; returns once it has closed.
    void ShowOuter() { outer.exec(); }

    QDialog outer;
};

TEST_F(ModalTest, WithModalNestedInAnActHandlesTheWindowOpenedThere)
{
    SeenModal inner;
    bool outerOpenMeanwhile = false;
    const SeenModal seen = WithModal([&] { ShowOuter(); },
                                     [&](QWidget* window) {
                                         inner = WithModal([] { ShowBox("Inner", "opened inside the act"); });
                                         outerOpenMeanwhile = window->isVisible();
                                         PressEscape(window);
                                     });

    EXPECT_EQ(seen.title, "Outer");
    EXPECT_TRUE(inner.appeared);
    EXPECT_EQ(inner.title, "Inner");
    EXPECT_EQ(inner.text, "opened inside the act");
    EXPECT_EQ(inner.icon, QMessageBox::Information);
    EXPECT_TRUE(outerOpenMeanwhile);
}

// A slow machine lets the driver's poll fall due before a new window's activation
// arrives; the act still gets the window as the user sees it, active, so keys and
// focus go where the act sends them.
TEST_F(ModalTest, ActGetsTheWindowOnceItIsActive)
{
    bool active = false;
    WithModal(
        [&] {
            QThread::msleep(50);
            ShowOuter();
        },
        [&](QWidget* window) {
            active = window->isActiveWindow();
            PressEscape(window);
        });

    EXPECT_TRUE(active);
}

TEST_F(ModalTest, WindowsOneAfterAnotherGoToTheirActsInTurn)
{
    std::vector<std::string> handed;
    const auto note = [&](QWidget* window) {
        handed.push_back(window->windowTitle().toStdString());
        PressEscape(window);
    };

    const std::vector<SeenModal> seen = WithModals(
        [&] {
            ShowOuter();
            ShowBox("Report", "after the dialog");
        },
        {note, note});

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Outer");
    EXPECT_EQ(seen[1].text, "after the dialog");
    EXPECT_EQ(handed, (std::vector<std::string>{"Outer", "Report"}));
}

// Bad input may bring any number of reports; each goes to the one act, none is
// unexpected, and none missing.
TEST_F(ModalTest, EveryWindowGoesToTheOneActHoweverManyThereAre)
{
    for (const int count : {0, 3}) {
        SCOPED_TRACE(count);
        int handed = 0;
        const std::vector<SeenModal> seen = WithEveryModal(
            [&] {
                for (int box = 0; box < count; ++box)
                    ShowBox("Report", std::to_string(box).c_str());
            },
            [&](QWidget* window) {
                ++handed;
                PressEscape(window);
            });
        EXPECT_EQ(handed, count);
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(count));
        for (int box = 0; box < count; ++box)
            EXPECT_EQ(seen[box].text, std::to_string(box));
    }
}

// A window nobody closes, however deep, is closed by force once it has been open too
// long, with every window above it, and the test fails naming them.
TEST_F(ModalTest, WindowLeftOpenAtAnyDepthFailsTheTestInsteadOfHangingIt)
{
    struct Case {
        std::string name;
        ModalAct act;
        std::string named;  // what the failure must name
    };
    const std::vector<Case> cases = {
        {"left open by the act", [](QWidget*) {}, "\"Outer\""},
        {"opened inside the act and forgotten", [](QWidget*) { ShowBox("Forgotten", "inside the act"); },
         "\"Forgotten\" (inside the act), \"Outer\""},
        {"opened inside a nested act and forgotten",
         [](QWidget*) {
             WithModal([] { ShowBox("Inner", "handled"); }, [](QWidget*) { ShowBox("Forgotten", "two levels down"); });
         },
         "\"Forgotten\" (two levels down), \"Inner\" (handled), \"Outer\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool returned = false;
        EXPECT_NONFATAL_FAILURE(WithModal(
                                    [&] {
                                        ShowOuter();
                                        returned = true;
                                    },
                                    c.act, ShortTimeoutMs),
                                c.named);
        EXPECT_TRUE(returned);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(ModalTest, WindowsOtherThanTheExpectedOnesFailTheTest)
{
    struct Case {
        std::string name;
        std::function<void()> drive;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"none where one is expected", [] { WithModal([] {}); }, "no modal window appeared"},
        {"fewer than expected",
         [this] {
             WithModals([this] { ShowOuter(); }, {PressEscape, PressEscape});
         },
         "only 1 of 2 modal windows appeared"},
        {"one more than expected",
         [this] {
             WithModal([this] {
                 ShowOuter();
                 ShowBox("Surprise", "after the dialog");
             });
         },
         "unexpected modal window \"Surprise\" (after the dialog)"},
        {"one where none is expected", [] { WithoutModal([] { ShowBox("Surprise", "out of the blue"); }); },
         "unexpected modal window \"Surprise\" (out of the blue)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NONFATAL_FAILURE(c.drive(), c.failure);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
