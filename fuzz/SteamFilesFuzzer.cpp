// Steam's libraryfolders.vdf and appmanifest_*.acf of any bytes: the reader ends
// without a fault whatever the nesting, a library is a non-empty path, and an
// installation folder is one folder name that leads nowhere else.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/SteamKeyValues.h"
#include "core/SteamLibraries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)core::ReadKeyValues(text);
    for (const std::string& library : core::SteamLibraryFolders(text)) {
        if (library.empty() || library.find('\0') != std::string::npos)
            std::abort();
    }
    if (const auto folder = core::SteamInstallFolder(text)) {
        if (folder->empty() || *folder == "." || *folder == ".." ||
            folder->find_first_of(std::string("/\\\0", 3)) != std::string::npos)
            std::abort();
    }
    return 0;
}
