#pragma once
// The names one folder holds, as the system stores them.

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class EntryKind { File, Folder };

// Whether a name is wanted, asked before anything else is known of its entry.
using NameFilter = std::function<bool(const std::string& name)>;

// The names, byte for byte, of the folder's regular files or its sub-folders
// (symbolic links count as what they point to; an entry that vanished or a link to
// nothing is neither), in the order the system gives them, without "." and "..".
// An entry whose name accept turns down costs no look at its kind. A folder that
// cannot be read raises EInOutError with the code of its FileError: a folder that is
// not there is a file not found (FileNotFound), a file in its place a path not found
// (PathNotFound).
std::vector<std::string> FolderNames(const std::string& folder, EntryKind kind, const NameFilter& accept);

}  // namespace platform
