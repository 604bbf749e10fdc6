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
bool IsTrackItself(const std::string& musicDir, const TrackEntry& entry)
{
    return platform::SameFileEntry(BackupFilePath(musicDir, entry), TrackFilePath(musicDir, entry));
}

}  // namespace

BackupOutcome BackUpTracks(const std::string& musicDir, const std::function<void()>& afterEachRow)
{
    BackupOutcome outcome;
    outcome.probeFound = platform::FileExists(TrackFilePath(musicDir, ProbeTrack()));
    if (!outcome.probeFound)
        return outcome;

    std::array<std::optional<platform::FileError>, TrackCount> failures;
    for (std::size_t row = 0; row < TrackCount; ++row) {
        failures[row] = platform::CopyFileNoReplace(TrackFilePath(musicDir, TrackTable[row]),
                                                    BackupFilePath(musicDir, TrackTable[row]));
        afterEachRow();
    }

    // What counts is the folder as it is now: a backup copy made by an earlier run is
    // as good as a new one, and a copy that vanished since is missing all the same.
    for (std::size_t row = 0; row < TrackCount; ++row) {
        const TrackEntry& entry = TrackTable[row];
        const bool trackItself = IsTrackItself(musicDir, entry);
        if (platform::FileExists(BackupFilePath(musicDir, entry)) && !trackItself)
            continue;
        const std::optional<platform::FileError>& failure = failures[row];
        // A copy that worked and is gone since was not found like any other.
        const std::string reason = trackItself ? TrackItselfReason
                                   : failure   ? failure->Reason()
                                               : platform::FileError::FileNotFound().Reason();
        outcome.missing.push_back({TrackFileName(entry), reason});
    }
    return outcome;
}

std::vector<RowProblem> RestoreTracks(const std::string& musicDir)
{
    std::vector<RowProblem> notRestored;
    for (const TrackEntry& entry : TrackTable) {
        const std::string backup = BackupFilePath(musicDir, entry);
        if (!platform::FileExists(backup)) {
            notRestored.push_back({TrackFileName(entry), "no backup copy"});
            continue;
        }
        if (IsTrackItself(musicDir, entry)) {
            notRestored.push_back({TrackFileName(entry), TrackItselfReason});
            continue;
        }
        if (const auto failure = platform::CopyFileReplace(backup, TrackFilePath(musicDir, entry)))
            notRestored.push_back({TrackFileName(entry), failure->Reason()});
    }
    return notRestored;
}

std::optional<platform::FileError> SwitchTrack(const std::string& chosenFile, const std::string& trackFile)
{
    return platform::CopyFileReplace(chosenFile, trackFile);
}

}  // namespace core
