/*
 * Runs one program per test and gives test code access to its windows. The fixture owns the main
 * window, and a file-level pointer to it serves the free functions, which may therefore be called
 * only between SetUp and TearDown. RestartWith replaces the window and keeps the application
 * object; Click and Choose send mouse events to the controls.
 */
#include "ui/tests/Fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include "ui/FolderPicker.h"
#include "ui/HelpWindow.h"
#include "ui/StartUp.h"
#include "ui/SwitchWindow.h"

namespace {

ui::MainWindow* running = nullptr;

}  // namespace

ui::MainWindow* Main()
{
    return running;
}

ui::FolderPicker* Picker()
{
    return &running->Picker();
}

ui::SwitchWindow* Switcher()
{
    return &running->Switcher();
}

bool WaitUntilTheChecksAreIn()
{
    // A line is pending while empty or ending in three dots, as "checking..." does. The length
    // test keeps size() - 3 from wrapping below zero.
    const auto pending = [](const std::string& line) {
        return line.empty() || (line.size() >= 3 && line.compare(line.size() - 3, 3, "...") == 0);
    };
    const auto checking = [&pending] {
        return pending(Switcher()->verdictLine->Text()) || pending(Switcher()->originalLine->Text());
    };
    QElapsedTimer waited;
    waited.start();
    // qWait keeps the event loop running, so results can arrive; the limit is 120 seconds.
    while (checking() && waited.elapsed() < 120000)
        QTest::qWait(20);
    return !checking();
}

ui::HelpWindow* Help()
{
    return &running->Help();
}

ProgramFixture::ProgramFixture() : startFolder_(QDir::currentPath().toStdString()) {}

void ProgramFixture::SetUp()
{
    application = std::make_unique<widgets::Application>();
    RestartWith([this] {
        // The pointer is set when the program calls the maker, so it stays null until then; the
        // player owns the output.
        auto output = std::make_unique<audio::testing::RecordingOutput>(true);
        sound = output.get();
        return output;
    });
}

void ProgramFixture::RestartWith(audio::Player::OutputMaker sound, const audio::Sound& code)
{
    // Cleared before the window is destroyed, so the pointer never dangles; the old program is
    // gone before the new one starts.
    running = nullptr;
    mainWindow.reset();
    // The recording went with the player that owned it.
    this->sound = nullptr;
    mainWindow = ui::StartUp(*application, code, std::move(sound));
    running = mainWindow.get();
    Main()->show();
    Main()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
}

void ProgramFixture::TearDown()
{
    running = nullptr;
    mainWindow.reset();
    application.reset();
    QDir::setCurrent(QString::fromStdString(startFolder_));
}

void ProgramFixture::Click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

void ProgramFixture::Choose(const widgets::MenuItem* item)
{
    QAction* const action = item->Action();
    // An action knows the widgets it was added to; the first menu bar or drop-down among them
    // decides how it is clicked.
    for (QObject* const owner : action->associatedObjects()) {
        if (auto* const bar = qobject_cast<QMenuBar*>(owner)) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(action).center());
            return;
        }
        if (auto* const dropDown = qobject_cast<QMenu*>(owner)) {
            QMenuBar* const bar = Main()->Menu();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                              bar->actionGeometry(dropDown->menuAction()).center());
            // The drop-down must be on screen before it can be clicked.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dropDown));
            QTest::mouseClick(dropDown, Qt::LeftButton, Qt::NoModifier, dropDown->actionGeometry(action).center());
            return;
        }
    }
    FAIL() << "menu item \"" << item->Caption() << "\" is on no menu";
}
