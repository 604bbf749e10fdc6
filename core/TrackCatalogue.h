#pragma once
// The 20 tracks the game ships with, and the paths of their files.

#include <array>
#include <string>
#include <string_view>

namespace core {

struct TrackEntry {
    std::string_view stem;
    std::string_view mainArtist;
    std::string_view mainSong;
    std::string_view switchArtist;
    std::string_view switchSong;
};

inline constexpr std::size_t TrackCount = 20;
extern const std::array<TrackEntry, TrackCount> TrackTable;

// The names as the catalogue spells them, Stem + ".mus" and Stem + ".bak": the names
// new files get. Existing files may spell them in another case (CatalogueNames).
std::string TrackFileName(const TrackEntry& entry);
std::string BackupFileName(const TrackEntry& entry);

// musicDir + separator + TrackFileName.
std::string TrackFilePath(const std::string& musicDir, const TrackEntry& entry);
// musicDir + separator + BackupFileName.
std::string BackupFilePath(const std::string& musicDir, const TrackEntry& entry);

// Row 1 is the probe of a backup, row 13 the marker of an existing backup.
const TrackEntry& ProbeTrack();
const TrackEntry& BackupMarkerTrack();

}  // namespace core
