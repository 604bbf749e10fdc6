#include "core/BackupCopies.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/FileServices.h"

namespace core {

namespace {

using Identities = std::array<std::optional<platform::FileIdentity>, TrackCount>;

// A hard link shares the track's content: whatever writes the track in place writes
// the backup copy too. A symbolic link is a name only, which the file it leads to
// never vouches for.
BackupCopyState Judge(const std::string& backup, std::size_t row, const Identities& tracks)
{
    if (!platform::FileExists(backup))
        return BackupCopyState::Missing;
    const std::optional<platform::FileIdentity> copy = platform::IdentityOf(backup);
    if (!copy)
        return BackupCopyState::Missing;  // gone since
    if (tracks[row] == copy)
        return BackupCopyState::TrackItself;
    if (std::find(tracks.begin(), tracks.end(), copy) != tracks.end())
        return BackupCopyState::AnotherTrack;
    if (platform::IsSymbolicLink(backup))
        return BackupCopyState::Link;
    return BackupCopyState::Present;
}

}  // namespace

BackupCopies::BackupCopies(const CatalogueNames& names)
{
    Identities tracks;
    for (std::size_t row = 0; row < TrackCount; ++row)
        tracks[row] = platform::IdentityOf(names.TrackPath(TrackTable[row]));
    for (std::size_t row = 0; row < TrackCount; ++row)
        states_[row] = Judge(names.BackupPath(TrackTable[row]), row, tracks);
}

BackupCopyState BackupCopies::StateOf(const TrackEntry& row) const
{
    return states_.at(static_cast<std::size_t>(&row - TrackTable.data()));
}

bool BackupCopies::Complete() const
{
    return std::all_of(states_.begin(), states_.end(),
                       [](BackupCopyState state) { return state == BackupCopyState::Present; });
}

}  // namespace core
