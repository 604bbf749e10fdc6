#pragma once
// A demo game whose tracks the main window lists, and the ways a user picks them
// and answers the windows that picking opens.

#include <string>

#include "testsupport/ScratchFolder.h"
#include "ui/tests/Fixture.h"
#include "widgets/testing/Modal.h"

class TrackListFixture : public ProgramFixture {
protected:
    // Makes the demo game; its folder is not confirmed yet, so files can be added first.
    void SetUp() override;

    // Types the folder into the folder field and presses OK!, which lists its tracks.
    static void ConfirmGameFolder(const std::string& folder);
    // A click, and a double-click, on the listed entry of that name, as the user makes them.
    static void ClickTrack(const std::string& name);
    static void DoubleClickTrack(const std::string& name);

    std::string MusicFile(const std::string& name) const;
    std::string ScratchFile(const std::string& name) const;

    testsupport::ScratchFolder scratch;
    std::string gameFolder;
    std::string musicDir;
};

// Writes a tagged file whose title and artist fields hold exactly these bytes,
// NUL padded to 30, with no conversion at all.
void WriteRawTag(const std::string& path, const std::string& titleBytes, const std::string& artistBytes);
