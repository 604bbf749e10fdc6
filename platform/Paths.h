#pragma once
// Path spelling rules shared by the catalogue and the file list.

#include <string>

namespace platform {

#ifdef _WIN32
inline constexpr char PathDelim = '\\';
#else
inline constexpr char PathDelim = '/';
#endif

// The absolute, normalised form of a folder: relative names resolved against the
// process's current folder, "." and ".." segments and doubled or trailing separators
// removed (a root keeps its one separator). Does not touch the disk beyond asking
// for the current folder; the folder need not exist.
std::string NormalisedFolder(const std::string& folder);

// The folder that the system itself reaches by this name, in the same absolute form:
// on Linux a ".." leaves the folder that the links before it lead to, so
// "/x/link/../game" with link -> /y/sub is "/y/game"; links that no ".." follows
// stay as written. On Windows, which drops ".." by text, NormalisedFolder.
std::string ResolvedFolder(const std::string& folder);

// Folder + one separator + name, without doubling a separator the folder already ends in.
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder part of a path: "." for a bare name, the root for a name in the root.
std::string FolderOf(const std::string& path);

// The last segment of a path: the whole path when it has no separator.
std::string NameOf(const std::string& path);

}  // namespace platform
