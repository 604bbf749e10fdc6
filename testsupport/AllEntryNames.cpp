#include "testsupport/AllEntryNames.h"

#include <filesystem>

namespace testsupport {

std::set<std::string> AllEntryNames(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(std::filesystem::u8path(folder)))
        names.insert(item.path().filename().u8string());  // the bytes on Linux, UTF-8 from UTF-16 on Windows
    return names;
}

}  // namespace testsupport
