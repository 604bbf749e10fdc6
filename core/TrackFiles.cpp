#include "core/TrackFiles.h"

#include <array>

#include "core/TrackCatalogue.h"

namespace core {

namespace {

constexpr const char* TrackItselfReason = "backup copy is the track itself";

std::string TrackFileName(const TTrackEntry& entry)
{
    return std::string(entry.Stem) + ".mus";
}

// A backup copy that leads by its links to its own track would change along with
// the track: it is no backup. A hard link is one, for a track is replaced by a new
// file renamed over it and the link keeps the old file.
bool IsTrackItself(const TTrackEntry& entry)
{
    return rtl::SameFileEntry(BackupFilePath(entry), TrackFilePath(entry));
}

}  // namespace

BackupOutcome BackUpTracks(const std::function<void()>& afterEachRow)
{
    BackupOutcome outcome;
    outcome.probeFound = rtl::FileExists(TrackFilePath(ProbeTrack()));
    if (!outcome.probeFound)
        return outcome;

    std::array<rtl::FileResult, TrackCount> copies;
    for (std::size_t row = 0; row < TrackCount; ++row) {
        copies[row] = rtl::CopyFileNoReplace(TrackFilePath(TrackTable[row]), BackupFilePath(TrackTable[row]));
        afterEachRow();
    }

    // What counts is the folder as it is now: a backup copy made by an earlier run is
    // as good as a new one, and a copy that vanished since is missing all the same.
    for (std::size_t row = 0; row < TrackCount; ++row) {
        const TTrackEntry& entry = TrackTable[row];
        const bool trackItself = IsTrackItself(entry);
        if (rtl::FileExists(BackupFilePath(entry)) && !trackItself)
            continue;
        const rtl::FileResult& copy = copies[row];
        // A copy that worked and is gone since was not found like any other.
        const std::string reason = trackItself ? TrackItselfReason
                                   : copy      ? rtl::FileResult::NotFound().reason
                                               : copy.reason;
        outcome.missing.push_back({TrackFileName(entry), reason});
    }
    return outcome;
}

std::vector<RowProblem> RestoreTracks()
{
    std::vector<RowProblem> notRestored;
    for (const TTrackEntry& entry : TrackTable) {
        const std::string backup = BackupFilePath(entry);
        if (!rtl::FileExists(backup)) {
            notRestored.push_back({TrackFileName(entry), "no backup copy"});
            continue;
        }
        if (IsTrackItself(entry)) {
            notRestored.push_back({TrackFileName(entry), TrackItselfReason});
            continue;
        }
        const rtl::FileResult copy = rtl::CopyFileReplace(backup, TrackFilePath(entry));
        if (!copy)
            notRestored.push_back({TrackFileName(entry), copy.reason});
    }
    return notRestored;
}

rtl::FileResult SwitchTrack(const std::string& chosenFile, const std::string& trackFile)
{
    return rtl::CopyFileReplace(chosenFile, trackFile);
}

}  // namespace core
