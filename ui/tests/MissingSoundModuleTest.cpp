// A sound module that cannot be loaded, as on a damaged install: each play, check
// and tag read says so in the window, and the file work goes on.

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "audio/LoadedSound.h"
#include "audio/testing/SoundFiles.h"
#include "testsupport/FileBytes.h"
#include "ui/MainWindow.h"
#include "ui/SwitchWindow.h"
#include "ui/tests/TrackListFixture.h"
#include "widgets/testing/FileDialog.h"
#include "widgets/testing/Modal.h"

namespace {

using namespace std::chrono_literals;
using widgets::testing::ConfirmFileName;
using widgets::testing::WithModal;
using widgets::testing::WithoutModal;

class MissingSoundModuleTest : public TrackListFixture {
protected:
    void SetUp() override
    {
        TrackListFixture::SetUp();
        RestartWith({}, missing_);
        // Only an ID3v2 tag names this one's song: reading it needs the module.
        testsupport::WriteBytes(MusicFile("tovi.mus"),
                                audio::testing::Id3v2Tag(3, "Tovi", "Band") + audio::testing::TuneMp3(2));
        ConfirmGameFolder(gameFolder);
    }

    const audio::LoadedSound missing_{ScratchFile("no-such-module.so")};
};

TEST_F(MissingSoundModuleTest, PlayCheckAndTagsSaySoAndTheFileWorkGoesOn)
{
    ClickTrack("tovi.mus");
    EXPECT_EQ(Main()->tagTitle.value->Caption(), "Unknown");

    WithoutModal([] { Click(Main()->playTrackButton); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (Main()->playLine->Text().find("sound module") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        QTest::qWait(20);
    EXPECT_NE(Main()->playLine->Text().find("sound module cannot be loaded"), std::string::npos)
        << Main()->playLine->Text();
    EXPECT_EQ(Main()->playTrackButton->Caption(), "Play track");

    const std::string chosen = ScratchFile("chosen.mp3");
    testsupport::WriteBytes(chosen, audio::testing::TuneMp3(2));
    ClickTrack("yarl.mus");
    const std::string yarlBytes = testsupport::ReadBytes(MusicFile("yarl.mus"));
    WithModal([] { Click(Main()->switchButton); },
              [&](QWidget*) {
                  WithModal([] { Click(Switcher()->openButton); }, ConfirmFileName(chosen));
                  ASSERT_TRUE(WaitUntilTheChecksAreIn());
                  // The file is not blamed: the sound code is missing.
                  EXPECT_EQ(Switcher()->verdictLine->Text(), "Not checked: the sound module is missing or damaged");
                  // Unchecked, the file is asked about before it is copied.
                  const auto asked = WithModal([] { Click(Switcher()->insertButton); }, widgets::testing::PressEscape);
                  EXPECT_EQ(asked.text.rfind("THIS FILE COULD NOT BE CHECKED !!", 0), 0u) << asked.text;
                  EXPECT_NE(asked.text.find(chosen), std::string::npos) << asked.text;
                  EXPECT_TRUE(Switcher()->isVisible());
                  widgets::testing::PressEscape(Switcher());
              });

    EXPECT_TRUE(testsupport::HoldsBytes(MusicFile("yarl.mus"), yarlBytes)) << "Cancel copied the file";

    const auto seen = WithModal([] { Click(Main()->backupButton); });
    EXPECT_EQ(seen.text, "BACKUP COMPLETE");
}

}  // namespace
