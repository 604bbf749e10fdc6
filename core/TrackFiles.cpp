#include "core/TrackFiles.h"

#include <array>

#include "core/TrackCatalogue.h"

namespace core {

namespace {

constexpr const char* TrackItselfReason = "backup copy is the track itself";

std::string TrackFileName(const TrackEntry& entry)
{
    return std::string(entry.Stem) + ".mus";
}

// A backup copy that leads by its links to its own track would change along with
// the track: it is no backup. A hard link is one, for a track is replaced by a new
// file renamed over it and the link keeps the old file.
bool IsTrackItself(const TrackEntry& entry)
{
    return platform::SameFileEntry(BackupFilePath(entry), TrackFilePath(entry));
}

}  // namespace

BackupOutcome BackUpTracks(const std::function<void()>& afterEachRow)
{
    BackupOutcome outcome;
    outcome.probeFound = platform::FileExists(TrackFilePath(ProbeTrack()));
    if (!outcome.probeFound)
        return outcome;

    std::array<platform::FileResult, TrackCount> copies;
    for (std::size_t row = 0; row < TrackCount; ++row) {
        copies[row] = platform::CopyFileNoReplace(TrackFilePath(TrackTable[row]), BackupFilePath(TrackTable[row]));
        afterEachRow();
    }

    // What counts is the folder as it is now: a backup copy made by an earlier run is
    // as good as a new one, and a copy that vanished since is missing all the same.
    for (std::size_t row = 0; row < TrackCount; ++row) {
        const TrackEntry& entry = TrackTable[row];
        const bool trackItself = IsTrackItself(entry);
        if (platform::FileExists(BackupFilePath(entry)) && !trackItself)
            continue;
        const platform::FileResult& copy = copies[row];
        // A copy that worked and is gone since was not found like any other.
        const std::string reason = trackItself ? TrackItselfReason
                                   : copy      ? platform::FileResult::NotFound().reason
                                               : copy.reason;
        outcome.missing.push_back({TrackFileName(entry), reason});
    }
    return outcome;
}

std::vector<RowProblem> RestoreTracks()
{
    std::vector<RowProblem> notRestored;
    for (const TrackEntry& entry : TrackTable) {
        const std::string backup = BackupFilePath(entry);
        if (!platform::FileExists(backup)) {
            notRestored.push_back({TrackFileName(entry), "no backup copy"});
            continue;
        }
        if (IsTrackItself(entry)) {
            notRestored.push_back({TrackFileName(entry), TrackItselfReason});
            continue;
        }
        const platform::FileResult copy = platform::CopyFileReplace(backup, TrackFilePath(entry));
        if (!copy)
            notRestored.push_back({TrackFileName(entry), copy.reason});
    }
    return notRestored;
}

platform::FileResult SwitchTrack(const std::string& chosenFile, const std::string& trackFile)
{
    return platform::CopyFileReplace(chosenFile, trackFile);
}

}  // namespace core
