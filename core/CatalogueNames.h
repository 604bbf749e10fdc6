#pragma once
// The names under which one music folder holds the catalogue's tracks and their
// backup copies. The game runs on Windows or under Wine, which find a file the way
// Windows does: by its exact name, else by the one name that equals it but in case.
// A game copied from a Windows disc, or installed by some launchers, has TOVI.MUS or
// Ezzo.mus, and on a file system that tells case apart they are found the same way.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/TrackCatalogue.h"

namespace core {

// What a folder holds under one name of the catalogue.
struct FoundName {
    // The folder's own name for it, byte for byte: the exact name, else the one name
    // that equals it but in ASCII case; where neither is there, the catalogue's
    // spelling, which is also the name a new file gets.
    std::string name;
    // Two or more names that equal it but in case, where there is no exact one, in
    // byte order. None of them is taken, as a system that tells case apart takes
    // none: the name is not found.
    std::vector<std::string> rivals;
};

// Looks `wanted` up among the names of one folder.
FoundName FindName(const std::vector<std::string>& names, std::string_view wanted);

class CatalogueNames {
public:
    // Every name as the catalogue spells it, in no folder yet.
    CatalogueNames();
    // The names found among those of the music folder.
    CatalogueNames(std::string musicDir, const std::vector<std::string>& names);

    // Reads the folder once. A folder that cannot be read is taken to hold every
    // name as the catalogue spells it, so that each file then answers for itself.
    static CatalogueNames Read(const std::string& musicDir);

    const std::string& MusicDir() const { return musicDir_; }
    const FoundName& Track(const TrackEntry& row) const;
    const FoundName& Backup(const TrackEntry& row) const;
    // The music folder joined with the found name.
    std::string TrackPath(const TrackEntry& row) const;
    std::string BackupPath(const TrackEntry& row) const;

    // The row whose track is the file at path, byte for byte, or nullptr; never a row
    // whose track name has rivals.
    const TrackEntry* RowOfTrack(const std::string& path) const;

private:
    std::string musicDir_;
    std::array<FoundName, TrackCount> tracks_;
    std::array<FoundName, TrackCount> backups_;
};

}  // namespace core
