#include "core/TrackFiles.h"

#include <array>
#include <optional>
#include <utility>

#include "core/BackupCopies.h"
#include "core/CatalogueNames.h"
#include "core/TrackCatalogue.h"

namespace core {

namespace {

constexpr const char* NoBackupCopyReason = "no backup copy";

// Why what holds a backup copy's name is no backup copy; nothing where it is one, or
// where nothing holds the name.
const char* FlawOf(BackupCopyState state)
{
    switch (state) {
    case BackupCopyState::TrackItself: return "backup copy is the track itself";
    case BackupCopyState::AnotherTrack: return "backup copy is another track";
    case BackupCopyState::Link: return "backup copy is a link";
    case BackupCopyState::Present:
    case BackupCopyState::Missing: return nullptr;
    }
    return nullptr;
}

// The names that keep one name of the catalogue from being found, for the user to
// tidy up.
std::optional<std::string> RivalsOf(const FoundName& found)
{
    if (found.rivals.empty())
        return std::nullopt;
    std::string reason = "names differ only in case:";
    for (std::size_t at = 0; at < found.rivals.size(); ++at)
        reason += (at == 0 ? " " : ", ") + found.rivals[at];
    return reason;
}

// A row is left alone when either of its names has rivals: the game, under Wine,
// would take any one of them, and which one is up to the order the folder lists them.
std::optional<std::string> RivalsOf(const CatalogueNames& names, const TrackEntry& row)
{
    if (std::optional<std::string> track = RivalsOf(names.Track(row)))
        return track;
    return RivalsOf(names.Backup(row));
}

RowProblem Problem(const CatalogueNames& names, const TrackEntry& row, std::string reason)
{
    return {names.Track(row).name, std::move(reason)};
}

}  // namespace

BackupOutcome BackUpTracks(const std::string& musicDir, const std::function<void()>& afterEachRow)
{
    const CatalogueNames names = CatalogueNames::Read(musicDir);
    BackupOutcome outcome;
    outcome.probeFound = platform::FileExists(names.TrackPath(ProbeTrack()));
    if (!outcome.probeFound) {
        if (std::optional<std::string> rivals = RivalsOf(names.Track(ProbeTrack())))
            outcome.missing.push_back(Problem(names, ProbeTrack(), std::move(*rivals)));
        return outcome;
    }

    // Why each row got no new copy; empty where one was made.
    std::array<std::string, TrackCount> failures;
    for (std::size_t row = 0; row < TrackCount; ++row) {
        const TrackEntry& entry = TrackTable[row];
        if (std::optional<std::string> rivals = RivalsOf(names, entry)) {
            failures[row] = std::move(*rivals);
        } else if (const std::optional<platform::FileError> failure =
                       platform::CopyFileNoReplace(names.TrackPath(entry), names.BackupPath(entry))) {
            failures[row] = failure->Reason();
        }
        afterEachRow();
    }

    // What counts is the folder as it is now: a backup copy made by an earlier run is
    // as good as a new one, and a copy that vanished since is missing all the same.
    const BackupCopies backups(names);
    for (std::size_t row = 0; row < TrackCount; ++row) {
        const TrackEntry& entry = TrackTable[row];
        const BackupCopyState state = backups.StateOf(entry);
        if (state == BackupCopyState::Present)
            continue;
        const char* const flaw = FlawOf(state);
        // A copy that worked and is gone since was not found like any other.
        const std::string reason = flaw != nullptr         ? flaw
                                   : failures[row].empty() ? platform::FileError::FileNotFound().Reason()
                                                           : failures[row];
        outcome.missing.push_back(Problem(names, entry, reason));
    }
    return outcome;
}

std::vector<RowProblem> RestoreTracks(const std::string& musicDir)
{
    const CatalogueNames names = CatalogueNames::Read(musicDir);
    // Judged against the tracks as they are before any is replaced.
    const BackupCopies backups(names);
    std::vector<RowProblem> notRestored;
    for (const TrackEntry& entry : TrackTable) {
        if (std::optional<std::string> rivals = RivalsOf(names, entry)) {
            notRestored.push_back(Problem(names, entry, std::move(*rivals)));
            continue;
        }
        const BackupCopyState state = backups.StateOf(entry);
        if (state != BackupCopyState::Present) {
            const char* const flaw = FlawOf(state);
            notRestored.push_back(Problem(names, entry, flaw != nullptr ? flaw : NoBackupCopyReason));
            continue;
        }
        if (const auto failure = platform::CopyFileReplace(names.BackupPath(entry), names.TrackPath(entry)))
            notRestored.push_back(Problem(names, entry, failure->Reason()));
    }
    return notRestored;
}

std::optional<std::string> ExistingBackupOf(const std::string& musicDir, const std::string& trackPath)
{
    const CatalogueNames names = CatalogueNames::Read(musicDir);
    const TrackEntry* const row = names.RowOfTrack(trackPath);
    if (row == nullptr || !BackupCopies(names).HasCopy(*row))
        return std::nullopt;
    return names.BackupPath(*row);
}

std::optional<SwitchFailure> SwitchTrack(const std::string& chosenFile, const std::string& trackFile)
{
    const std::optional<platform::FileError> failure = platform::CopyFileReplace(chosenFile, trackFile);
    if (!failure)
        return std::nullopt;
    // The copy tells what stopped it, not which file: a chosen file that cannot be read
    // is the one for the user to look at, a pipe, a file gone or one kept from them.
    if (const std::optional<platform::FileError> unreadable = platform::ReadError(chosenFile))
        return SwitchFailure{chosenFile, unreadable->Reason()};
    return SwitchFailure{trackFile, failure->Reason()};
}

std::optional<SwitchFailure> SwitchTrackFrom(const ChangedContent& make, const std::string& chosenFile,
                                             const std::string& trackFile)
{
    std::optional<std::string> unmade;
    const platform::MadeFile made = platform::MakeFileReplace(
        [&](const platform::ByteWriter& write, const platform::ByteRewriter& rewrite) {
            unmade = make(write, rewrite);
            return !unmade;
        },
        trackFile);
    if (made.error)
        return SwitchFailure{trackFile, made.error->Reason()};
    if (unmade)
        return SwitchFailure{chosenFile, *unmade};
    return std::nullopt;
}

}  // namespace core
