#pragma once
// What a folder holds, by name, for checking that a piece of work left nothing
// behind and took nothing away.

#include <set>
#include <string>

namespace testsupport {

// The names of every entry of the folder, files, folders and links alike, as the
// system stores them.
std::set<std::string> AllEntryNames(const std::string& folder);

}  // namespace testsupport
