#pragma once
// Game folders as the stores lay them out, for the finder's fixtures: a game, a Steam
// library with its list and manifests.

#include <string>
#include <vector>

namespace testsupport {

// A folder (made with its parents) that holds the game's executable by that name.
void MakeGameFolder(const std::string& folder, const std::string& executable = "Zorvan3.exe");

// The Steam root's steamapps/libraryfolders.vdf, listing the libraries in that order
// as Steam writes it today.
void WriteLibraryFolders(const std::string& root, const std::vector<std::string>& libraries);

// A library's steamapps/appmanifest_<appId>.acf naming installFolder as its game's.
void WriteAppManifest(const std::string& library, int appId, const std::string& installFolder);

}  // namespace testsupport
