#include "testsupport/ReplaceByRename.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "platform/FileHandle.h"
#endif

namespace testsupport {

namespace fs = std::filesystem;

#ifdef _WIN32
namespace {

// MinGW's headers declare FileRenameInfoEx only to programs built for Windows 10 1607
// and later; the value is Windows' own, and an older system refuses the call.
constexpr auto RenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

[[noreturn]] void Refused(const std::string& from, const std::string& to, DWORD error)
{
    throw fs::filesystem_error("cannot replace by rename", fs::u8path(from), fs::u8path(to),
                               std::error_code(static_cast<int>(error), std::system_category()));
}

}  // namespace

void ReplaceByRename(const std::string& from, const std::string& to)
{
    const platform::FileHandle source(CreateFileW(fs::u8path(from).c_str(), DELETE,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!source.IsOpen())
        Refused(from, to, GetLastError());
    // The name reaches the file system as it is: only backslashes separate there.
    const std::wstring target = fs::u8path(to).make_preferred().wstring();
    const DWORD nameBytes = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* const info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    info->RootDirectory = nullptr;
    info->FileNameLength = nameBytes;
    std::memcpy(info->FileName, target.c_str(), nameBytes);
    if (!SetFileInformationByHandle(source.Get(), RenameInfoEx, info, static_cast<DWORD>(buffer.size())))
        Refused(from, to, GetLastError());
}
#else
void ReplaceByRename(const std::string& from, const std::string& to)
{
    fs::rename(fs::u8path(from), fs::u8path(to));
}
#endif

}  // namespace testsupport
