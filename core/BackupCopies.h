#pragma once
// Whether a row's backup copy is one: a file of its own that keeps the track's music
// whatever later happens to the tracks.

#include <array>

#include "core/CatalogueNames.h"
#include "core/TrackCatalogue.h"

namespace core {

// What holds a row's backup copy name.
enum class BackupCopyState {
    Present,       // a backup copy
    Missing,       // no regular file, or a link that leads to none
    TrackItself,   // the row's own track, by a link of either kind
    AnotherTrack,  // another row's track, by a link of either kind
    Link,          // a symbolic link to some other file, which may change or go at any time
};

// The backup copies of one music folder as they are when this is made, judged
// against its tracks of that moment: a run that replaces tracks one after another
// does not change the verdict on the rows after them.
class BackupCopies {
public:
    explicit BackupCopies(const CatalogueNames& names);

    BackupCopyState StateOf(const TrackEntry& row) const;
    bool HasCopy(const TrackEntry& row) const { return StateOf(row) == BackupCopyState::Present; }
    // True when every row has its backup copy: a backup has nothing left to do.
    bool Complete() const;

private:
    std::array<BackupCopyState, TrackCount> states_;
};

}  // namespace core
