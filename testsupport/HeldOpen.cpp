/*
 * Asks the system whether a file is open, by a trial open on Windows and through this process's
 * descriptor links elsewhere.
 */
#include "testsupport/HeldOpen.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace testsupport {

namespace fs = std::filesystem;

#ifdef _WIN32
bool HeldOpen(const std::string& path)
{
    const HANDLE alone =
        CreateFileW(fs::u8path(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a sharing violation counts as held; a missing file gives false.
    if (alone == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(alone);
    return false;
}
#else
bool HeldOpen(const std::string& path)
{
    std::error_code unreadable;
    for (const auto& descriptor : fs::directory_iterator("/proc/self/fd", unreadable)) {
        std::error_code gone;
        // The kernel gives resolved absolute paths, so path must be spelt that way to match.
        if (fs::read_symlink(descriptor.path(), gone) == fs::u8path(path))
            return true;
    }
    return false;
}
#endif

}  // namespace testsupport
