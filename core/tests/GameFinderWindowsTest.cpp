// The finder through the places Windows' registry names: an uninstall entry of the
// game's and Steam's own path, both made for the test and put back afterwards.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/GameFinder.h"
#include "platform/GamePlaces.h"
#include "platform/WideText.h"
#include "testsupport/GameStores.h"
#include "testsupport/ScratchFolder.h"

namespace {

using namespace std::chrono_literals;
using platform::native::Wide;

// A value under HKEY_CURRENT_USER set for the test, and the value or key that was
// there before put back.
class RegistryText {
public:
    // Opens or makes the key, remembers what stood under the name, then writes the new text. The
    // old value has to be read before the write, as nothing else keeps it.
    RegistryText(const std::wstring& key, const std::wstring& name, const std::string& text) : key_(key), name_(name)
    {
        HKEY handle = nullptr;
        DWORD disposition = 0;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &handle,
                            &disposition) != ERROR_SUCCESS)
            throw std::runtime_error("the registry key cannot be made");
        // Tells a key made here from one that was there already; the destructor deletes the whole
        // key only in the first case.
        createdKey_ = disposition == REG_CREATED_NEW_KEY;
        DWORD bytes = 0;
        // The first call asks only for the size in bytes, the second fetches the text into a
        // buffer of that size.
        if (RegGetValueW(handle, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) == ERROR_SUCCESS) {
            std::wstring before(bytes / sizeof(wchar_t), L'\0');
            RegGetValueW(handle, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, before.data(), &bytes);
            // The size counts the closing NUL as well, so the text is cut at its first NUL;
            // otherwise before_ would carry it as a character.
            before.resize(wcsnlen(before.c_str(), before.size()));
            before_ = before;
        }
        const std::wstring value = Wide(text);
        // The size is in bytes and includes the closing NUL: "abc" takes (3 + 1) * 2 = 8.
        RegSetValueExW(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
    }
    ~RegistryText()
    {
        // Whatever was written under a key made here goes with it, so there is no single value to
        // put back.
        if (createdKey_) {
            RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
            return;
        }
        HKEY handle = nullptr;
        // If the key cannot be opened any more there is nothing to restore into, and a destructor
        // should not throw.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_WRITE, &handle) != ERROR_SUCCESS)
            return;
        if (before_)
            RegSetValueExW(handle, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(before_->c_str()),
                           static_cast<DWORD>((before_->size() + 1) * sizeof(wchar_t)));
        else
            RegDeleteValueW(handle, name_.c_str());
        RegCloseKey(handle);
    }
    // A copy would restore the same value a second time.
    RegistryText(const RegistryText&) = delete;
    RegistryText& operator=(const RegistryText&) = delete;

private:
    std::wstring key_;
    std::wstring name_;
    bool createdKey_ = false;
    // Empty when no text value of that name was found; the destructor then deletes the value
    // instead of writing one back.
    std::optional<std::wstring> before_;
};

// Looks for one folder and not for an equal list, since the machine's own registry may name
// further games.
bool Holds(const std::vector<std::string>& found, const std::string& folder)
{
    return std::find(found.begin(), found.end(), folder) != found.end();
}

TEST(GameFinderWindowsTest, FindsTheGameWhereTheRegistrySaysItIs)
{
    const testsupport::ScratchFolder scratch;
    const std::string installed = scratch.In("Installed\\Zorvan 3");
    const std::string otherGame = scratch.In("Installed\\Zorvan 30");
    const std::string steam = scratch.In("Steam");
    testsupport::MakeGameFolder(installed);
    // Made by the same call as the real game, so only the display name "Zorvan 30" can keep it out
    // of the result.
    testsupport::MakeGameFolder(otherGame);
    testsupport::MakeGameFolder(steam + "\\steamapps\\common\\Zorvan3", "ZORVAN3.exe");

    const std::wstring uninstall = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    // The process id keeps two runs at the same time from sharing an entry.
    const std::wstring entry = uninstall + L"ZorvanFinderTest" + std::to_wstring(GetCurrentProcessId());
    // This object makes the key and the next one finds it there. They are destroyed in reverse
    // order, so location removes its value before name deletes the key.
    const RegistryText name(entry, L"DisplayName", "Zorvan 3");
    const RegistryText location(entry, L"InstallLocation", installed);
    const RegistryText otherName(entry + L"Other", L"DisplayName", "Zorvan 30");
    const RegistryText otherLocation(entry + L"Other", L"InstallLocation", otherGame);
    // Steam writes its path with forward slashes; its games are offered in Windows'
    // own spelling.
    std::string steamPath = steam;
    std::replace(steamPath.begin(), steamPath.end(), '\\', '/');
    // A machine with Steam installed has this value already; it is the case for which before_ is
    // kept.
    const RegistryText steamRoot(L"Software\\Valve\\Steam", L"SteamPath", steamPath);
    std::string steamGame = steam + "\\steamapps\\common\\Zorvan3";
    // The scratch path may itself contain forward slashes, so the expected text is brought to
    // backslashes throughout.
    std::replace(steamGame.begin(), steamGame.end(), '/', '\\');

    const std::vector<std::string> found = core::FindGameFolders(platform::GamePlaces(core::NamesTheGame),
                                                                 {std::chrono::steady_clock::now() + 60s, nullptr});
    EXPECT_TRUE(Holds(found, installed)) << testing::PrintToString(found);
    EXPECT_TRUE(Holds(found, steamGame)) << testing::PrintToString(found);
    // No list is printed here, but the check has weight only because the two above show that
    // uninstall entries and Steam were looked at.
    EXPECT_FALSE(Holds(found, otherGame));
}

}  // namespace
