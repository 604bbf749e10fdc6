#pragma once
// The 20 tracks the game ships with, and the paths of their files.

#include <array>
#include <string>
#include <string_view>

namespace core {

struct TrackEntry {
    std::string_view Stem;
    std::string_view MainArtist;
    std::string_view MainSong;
    std::string_view SwitchArtist;
    std::string_view SwitchSong;
};

inline constexpr std::size_t TrackCount = 20;
extern const std::array<TrackEntry, TrackCount> TrackTable;

// musicDir + separator + Stem + ".mus".
std::string TrackFilePath(const std::string& musicDir, const TrackEntry& entry);
// musicDir + separator + Stem + ".bak".
std::string BackupFilePath(const std::string& musicDir, const TrackEntry& entry);

// The row whose TrackFilePath in musicDir equals path byte for byte, or nullptr.
const TrackEntry* FindTrackByPath(const std::string& musicDir, const std::string& path);

// Row 1 is the probe of a backup, row 13 the marker of an existing backup.
const TrackEntry& ProbeTrack();
const TrackEntry& BackupMarkerTrack();

}  // namespace core
