/*
 * Searches known places for folders that hold the game's executable. Finder picks a walk by the
 * kind of place; Steam libraries, Windows drives, prefixes and game homes lead into one another,
 * and each candidate folder ends in Weigh, which adds it to the result. Two sets of file
 * identities, shared by all places of one search, stop loops and repeats. The time limit and the
 * abandon flag are checked between steps, so a search cut short still returns what it has found.
 */
#include "core/GameFinder.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <utility>

#include "core/AsciiCase.h"
#include "core/GameFolder.h"
#include "core/SteamLibraries.h"
#include "platform/FileServices.h"
#include "platform/FolderNames.h"
#include "platform/InputFile.h"
#include "platform/Paths.h"

namespace core {

namespace {

using platform::PlaceKind;

// Steam's own files are a few kilobytes; libraryfolders.vdf of many libraries stays
// far below this.
constexpr std::size_t LongestSteamFile = 1024 * 1024;

std::string Joined(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && (folder.back() == '/' || folder.back() == platform::PathDelim))
        return folder + name;
    return folder + platform::PathDelim + name;
}

// The file's bytes, or nothing where it cannot be read whole or is longer than Steam
// writes its files. Read a block at a time: a library holds hundreds of manifests of
// a few hundred bytes each.
std::optional<std::string> SmallFileText(const std::string& path)
{
    // Nothing is returned for a file that fails partway, so the callers never parse a cut-off
    // text. An empty file gives an empty string, not nothing.
    platform::InputFile file(path);
    if (!file.IsOpen())
        return std::nullopt;
    constexpr std::size_t BlockBytes = 16 * 1024;
    std::string text;
    char block[BlockBytes];
    for (;;) {
        const std::optional<std::size_t> read = file.Read(block, BlockBytes);
        if (!read)
            return std::nullopt;
        if (*read == 0)
            return text;
        text.append(block, *read);
        // Checked after each block, so memory stays within the limit plus one block of 16 KiB; a
        // file of exactly 1 MiB still passes.
        if (text.size() > LongestSteamFile)
            return std::nullopt;
    }
}

// Gives std::set an order for identities: by volume, then by file within the volume.
struct IdentityOrder {
    bool operator()(const platform::FileIdentity& a, const platform::FileIdentity& b) const
    {
        return std::make_pair(a.volume, a.file) < std::make_pair(b.volume, b.file);
    }
};

// The state of one search. Folders are found in the order of the walk, and the caller's order of
// places is kept.
class Finder {
public:
    explicit Finder(const FinderLimits& limits) : limits_(limits) {}

    void Look(const platform::GamePlace& place)
    {
        switch (place.kind) {
        case PlaceKind::SteamRoot: return LookInSteamRoot(place.path);
        case PlaceKind::WindowsRoot: return LookInWindowsRoot(place.path);
        case PlaceKind::PrefixHome: return LookInPrefixHome(place.path);
        case PlaceKind::GameHome: return LookInGameHome(place.path);
        case PlaceKind::GameFolder: return Consider(place.path);
        }
    }

    bool OutOfTime() const
    {
        // The abandon flag is optional; where there is one, it is read on every check, so another
        // thread can end the search early.
        return (limits_.abandon && limits_.abandon->load()) || std::chrono::steady_clock::now() > limits_.deadline;
    }

    // Callable only on an expiring Finder, as it moves the list out and leaves the object with
    // nothing more to give.
    std::vector<std::string> Found() && { return std::move(found_); }

private:
    using Visited = std::set<platform::FileIdentity, IdentityOrder>;

    // Whether the folder is there and not yet in `visited` under any name: each folder
    // is looked into once, and weighed as the game's once, so a link that leads back,
    // or two names of one library, cost nothing more.
    static bool FirstVisit(const std::string& folder, Visited& visited)
    {
        // A folder without an identity, such as one that does not exist, counts as no first visit,
        // so callers need no separate test for it.
        const std::optional<platform::FileIdentity> identity = platform::IdentityOf(folder);
        return identity && visited.insert(*identity).second;
    }
    bool FirstLook(const std::string& folder) { return FirstVisit(folder, lookedInto_); }

    std::vector<std::string> SubFolders(const std::string& folder) const
    {
        // An empty list ends the callers' loops at once when the time is up.
        if (OutOfTime())
            return {};
        std::vector<std::string> names =
            platform::FolderNamesOrNone(folder, platform::EntryKind::Folder, [](const std::string&) { return true; });
        // A file system may list names in any order; sorting makes the order of the results
        // repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The sub-folder whose name is `name` in any case, as Wine finds it.
    std::optional<std::string> SubFolderInAnyCase(const std::string& folder, const std::string& name) const
    {
        const std::vector<std::string> names = platform::FolderNamesOrNone(
            folder, platform::EntryKind::Folder,
            [&name](const std::string& entry) { return EqualIgnoringAsciiCase(entry, name); });
        if (names.empty())
            return std::nullopt;
        // Where several spellings exist, the first in byte order is taken, so "Games" goes before
        // "games" on every run.
        return Joined(folder, *std::min_element(names.begin(), names.end()));
    }

    void Consider(const std::string& folder) { Weigh(folder, platform::IdentityOf(folder)); }

    void Weigh(const std::string& folder, const std::optional<platform::FileIdentity>& identity)
    {
        // The order of the tests matters. A folder is marked as weighed only while time is left
        // and it has an identity, and it is marked before the executable is looked for, so a
        // folder without the game is not searched again either.
        if (!OutOfTime() && identity && weighed_.insert(*identity).second && HoldsGameExecutable(folder))
            found_.push_back(folder);
    }

    void LookInSteamRoot(const std::string& root)
    {
        // The root is a library of its own and goes first, so it is searched even when the list is
        // unreadable. If the list names it again, FirstLook drops the repeat.
        std::vector<std::string> libraries = {root};
        if (const std::optional<std::string> list =
                SmallFileText(Joined(Joined(root, "steamapps"), "libraryfolders.vdf"))) {
            const std::vector<std::string> listed = SteamLibraryFolders(*list);
            libraries.insert(libraries.end(), listed.begin(), listed.end());
        }
        for (const std::string& library : libraries) {
            if (!OutOfTime() && FirstLook(library))
                LookInSteamLibrary(Joined(library, "steamapps"));
        }
    }

    void LookInSteamLibrary(const std::string& steamapps)
    {
        const std::string common = Joined(steamapps, "common");
        std::vector<std::string> manifests =
            platform::FolderNamesOrNone(steamapps, platform::EntryKind::File, [](const std::string& name) {
                // rfind with position 0 tests only the start of the name. "appmanifest_12.ACF"
                // passes, as the ending may be in any case.
                return name.rfind("appmanifest_", 0) == 0 && name.size() > 4 &&
                       EqualIgnoringAsciiCase(name.substr(name.size() - 4), ".acf");
            });
        std::sort(manifests.begin(), manifests.end());
        // Manifests go before the plain listing of the common folder. A folder reached both ways
        // is weighed once, under the name its manifest gives.
        for (const std::string& manifest : manifests) {
            if (OutOfTime())
                return;
            if (const std::optional<std::string> text = SmallFileText(Joined(steamapps, manifest))) {
                if (const std::optional<std::string> folder = SteamInstallFolder(*text))
                    Consider(Joined(common, *folder));
            }
        }
        // Also catches games that lie in the library without a readable manifest.
        for (const std::string& game : SubFolders(common))
            Consider(Joined(common, game));
        // Each sub-folder here can hold a Wine prefix of its own, with the Windows drive under
        // pfx/drive_c, where a game may have been installed by hand.
        const std::string prefixes = Joined(steamapps, "compatdata");
        for (const std::string& prefix : SubFolders(prefixes))
            LookInWindowsRoot(Joined(Joined(Joined(prefixes, prefix), "pfx"), "drive_c"));
    }

    void LookInWindowsRoot(const std::string& drive)
    {
        // The time is checked first, so a drive is not marked as looked into when it is in fact
        // skipped.
        if (OutOfTime() || !FirstLook(drive))
            return;
        for (const char* home : {"Program Files", "Program Files (x86)", "Games", "GOG Games"}) {
            if (const std::optional<std::string> folder = SubFolderInAnyCase(drive, home))
                LookInGameHome(*folder);
        }
    }

    void LookInPrefixHome(const std::string& home)
    {
        if (OutOfTime() || !FirstLook(home))
            return;
        // A sub-folder without a drive_c costs one identity lookup: FirstLook turns it away.
        for (const std::string& prefix : SubFolders(home))
            LookInWindowsRoot(Joined(Joined(home, prefix), "drive_c"));
    }

    void LookInGameHome(const std::string& home)
    {
        if (OutOfTime() || !FirstLook(home))
            return;
        for (const std::string& name : SubFolders(home)) {
            const std::string folder = Joined(home, name);
            const std::optional<platform::FileIdentity> identity = platform::IdentityOf(folder);
            // A link back to a folder looked into already, such as the home itself,
            // would offer its games again under a longer name.
            if (identity && lookedInto_.count(*identity) != 0)
                continue;
            // The identity is already known, so Weigh takes it instead of looking it up again as
            // Consider would.
            Weigh(folder, identity);
            // Goes one level deeper and no further: home/a and home/a/b are weighed, home/a/b/c is
            // not. The exception is a drive_c, which marks home/a as a prefix and is searched as a
            // Windows drive.
            for (const std::string& inner : SubFolders(folder)) {
                if (EqualIgnoringAsciiCase(inner, "drive_c"))
                    LookInWindowsRoot(Joined(folder, inner));
                else
                    Consider(Joined(folder, inner));
            }
        }
    }

    // Held by reference, so the limits must outlive the Finder.
    const FinderLimits& limits_;
    // Kept apart from the weighed folders because the two answer different questions: a folder
    // weighed as a possible game may still have to be looked into as a home or drive later.
    Visited lookedInto_;
    Visited weighed_;
    std::vector<std::string> found_;
};

// Letters and digits alone, lower case: "Zorvan 3", "ZORVAN3" and "zorvan-3" alike.
std::string Squeezed(const std::string& name)
{
    std::string squeezed;
    for (const char c : name) {
        // The cast is needed because isalnum and tolower are undefined for negative values, which
        // bytes beyond ASCII have where char is signed.
        if (std::isalnum(static_cast<unsigned char>(c)))
            squeezed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return squeezed;
}

}  // namespace

bool NamesTheGame(const std::string& displayName)
{
    // "Zorvan 3: Gold" becomes "zorvan3gold" and passes; "Zorvan 30" fails on the digit at index
    // 7, and "The Zorvan 3" fails because the match must be at the start.
    const std::string squeezed = Squeezed(displayName);
    // "zorvan3" but not "zorvan30": the number must end there.
    return squeezed.rfind("zorvan3", 0) == 0 &&
           (squeezed.size() == 7 || !std::isdigit(static_cast<unsigned char>(squeezed[7])));
}

std::vector<std::string> FindGameFolders(const std::vector<platform::GamePlace>& places, const FinderLimits& limits)
{
    Finder finder(limits);
    for (const platform::GamePlace& place : places) {
        if (finder.OutOfTime())
            break;
        finder.Look(place);
    }
    return std::move(finder).Found();
}

std::vector<std::string> FindInstalledGame(const FinderLimits& limits)
{
    // The places are gathered before the search starts, without the limits; these apply from the
    // first place on.
    return FindGameFolders(platform::GamePlaces(NamesTheGame), limits);
}

}  // namespace core
