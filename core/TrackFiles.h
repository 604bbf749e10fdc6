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
    std::string fileName;  // the track's name in the folder, else as the catalogue spells it
    std::string reason;    // "file not found", "no backup copy", "disk full", ...
};

struct BackupOutcome {
    bool probeFound = false;          // false: nothing was copied at all
    std::vector<RowProblem> missing;  // rows without a backup copy afterwards (BackupCopies
                                      // says what is one); without the probe, its row if
                                      // names in another case hid it
};

// Finds the tracks and backup copies of musicDir with one read of it (CatalogueNames),
// copies each of the 20 tracks to its backup copy in table order, never replacing an
// existing backup copy, and calls afterEachRow once per row whatever happened. Does
// nothing when the probe track (row 1) is missing. A row whose track or backup copy
// is hidden by names that differ only in case gets no copy.
BackupOutcome BackUpTracks(const std::string& musicDir, const std::function<void()>& afterEachRow);

// Puts every backup copy of musicDir back over its track, under the track's own name,
// atomically; a row without a backup copy (what holds its name may be no copy of its
// own: BackupCopies), or whose track or backup copy is hidden by names that differ
// only in case, keeps its track. Returns the rows not restored.
std::vector<RowProblem> RestoreTracks(const std::string& musicDir);

// The backup copy of the catalogue track at trackPath in musicDir, where it has one
// (BackupCopies says what is one).
std::optional<std::string> ExistingBackupOf(const std::string& musicDir, const std::string& trackPath);

// A switch that did not happen: the file at fault, the chosen one or the track, and why.
struct SwitchFailure {
    std::string file;
    std::string reason;
};

// Replaces the track file with a byte-for-byte copy of the chosen file, atomically;
// what stopped it, if anything.
std::optional<SwitchFailure> SwitchTrack(const std::string& chosenFile, const std::string& trackFile);

// Writes the content of the chosen file as changed on its way, front to back, through
// the writer it is handed (going back over its head through the rewriter where the
// format asks for it); returns why it could not, if it could not.
using ChangedContent =
    std::function<std::optional<std::string>(const platform::ByteWriter& write, const platform::ByteRewriter& rewrite)>;

// Replaces the track file with the content `make` writes, atomically; what stopped
// it, if anything: the chosen file where `make` gave up, with its reason, and the
// track where writing failed. Either way the track stays as it was.
std::optional<SwitchFailure> SwitchTrackFrom(const ChangedContent& make, const std::string& chosenFile,
                                             const std::string& trackFile);

}  // namespace core
