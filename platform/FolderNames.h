#pragma once
// The names one folder holds, as the system stores them.

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Any lists every entry, whatever it is: a link is listed as itself, one that leads
// nowhere included, for a lookup by name finds whatever holds the name.
enum class EntryKind { File, Folder, Any };

// Whether a name is wanted, asked before anything else is known of its entry.
using NameFilter = std::function<bool(const std::string& name)>;

// The names, byte for byte, of the folder's regular files or its sub-folders
// (symbolic links count as what they point to; an entry that vanished or a link to
// nothing is neither; on Windows, an entry marked hidden or system is neither, as
// the system's own lists leave it out), or of all its entries, in the order the
// system gives them, without "." and "..".
// An entry whose name accept turns down costs no look at its kind. A folder that
// cannot be read raises InOutError with the code of its FileError: a folder that is
// not there is a file not found (FileNotFound), a file in its place a path not found
// (PathNotFound).
std::vector<std::string> FolderNames(const std::string& folder, EntryKind kind, const NameFilter& accept);

// The same for a caller that goes on without the names of a folder it cannot read:
// such a folder gives none, and nothing is raised.
std::vector<std::string> FolderNamesOrNone(const std::string& folder, EntryKind kind, const NameFilter& accept);

}  // namespace platform
