#include <windows.h>

#include <memory>
#include <optional>

#include "platform/FileError.h"
#include "platform/FileHandle.h"
#include "platform/FolderNames.h"
#include "platform/InOutError.h"
#include "platform/Paths.h"
#include "platform/WideText.h"

namespace platform {
namespace {

struct SearchCloser {
    void operator()(HANDLE search) const noexcept { FindClose(search); }
};
using Search = std::unique_ptr<void, SearchCloser>;

// A link counts as what it points to, which only opening it shows; a link to nothing
// is neither kind.
DWORD AttributesOfTarget(const std::wstring& path)
{
    const FileHandle target(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!target.IsOpen() || !GetFileInformationByHandle(target.Get(), &information))
        return INVALID_FILE_ATTRIBUTES;
    return information.dwFileAttributes;
}

bool IsOfKind(const std::string& folder, const WIN32_FIND_DATAW& entry, EntryKind kind)
{
    if (kind == EntryKind::Any)
        return true;
    // What the system hides from its own lists is left out of a list of files or folders.
    if (entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
        return false;
    DWORD attributes = entry.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        attributes = AttributesOfTarget(native::Wide(JoinPath(folder, native::Utf8(entry.cFileName))));
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DEVICE))
        return false;
    return ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == (kind == EntryKind::Folder);
}

bool IsSelfOrParent(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// As on Linux, a folder that is not there is a file not found, whichever part of its
// path is missing, and a file in its place is a path not found.
std::optional<DWORD> NoFolderError(const std::string& folder)
{
    const DWORD attributes = GetFileAttributesW(native::Wide(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_PATH_NOT_FOUND ? ERROR_FILE_NOT_FOUND : error;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ERROR_PATH_NOT_FOUND;
    return std::nullopt;
}

// Reads the names into names; the system's error number where the folder could not
// be read to its end.
std::optional<DWORD> ReadNames(const std::string& folder, EntryKind kind, const NameFilter& accept,
                               std::vector<std::string>& names)
{
    if (const std::optional<DWORD> error = NoFolderError(folder))
        return error;
    WIN32_FIND_DATAW entry{};
    const HANDLE first = FindFirstFileExW(native::Wide(JoinPath(folder, "*")).c_str(), FindExInfoBasic, &entry,
                                          FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (first == INVALID_HANDLE_VALUE)
        return GetLastError();
    const Search search(first);
    do {
        if (IsSelfOrParent(entry.cFileName))
            continue;
        std::string name = native::Utf8(entry.cFileName);
        if (accept(name) && IsOfKind(folder, entry, kind))
            names.push_back(std::move(name));
    } while (FindNextFileW(search.get(), &entry));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES)
        return error;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> FolderNames(const std::string& folder, EntryKind kind, const NameFilter& accept)
{
    std::vector<std::string> names;
    if (const std::optional<DWORD> error = ReadNames(folder, kind, accept, names))
        throw InOutError(FileError::FromSystem(static_cast<int>(*error)).Code());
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
