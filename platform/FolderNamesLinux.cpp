/*
 * Lists the names in a folder that pass a filter and are of the wanted kind, in the order the
 * system hands them out. ReadNames does the reading for both public functions and reports a
 * failure as an error number. FolderNames turns that number into an InOutError, while
 * FolderNamesOrNone drops what was read so far and gives an empty list.
 */
#include "platform/FolderNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "platform/FileError.h"
#include "platform/InOutError.h"

namespace platform {
namespace {

struct CloseFolder {
    void operator()(DIR* folder) const noexcept { ::closedir(folder); }
};
using FolderStream = std::unique_ptr<DIR, CloseFolder>;

bool IsOfKind(DIR* folder, const dirent& entry, EntryKind kind)
{
    if (kind == EntryKind::Any)
        return true;
    // Most file systems name the kind in the listing; links and the rest need a look.
    if (entry.d_type == DT_REG || entry.d_type == DT_DIR)
        return (entry.d_type == DT_REG) == (kind == EntryKind::File);
    struct stat status {};
    // Flags of 0 follow a link, so a link to a folder counts as a folder, and a link to nothing
    // fails here and is neither kind. The name is looked up in the open folder itself.
    if (::fstatat(::dirfd(folder), entry.d_name, &status, 0) != 0)
        return false;
    return kind == EntryKind::File ? S_ISREG(status.st_mode) : S_ISDIR(status.st_mode);
}

bool IsSelfOrParent(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Reads the names into names; the system's error number where the folder could not
// be read to its end.
std::optional<int> ReadNames(const std::string& folder, EntryKind kind, const NameFilter& accept,
                             std::vector<std::string>& names)
{
    const FolderStream stream(::opendir(folder.c_str()));
    if (!stream)
        return errno;
    for (;;) {
        // readdir returns null both at the end and on failure, and leaves errno alone at the end,
        // so an older error must be cleared before each call.
        errno = 0;
        const dirent* const entry = ::readdir(stream.get());
        if (entry == nullptr)
            break;
        if (IsSelfOrParent(entry->d_name))
            continue;
        std::string name(entry->d_name);
        if (accept(name) && IsOfKind(stream.get(), *entry, kind))
            names.push_back(std::move(name));
    }
    if (errno != 0)
        return errno;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> FolderNames(const std::string& folder, EntryKind kind, const NameFilter& accept)
{
    std::vector<std::string> names;
    if (const std::optional<int> error = ReadNames(folder, kind, accept, names))
        throw InOutError(FileError::FromSystem(*error).Code());
    return names;
}

std::vector<std::string> FolderNamesOrNone(const std::string& folder, EntryKind kind, const NameFilter& accept)
{
    std::vector<std::string> names;
    if (ReadNames(folder, kind, accept, names))
        return {};
    return names;
}

}  // namespace platform
