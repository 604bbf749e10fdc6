#pragma once
// The file work of BackUp, Restore and the switch of one track.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileServices.h"

namespace core {

// A row that did not end as asked, with the reason shown to the user.
struct RowProblem {
    std::string fileName;  // stem + ".mus"
    std::string reason;    // "file not found", "no backup copy", "disk full", ...
};

struct BackupOutcome {
    bool probeFound = false;          // false: nothing was copied at all
    std::vector<RowProblem> missing;  // rows without a backup copy afterwards (a
                                      // backup copy that is the track itself is none)
};

// Copies each of the 20 tracks of musicDir to its backup copy in table order, never
// replacing an existing backup copy, and calls afterEachRow once per row whatever
// happened. Does nothing when the probe track (row 1) is missing.
BackupOutcome BackUpTracks(const std::string& musicDir, const std::function<void()>& afterEachRow);

// Puts every existing backup copy of musicDir back over its track, atomically; a row
// without a backup copy, or whose backup copy is the track itself, keeps its track.
// Returns the rows not restored.
std::vector<RowProblem> RestoreTracks(const std::string& musicDir);

// Replaces the track file with a byte-for-byte copy of the chosen file, atomically;
// the error that stopped it, if any.
std::optional<platform::FileError> SwitchTrack(const std::string& chosenFile, const std::string& trackFile);

}  // namespace core
