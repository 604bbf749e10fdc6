#include <windows.h>

#include "platform/Drives.h"
#include "platform/WideText.h"

namespace platform {
namespace {

// A drive without its medium would otherwise ask the user to insert one.
class QuietDriveErrors {
public:
    QuietDriveErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietDriveErrors() { SetErrorMode(previous_); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    UINT previous_;
};

// A volume that answers, and whose root is a folder: a drive without its medium, or
// a network drive that went away, is none to offer.
bool IsReady(const std::wstring& root)
{
    if (!GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0))
        return false;
    const DWORD attributes = GetFileAttributesW(root.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::vector<std::string> Drives()
{
    const QuietDriveErrors quiet;
    constexpr int Letters = 26;
    const DWORD present = GetLogicalDrives();
    std::vector<std::string> roots;  // in the letters' order, which is the sorted one
    for (int letter = 0; letter < Letters; ++letter) {
        const std::wstring root{static_cast<wchar_t>(L'A' + letter), L':', L'\\'};
        if ((present & (DWORD{1} << letter)) && IsReady(root))
            roots.push_back(native::Utf8(root));
    }
    return roots;
}

}  // namespace platform
