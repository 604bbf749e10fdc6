#pragma once
// What a folder tree holds, entry by entry, taken before and after a piece of work
// to prove that nothing was lost, cut short or left behind.

#include <cstdint>
#include <map>
#include <string>

namespace testsupport {

// One entry as it lies on disk; links are not followed.
struct EntryState {
    enum class Kind { File, Folder, Link, Other } kind = Kind::Other;
    std::uintmax_t size = 0;  // files only
    std::uint64_t hash = 0;   // of a file's whole content
    std::string target;       // links only
    friend bool operator==(const EntryState& a, const EntryState& b)
    {
        return a.kind == b.kind && a.size == b.size && a.hash == b.hash && a.target == b.target;
    }
    friend bool operator!=(const EntryState& a, const EntryState& b) { return !(a == b); }
};

// Every entry below the folder, keyed by its path relative to it (bytes as the
// system stores them). Folders the process may not read are recorded but not
// entered.
using FolderSnapshot = std::map<std::string, EntryState>;
FolderSnapshot TakeSnapshot(const std::string& folder);

// A hash of the file's whole content, read in large pieces so that files of
// gigabytes (sparse ones included) take seconds, not minutes.
std::uint64_t ContentHash(const std::string& path);

}  // namespace testsupport
