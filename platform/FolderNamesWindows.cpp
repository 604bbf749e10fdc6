#include "platform/FolderNames.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool IsOfKind(const fs::directory_entry& entry, EntryKind kind)
{
    std::error_code unreadable;  // an entry that vanished is neither files nor folders
    switch (kind) {
    case EntryKind::File: return entry.is_regular_file(unreadable);
    case EntryKind::Folder: return entry.is_directory(unreadable);
    case EntryKind::Any: return true;
    }
    return false;
}

}  // namespace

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
        if (IsOfKind(*entry, kind))
            names.push_back(std::move(name));
    }
    if (error)
        return {};
    return names;
}

}  // namespace platform
