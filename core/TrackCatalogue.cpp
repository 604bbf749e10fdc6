/*
 * Holds the fixed table of tracks and derives their file names and paths from the stems. The rest
 * is positional: the probe and the marker are picked by index, so the order of the rows is part of
 * the meaning.
 */
#include "core/TrackCatalogue.h"

#include "platform/Paths.h"

namespace core {

const std::array<TrackEntry, TrackCount> TrackTable = {{
    {"tovi", "Tinplate Choir", "Brakes on the Hill", "Tinplate Choir", "Brakes on the Hill"},
    {"ezzo", "Marrowfield", "Queen of Rust", "Marrowfield", "Queen of Rust"},
    {"hume", "Hollow Kettle", "Paper Kite", "Hollow Kettle", "Paper Kite"},
    {"iwo", "IVL", "Lanterns at Noon", "IVL", "Lanterns at Noon"},
    {"lupsy", "Lemon Wire Parade", "Drift Away Slowly", "Lemon Wire Parade", "Drift Away Slowly"},
    {"quonk", "Quarrytone", "Long Way Round", "Quarrytone", "Long Way Round"},
    {"sivra", "Salt Orchard Pilots", "Copper Sky", "Salt Orchard Pilots", "Copper Sky"},
    {"takko", "TKV", "Seven Slow Bridges", "TKV", "Seven Slow Bridges"},
    {"uvi", "Umber Relay", "When You Can", "Umber Relay", "When You Can"},
    {"vesh", "Velvet Hinge", "Murmur", "Velvet Hinge", "Murmur"},
    {"wix", "Wire Index Collective", "Signal Fire", "Wire Index Collective", "Signal Fire"},
    {"yarl", "Yarrowmen", "Between Tides", "Yarrowmen", "Between Tides"},
    {"elbi", "Elbimar", "Slow River Dub", "Elbimar", "Slow River Dub"},
    {"fosk", "The WALL OF STATIC !", "Turnin it up !", "The ONE AND ONLY WALL OF STATIC !",
     "Turnin it up ! (wheres the encore??"
     "?)"},
    {"hinzel", "The Hinzels", "Fast Lane Shuffle", "The Hinzels", "Fast Lane Shuffle"},
    {"jorvo", "Jorvane Sound System", "Keep It Loose", "Jorvane Sound System", "Keep It Loose"},
    {"liskam", "Liskam Quartet", "Dust on the Dial", "Liskam Quartet", "Dust on the Dial"},
    {"sabrin", "The Sabrin Unit", "Nowhere Fast", "The Sabrin Unit", "Nowhere Fast"},
    {"temo", "Temo and the Tall Grass", "Night Market", "Temo and the Tall Grass", "Night Market"},
    {"vunt", "Vuntline", "Echo Room", "Vuntline", "Echo Room"},
}};

std::string TrackFileName(const TrackEntry& entry)
{
    // The stem is a string_view, so it is copied into a string before the ending is added: tovi
    // gives tovi.mus.
    return std::string(entry.stem) + ".mus";
}

std::string BackupFileName(const TrackEntry& entry)
{
    return std::string(entry.stem) + ".bak";
}

std::string TrackFilePath(const std::string& musicDir, const TrackEntry& entry)
{
    return platform::JoinPath(musicDir, TrackFileName(entry));
}

std::string BackupFilePath(const std::string& musicDir, const TrackEntry& entry)
{
    return platform::JoinPath(musicDir, BackupFileName(entry));
}

const TrackEntry& ProbeTrack()
{
    return TrackTable[0];
}

const TrackEntry& BackupMarkerTrack()
{
    // Index 12 is row 13, elbi; a row inserted above it would make another track the marker.
    return TrackTable[12];
}

}  // namespace core
