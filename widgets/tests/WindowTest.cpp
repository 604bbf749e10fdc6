// Windows and the application object: placing, modal showing that only hides, the
// run loop and its three ends, and the main window that ends the run.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "widgets/Application.h"
#include "widgets/Controls.h"
#include "widgets/Events.h"
#include "widgets/Window.h"
#include "widgets/testing/Modal.h"

namespace {

// A main window with one menu entry and one button. The button is placed in Client(), so its
// coordinates count from below the menu bar.
class MainWindow : public widgets::ClassicMainWindow {
public:
    MainWindow() : widgets::ClassicMainWindow(104, 38, 526, 465, "Main")
    {
        Menu()->addAction("Exit");
        quit = new widgets::Button(Client(), 10, 10, 65, 25, "Exit");
    }
    widgets::Button* quit;
};

// A secondary window whose field shows whether contents survive closing, and whose button closes
// the window from within its own click handler.
class Picker : public widgets::ModalWindow {
public:
    Picker() : widgets::ModalWindow(54, 286, 225, 260, "Select Directory")
    {
        field = new widgets::Edit(this, 8, 8, 150, 21, "");
        use = new widgets::Button(this, 8, 40, 150, 25, "use selected Dir");
        widgets::OnEvent(use, &QPushButton::clicked, [this] {
            // Close must return here while the window is still being shown modally; the flag set
            // after it records that the rest of the handler ran.
            Close();
            afterClose = true;
        });
    }
    widgets::Edit* field;
    widgets::Button* use;
    bool afterClose = false;
};

class Help : public widgets::ModalWindow {
public:
    Help() : widgets::ModalWindow(192, 107, 413, 343, "Help ME!") {}
};

// The test's windows, for the handlers and modal actions that reach them.
MainWindow* MainGlobal = nullptr;
Picker* PickerGlobal = nullptr;
Help* HelpGlobal = nullptr;

// Builds an application with one main and two secondary windows for each test. The unique_ptr
// fields own them, and the globals only point at them, so a global is valid only while its window
// exists.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application comes first because the windows are meant to live within its lifetime;
        // the main window is made known to it once all three exist.
        application_ = std::make_unique<widgets::Application>();
        application_->SetTitle("Title");
        main_ = std::make_unique<MainWindow>();
        picker_ = std::make_unique<Picker>();
        help_ = std::make_unique<Help>();
        application_->SetMainWindow(*main_);
        MainGlobal = main_.get();
        PickerGlobal = picker_.get();
        HelpGlobal = help_.get();
    }

    void TearDown() override
    {
        // Windows go before the application, in the reverse order of their creation. A test may
        // already have reset one of these pointers; resetting an empty one does nothing.
        help_.reset();
        picker_.reset();
        main_.reset();
        application_.reset();
    }

    // Runs the loop with `during` queued inside it; a run that does not end is ended
    // by force and fails the test.
    void RunWith(const std::function<void()>& during)
    {
        bool forced = false;
        // Both timers are set before Run but can fire only once events are processed. MainGlobal
        // as their context cancels a timer still pending when that window is destroyed, so the 5
        // second one cannot reach into a later test.
        QTimer::singleShot(0, MainGlobal, during);
        QTimer::singleShot(5000, MainGlobal, [&] {
            forced = true;
            application_->Terminate();
        });
        application_->Run();
        EXPECT_FALSE(forced) << "the run did not end";
    }

    std::unique_ptr<widgets::Application> application_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<Picker> picker_;
    std::unique_ptr<Help> help_;
};

TEST_F(FormsTest, TheMainWindowIsTheOneGivenAndTheOthersStartHidden)
{
    EXPECT_EQ(application_->MainWindow(), MainGlobal);
    EXPECT_EQ(widgets::Application::Current(), application_.get());
    EXPECT_FALSE(MainGlobal->isVisible());
    EXPECT_FALSE(PickerGlobal->isVisible());
    EXPECT_FALSE(HelpGlobal->isVisible());
}

TEST_F(FormsTest, TheApplicationForgetsAMainWindowThatHasGoneAndIsForgottenWhenItGoes)
{
    main_.reset();
    EXPECT_EQ(application_->MainWindow(), nullptr);
    // Run is called directly, since RunWith needs a living main window for its timers. It must
    // return at once and leave Terminated false.
    application_->Run();
    EXPECT_FALSE(application_->Terminated()) << "a run without a main window has nothing to show";
    // The two secondary windows still exist here and outlive the application until TearDown.
    application_.reset();
    EXPECT_EQ(widgets::Application::Current(), nullptr);
}

TEST_F(FormsTest, MainWindowClientAreaIsTheOuterSizeLessFrameAndMenuBar)
{
    MainGlobal->show();
    // The menu bar's height and the client area's place are settled only once the window has been
    // laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainGlobal));
    EXPECT_EQ(MainGlobal->pos(), QPoint(104, 38));
    EXPECT_EQ(MainGlobal->Client()->width(), 526 - widgets::FrameWidth);
    // The designed height of 465 counts the whole window, so the frame and the menu bar both come
    // off it; the width loses only the frame.
    EXPECT_EQ(MainGlobal->Client()->height(), 465 - widgets::FrameHeight - MainGlobal->Menu()->height());
    EXPECT_EQ(MainGlobal->Client()->mapTo(MainGlobal, QPoint(0, 0)), QPoint(0, MainGlobal->Menu()->height()));
}

TEST_F(FormsTest, SecondaryWindowShowsModallyAtItsPlaceAndOnlyHidesWhenClosed)
{
    // Closing through the window handle takes the path of the window's close box; clicking the
    // button takes the path of the program's own Close call.
    const std::vector<std::pair<std::string, std::function<void(QWidget*)>>> ways = {
        {"close box", [](QWidget* window) { window->windowHandle()->close(); }},
        {"own button", [](QWidget*) { QTest::mouseClick(PickerGlobal->use, Qt::LeftButton); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        QPoint shownAt;
        QSize shownSize;
        const auto seen = widgets::testing::WithModal([] { PickerGlobal->ShowModal(); },
                                                      [&](QWidget* window) {
                                                          shownAt = window->pos();
                                                          shownSize = window->size();
                                                          // The text differs in each round, so the second
                                                          // round cannot pass on what the first one left in
                                                          // the field.
                                                          PickerGlobal->field->SetText("kept " + name);
                                                          close(window);
                                                      });
        EXPECT_EQ(seen.title, "Select Directory");
        EXPECT_EQ(shownAt, QPoint(54, 286));
        EXPECT_EQ(shownSize, QSize(225 - widgets::FrameWidth, 260 - widgets::FrameHeight));
        ASSERT_NE(PickerGlobal, nullptr);
        // The same Picker object serves both rounds: closing may hide it but must neither destroy
        // it, clear its field nor end the application.
        EXPECT_FALSE(PickerGlobal->isVisible());
        EXPECT_EQ(PickerGlobal->field->Text(), "kept " + name);
        EXPECT_FALSE(application_->Terminated());
    }
    // Only the "own button" round can set this flag, as the close box does not run the button's
    // handler.
    EXPECT_TRUE(PickerGlobal->afterClose) << "Close ends the showing only after its handler has run";
}

TEST_F(FormsTest, RunEndsWhenAHandlerCallsTerminateAfterTheHandlerHasFinished)
{
    bool handlerFinished = false;
    // Terminate has to return to its caller. The flag set after it shows that the handler was
    // completed before Run came back.
    widgets::OnEvent(MainGlobal->quit, &QPushButton::clicked, [&] {
        widgets::Application::Current()->Terminate();
        handlerFinished = true;
    });
    RunWith([] { QTest::mouseClick(MainGlobal->quit, Qt::LeftButton); });
    EXPECT_TRUE(handlerFinished);
    EXPECT_TRUE(application_->Terminated());
}

TEST_F(FormsTest, ClosingTheMainWindowEndsTheRunButClosingASecondaryWindowDoesNot)
{
    bool stillRunning = false;
    RunWith([&] {
        widgets::testing::WithModal([] { HelpGlobal->ShowModal(); },
                                    [](QWidget* window) { window->windowHandle()->close(); });
        // Read after the secondary window has closed and before the main window does, so it tells
        // the effects of the two closings apart.
        stillRunning = !application_->Terminated();
        MainGlobal->windowHandle()->close();
    });
    EXPECT_TRUE(stillRunning);
    EXPECT_TRUE(application_->Terminated());
    EXPECT_FALSE(MainGlobal->isVisible());
}

// No button is any window's default: Enter presses the button that has the focus
// and nothing else, in a secondary window as in the main window.
TEST_F(FormsTest, EnterPressesTheFocusedButtonAndNoOtherEvenInASecondaryWindow)
{
    int presses = 0;
    // This counter is connected beside Picker's own handler, so a press both counts and closes the
    // window.
    QObject::connect(PickerGlobal->use, &QPushButton::clicked, [&] { ++presses; });
    widgets::testing::WithModal([] { PickerGlobal->ShowModal(); },
                                [&](QWidget* window) {
                                    PickerGlobal->field->setFocus();
                                    QTest::keyClick(PickerGlobal->field, Qt::Key_Return);
                                    EXPECT_EQ(presses, 0) << "Enter in the field pressed the button";
                                    // Having had the focus once does not make the button the default either.
                                    QTest::keyClick(PickerGlobal->field, Qt::Key_Tab);
                                    // A failing ASSERT leaves only this act, not the whole test,
                                    // because it returns from the lambda.
                                    ASSERT_TRUE(PickerGlobal->use->hasFocus());
                                    QTest::keyClick(PickerGlobal->use, Qt::Key_Backtab);
                                    ASSERT_TRUE(PickerGlobal->field->hasFocus());
                                    // Return and the keypad's Enter are different keys in Qt, so
                                    // both are tried in the field.
                                    QTest::keyClick(PickerGlobal->field, Qt::Key_Enter, Qt::KeypadModifier);
                                    EXPECT_EQ(presses, 0) << "Enter in the field pressed the button";
                                    EXPECT_TRUE(window->isVisible());

                                    PickerGlobal->use->setFocus();
                                    // No further close is needed: this press runs Picker's
                                    // handler, which ends the modal showing.
                                    QTest::keyClick(PickerGlobal->use, Qt::Key_Return);
                                    EXPECT_EQ(presses, 1);
                                });
    EXPECT_FALSE(PickerGlobal->isVisible()) << "the button's own handler closes the window";

    MainGlobal->show();
    MainGlobal->activateWindow();
    // Key focus needs an active window. No run loop is going here, so the window is shown and
    // activated by hand.
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainGlobal));
    int quits = 0;
    QObject::connect(MainGlobal->quit, &QPushButton::clicked, [&] { ++quits; });
    MainGlobal->quit->setFocus();
    QTest::keyClick(MainGlobal->quit, Qt::Key_Return);
    EXPECT_EQ(quits, 1);
}

TEST_F(FormsTest, EveryWindowShowsTheApplicationsIconFromTheStartOfTheRun)
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 210, 63));
    // The windows already exist from SetUp, so the icon must also reach windows created before it
    // was set.
    application_->SetIcon(QIcon(QPixmap::fromImage(picture)));
    // Reads the icon from the native window's handle, which exists only once the window has been
    // created on screen, hence the calls from inside the run. Converting to ARGB32 gives the image
    // the format of picture for the comparison.
    const auto shownIcon = [](QWidget* window) {
        return window->windowHandle()->icon().pixmap(QSize(4, 4), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QImage main;
    QImage picker;
    RunWith([&] {
        main = shownIcon(MainGlobal);
        widgets::testing::WithModal([] { PickerGlobal->ShowModal(); },
                                    [&](QWidget* window) {
                                        picker = shownIcon(window);
                                        window->windowHandle()->close();
                                    });
        // Nothing closes the main window in this test, so the run has to be ended explicitly.
        application_->Terminate();
    });
    EXPECT_EQ(main, picture);
    EXPECT_EQ(picker, picture);
}

TEST_F(FormsTest, CaptionsSetAtRunTimeNameTheWindow)
{
    // The ä takes two bytes in UTF-8 but one unit in a Qt string, so a wrong conversion in either
    // direction would change the caption.
    PickerGlobal->SetCaption("Verzeichnis wählen");
    EXPECT_EQ(PickerGlobal->Caption(), "Verzeichnis wählen");
    EXPECT_EQ(PickerGlobal->windowTitle().toStdString(), "Verzeichnis wählen");
    MainGlobal->SetCaption("Zorvan 3");
    EXPECT_EQ(MainGlobal->windowTitle().toStdString(), "Zorvan 3");
}

}  // namespace
