#pragma once
// Recognising the game's installation folder.

#include <optional>
#include <string>

#include "core/CatalogueNames.h"

namespace core {

// True when the folder holds the game's executable as Windows and Wine find it:
// "Zorvan3.exe" in any case (a game copied from a Windows disc may have ZORVAN3.EXE),
// an existing file and not a folder.
bool HoldsGameExecutable(const std::string& gameDir);

// The game's music folder in the normalised absolute form the track list reports:
// gameDir + "/data/music", however gameDir was spelled (trailing or doubled
// separators, "." segments, relative names), with ".." taken as the system takes it
// (platform::ResolvedFolder), so it is the music folder of the game whose executable the
// system finds there.
std::string MusicFolderOf(const std::string& gameDir);

// The music folder of the game in the typed folder, or nothing when the folder does
// not hold the game.
std::optional<std::string> MusicFolderOfGame(const std::string& typedFolder);

// True when row 13 has a backup copy (BackupCopies), under the name the music
// folder's names give it: the marker of a backup.
bool BackupMarkerExists(const CatalogueNames& names);

}  // namespace core
