#include "platform/FolderNames.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace platform {

std::vector<std::string> FolderNames(const std::string& folder, EntryKind kind, const NameFilter& accept,
                                     std::error_code& error)
{
    fs::directory_iterator entry(fs::u8path(folder), error);
    if (error)
        return {};
    std::vector<std::string> names;
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().u8string();
        if (!accept(name))
            continue;
        std::error_code unreadable;  // an entry that vanished is neither kind
        if (kind == EntryKind::File ? entry->is_regular_file(unreadable) : entry->is_directory(unreadable))
            names.push_back(std::move(name));
    }
    if (error)
        return {};
    return names;
}

}  // namespace platform
