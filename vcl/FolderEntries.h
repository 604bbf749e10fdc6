#pragma once
// Reading one folder for the file and folder lists: what a user may see of it,
// in the order the lists show it.

#include <QStringList>
#include <string>
#include <system_error>

namespace vcl {

enum class EntryKind { File, Folder };

// The names, as stored on disk, of the folder's regular files or of its sub-folders
// (symbolic links count as what they point to), leaving out hidden (dot) entries,
// sorted without regard to case. A folder that cannot be read gives no names and
// sets error.
QStringList VisibleEntries(const std::string& folder, EntryKind kind, std::error_code& error);

// rtl::EInOutError with the run-time code of a system error.
[[noreturn]] void RaiseInOutError(const std::error_code& error);

// Whether two folders are the same when case is ignored.
bool SameFolderIgnoringCase(const std::string& left, const std::string& right);

}  // namespace vcl
