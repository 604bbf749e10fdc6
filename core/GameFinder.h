#pragma once
// Finding the game's folder where the stores and Windows layers keep games, so that
// the player need not type it.

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "platform/GamePlaces.h"

namespace core {

// Whether an installed program's display name is the game's: "Zorvan 3", in any
// case, blanks and punctuation aside, alone or followed by more words ("Zorvan 3
// Gold", "ZORVAN3") but not by another digit ("Zorvan 30").
bool NamesTheGame(const std::string& displayName);

struct FinderLimits {
    std::chrono::steady_clock::time_point deadline;
    const std::atomic<bool>* abandon = nullptr;  // set by a caller that no longer waits
};

// The folders that hold the game's executable (in any case, as Windows and Wine find
// it), each once however many names lead to it, in the order they were met:
// the places in their order, and within each place
// - a Steam root: each of its libraries (itself first, then those its
//   libraryfolders.vdf lists), and in each the games its appmanifest_*.acf files
//   name, then the rest of steamapps/common, then its Proton prefixes
//   (steamapps/compatdata/*/pfx/drive_c) as Windows roots;
// - a Windows root: its Program Files, Program Files (x86), Games and GOG Games
//   folders (in any case) as game homes;
// - a prefix home: each sub-folder's drive_c as a Windows root;
// - a game home: each sub-folder and each of theirs, and the drive_c of each
//   sub-folder that is a prefix, leaving out links back to a folder looked into;
// - a game folder: itself;
// with the sub-folders of a folder in the byte order of their names.
// Only those fixed places and depths are looked at, each folder at most once
// whatever links lead to it; folders and files that cannot be read are passed over.
// Past the deadline, or once abandoned, it gives what it found so far.
std::vector<std::string> FindGameFolders(const std::vector<platform::GamePlace>& places, const FinderLimits& limits);

// The same in the places this system's stores keep games (platform::GamePlaces).
std::vector<std::string> FindInstalledGame(const FinderLimits& limits);

}  // namespace core
