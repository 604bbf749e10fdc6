/*
 * Collects the folders where a game may be installed, without checking that the folders exist.
 * GamePlaces calls the helpers in a fixed order and each appends to the same list, so the order of
 * the calls is the order of the places. RegistryKey wraps the registry reads, and a missing key or
 * value just adds nothing. The same folder can be listed more than once.
 */
#include <windows.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/GamePlaces.h"
#include "platform/WideText.h"

namespace platform {

namespace {

// A registry key open for reading, closed when it goes.
class RegistryKey {
public:
    RegistryKey(HKEY parent, const std::wstring& path)
    {
        // A failed open must leave null, since the destructor and the readers go by that alone.
        if (RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~RegistryKey()
    {
        if (key_)
            RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool IsOpen() const { return key_ != nullptr; }

    // A text value in UTF-8; nothing where there is none or it is no text. The system
    // expands a REG_EXPAND_SZ value for a reader of REG_SZ (and turns down asking for
    // both types without RRF_NOEXPAND).
    std::optional<std::string> Text(const wchar_t* name) const
    {
        DWORD bytes = 0;
        constexpr DWORD TextOnly = RRF_RT_REG_SZ;
        if (!key_ || RegGetValueW(key_, nullptr, name, TextOnly, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
            return std::nullopt;
        // The first call gave the size in bytes, not characters. One spare character is added: 10
        // bytes give 5 + 1 = 6 characters, so the second call is offered 12 bytes.
        std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        if (RegGetValueW(key_, nullptr, name, TextOnly, nullptr, value.data(), &bytes) != ERROR_SUCCESS)
            return std::nullopt;
        // The size counts the closing zero and the spare character too, so the text is cut at its
        // first zero; an empty one counts as no value.
        value.resize(wcsnlen(value.c_str(), value.size()));
        if (value.empty())
            return std::nullopt;
        return native::Utf8(value);
    }

    std::vector<std::wstring> SubKeys() const
    {
        std::vector<std::wstring> names;
        std::array<wchar_t, 256> name{};  // the longest key name the registry allows
        for (DWORD index = 0; key_; ++index) {
            // Set anew each round: going in it is the room with the closing zero, coming out the
            // length without it.
            DWORD length = static_cast<DWORD>(name.size());
            const LONG found = RegEnumKeyExW(key_, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (found == ERROR_NO_MORE_ITEMS)
                break;
            if (found == ERROR_SUCCESS)
                names.emplace_back(name.data(), length);
        }
        return names;
    }

    HKEY Handle() const { return key_; }

private:
    HKEY key_ = nullptr;
};

constexpr const wchar_t* UninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr const wchar_t* UninstallKey32 = L"Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

void AddUninstallFolders(HKEY root, const wchar_t* path, const GameNameRule& namesTheGame,
                         std::vector<GamePlace>& places)
{
    const RegistryKey uninstall(root, path);
    for (const std::wstring& entryName : uninstall.SubKeys()) {
        const RegistryKey entry(uninstall.Handle(), entryName);
        const std::optional<std::string> name = entry.Text(L"DisplayName");
        if (!name || !namesTheGame(*name))
            continue;
        if (const std::optional<std::string> folder = entry.Text(L"InstallLocation"))
            places.push_back({PlaceKind::GameFolder, *folder});
    }
}

// Steam writes its path with forward slashes ("c:/program files (x86)/steam"); the
// folders found below it are shown to the user, in Windows' own spelling.
void AddSteamRoot(HKEY root, const wchar_t* path, const wchar_t* value, std::vector<GamePlace>& places)
{
    if (std::optional<std::string> folder = RegistryKey(root, path).Text(value)) {
        std::replace(folder->begin(), folder->end(), '/', '\\');
        places.push_back({PlaceKind::SteamRoot, *folder});
    }
}

void AddEnvironmentFolder(const wchar_t* name, std::vector<GamePlace>& places)
{
    std::wstring value(MAX_PATH, L'\0');
    DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    // With too little room the call returns the size needed with the closing zero, otherwise the
    // length without it. A value of 300 characters returns 301 first, then 300 once the buffer is
    // 301 long.
    if (length >= value.size()) {
        value.resize(length);
        length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    }
    // 0 means unset or empty; a length that still does not fit means the value grew between the
    // two calls.
    if (length == 0 || length >= value.size())
        return;
    value.resize(length);
    places.push_back({PlaceKind::GameHome, native::Utf8(value)});
}

}  // namespace

std::vector<GamePlace> GamePlaces(const GameNameRule& namesTheGame)
{
    std::vector<GamePlace> places;
    AddUninstallFolders(HKEY_LOCAL_MACHINE, UninstallKey, namesTheGame, places);
    AddUninstallFolders(HKEY_LOCAL_MACHINE, UninstallKey32, namesTheGame, places);
    AddUninstallFolders(HKEY_CURRENT_USER, UninstallKey, namesTheGame, places);
    AddSteamRoot(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath", places);
    AddSteamRoot(HKEY_LOCAL_MACHINE, L"Software\\WOW6432Node\\Valve\\Steam", L"InstallPath", places);
    AddSteamRoot(HKEY_LOCAL_MACHINE, L"Software\\Valve\\Steam", L"InstallPath", places);
    AddEnvironmentFolder(L"ProgramFiles(x86)", places);
    // In a 32-bit program ProgramFiles names the x86 folder, and only ProgramW6432 the 64-bit one.
    AddEnvironmentFolder(L"ProgramW6432", places);
    AddEnvironmentFolder(L"ProgramFiles", places);
    const DWORD present = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        const std::wstring root{static_cast<wchar_t>(L'A' + letter), L':', L'\\'};
        // Bit 0 stands for A:, so letter 2 tests the mask 4 and gives C:\GAMES. Only drives that
        // are present are asked for their type.
        if ((present & (DWORD{1} << letter)) && GetDriveTypeW(root.c_str()) == DRIVE_FIXED)
            places.push_back({PlaceKind::GameHome, native::Utf8(root) + "GAMES"});
    }
    return places;
}

}  // namespace platform
