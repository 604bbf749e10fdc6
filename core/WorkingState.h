#pragma once
// What the tool remembers for one run. Empty at start, never saved.

#include <string>

#include "core/ID3Tag.h"

namespace core {

extern std::string GameDir;    // the folder field's text at the last press of OK
extern std::string MusicDir;   // music folder of the last accepted game folder, normalised
extern std::string TrackPath;  // track selected last in the main window
extern std::string Mp3Path;    // file chosen last in the switch window
extern Id3v1Tag TrackTag;      // tag of TrackPath at its last successful read
extern Id3v1Tag Mp3Tag;        // tag of Mp3Path at its last successful read

// Back to the start-of-run state; used by the program's shutdown and by tests.
void ClearWorkingState();

}  // namespace core
