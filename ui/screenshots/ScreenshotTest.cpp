// Every window as a person sees it on a real X server, in both languages, in the
// middle of a typical run: each must show its captions whole and no control on top
// of another. With ZMC_SCREENSHOT_DIR set, each is also saved there as a PNG, which
// is how the pictures of docs/SCREENS.md are made (scripts/screenshots.sh).

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/DemoGame.h"
#include "ui/MainWindow.h"
#include "ui/SwitchWindow.h"
#include "ui/tests/TrackListFixture.h"
#include "widgets/testing/FileDialog.h"
#include "widgets/testing/LayoutCheck.h"
#include "widgets/testing/Modal.h"

namespace {

using widgets::testing::WithModal;

enum class Language { English, German };

const char* Suffix(Language language)
{
    return language == Language::English ? "en" : "de";
}

class ScreenshotTest : public TrackListFixture, public ::testing::WithParamInterface<Language> {
protected:
    // The program starts beside the demo game's folder, so the picker shows that and
    // not the folder the pictures happen to be made in.
    ScreenshotTest()
    {
        std::filesystem::create_directory(ScratchFile("game"));
        QDir::setCurrent(QString::fromStdString(scratch.Path()));
    }

    void SetUp() override
    {
        TrackListFixture::SetUp();
        if (HasFatalFailure())
            return;
        if (GetParam() == Language::German)
            Choose(Main()->germanItem);
        // A run half done: the tracks backed up, one already switched, another chosen.
        // The track the switch window shows, and the file chosen for it, are whole
        // tunes, so that its lines show real lengths and a verdict.
        demo::WriteTaggedFile(MusicFile("hume.mus"), "Paper Kite", "Hollow Kettle", demo::WholeTune);
        ConfirmGameFolder(gameFolder);
        WithModal([] { Click(Main()->backupButton); });
        demo::WriteTaggedFile(MusicFile("lupsy.mus"), "Summer Rain", "Northern Lights");
        chosen = ScratchFile("your-song.mp3");
        demo::WriteTaggedFile(chosen, "Paper Boats", "The Late Trains", demo::WholeTune);
    }

    // Checks the window and, where asked, saves what the X server shows of it.
    void Inspect(QWidget* window, const std::string& name) const
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const std::string picture = name + "-" + Suffix(GetParam()) + ".png";
        EXPECT_EQ(widgets::testing::LayoutFaults(window), std::vector<std::string>{}) << "in " << picture;

        const QString folder = qEnvironmentVariable("ZMC_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        window->repaint();  // painted and sent to the server before it is read back
        const QPixmap shot = window->screen()->grabWindow(window->winId());
        ASSERT_FALSE(shot.isNull()) << picture;
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QString::fromStdString(picture)))) << picture;
    }

    std::string chosen;
};

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenshotTest, ::testing::Values(Language::English, Language::German),
                         [](const auto& info) {
                             return std::string(info.param == Language::English ? "English" : "German");
                         });

TEST_P(ScreenshotTest, MainWindow)
{
    ClickTrack("lupsy.mus");
    Inspect(Main(), "main-window");
}

TEST_P(ScreenshotTest, DirectoryPicker)
{
    WithModal([] { Click(Main()->browseButton); },
              [this](QWidget* window) {
                  Inspect(window, "directory-picker");
                  window->close();
              });
}

TEST_P(ScreenshotTest, SwitchWindow)
{
    ClickTrack("hume.mus");
    WithModal([] { Click(Main()->switchButton); },
              [this](QWidget* window) {
                  WithModal([] { Click(Switcher()->openButton); }, widgets::testing::ConfirmFileName(chosen));
                  WaitUntilTheChecksAreIn();
                  Inspect(window, "switch-window");
                  window->close();
              });
}

TEST_P(ScreenshotTest, HelpWindow)
{
    WithModal([] { Click(Main()->helpButton); },
              [this](QWidget* window) {
                  Inspect(window, "help-window");
                  window->close();
              });
}

}  // namespace
