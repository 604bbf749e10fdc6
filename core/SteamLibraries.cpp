/*
 * Picks folder names out of parsed Steam files: each function parses the text, finds the one top
 * block it needs and copies strings out of it. A missing step leaves a null pointer that the next
 * step tests, so damaged text and an absent key both end in an empty result.
 */
#include "core/SteamLibraries.h"

#include <algorithm>
#include <cctype>

#include "core/SteamKeyValues.h"

namespace core {

namespace {

bool IsNumber(const std::string& text)
{
    // all_of is true for an empty text, hence the first test; isdigit needs the cast because
    // negative values are undefined.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool IsOneFolderName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

std::vector<std::string> SteamLibraryFolders(std::string_view vdfText)
{
    const std::optional<std::vector<KeyValue>> file = ReadKeyValues(vdfText);
    const KeyValue* top = file ? BlockOf(*file, "libraryfolders") : nullptr;
    if (!top)
        return {};
    std::vector<std::string> folders;
    for (const KeyValue& library : top->children) {
        if (!IsNumber(library.key))
            continue;
        // Both "1" { "path" "/games" } and "1" "/games" give /games.
        const std::string* path = library.isBlock ? ValueOf(library.children, "path") : &library.value;
        if (path && !path->empty() && path->find('\0') == std::string::npos)
            folders.push_back(*path);
    }
    return folders;
}

std::optional<std::string> SteamInstallFolder(std::string_view acfText)
{
    const std::optional<std::vector<KeyValue>> file = ReadKeyValues(acfText);
    const KeyValue* app = file ? BlockOf(*file, "AppState") : nullptr;
    const std::string* folder = app ? ValueOf(app->children, "installdir") : nullptr;
    if (!folder || !IsOneFolderName(*folder))
        return std::nullopt;
    return *folder;
}

}  // namespace core
