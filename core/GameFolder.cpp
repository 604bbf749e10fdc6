#include "core/GameFolder.h"

#include "core/AsciiCase.h"
#include "core/BackupCopies.h"
#include "core/TrackCatalogue.h"
#include "platform/FileServices.h"
#include "platform/FolderNames.h"
#include "platform/Paths.h"

namespace core {

namespace {

constexpr char GameExecutable[] = "Zorvan3.exe";

}  // namespace

bool HoldsGameExecutable(const std::string& gameDir)
{
    // The exact name first: a folder that may be passed through but not listed still
    // holds the game.
    if (platform::FileExists(gameDir + platform::PathDelim + GameExecutable))
        return true;
    const auto isExecutable = [](const std::string& name) { return EqualIgnoringAsciiCase(name, GameExecutable); };
    return !platform::FolderNamesOrNone(gameDir, platform::EntryKind::File, isExecutable).empty();
}

// Normalised so that a folder typed with a trailing or doubled separator, a "."
// segment or a relative name still yields the folder the track list reports, and
// the catalogue rows match the listed files; resolved as the system resolves it, so
// that it lies in the folder whose executable was found.
std::string MusicFolderOf(const std::string& gameDir)
{
    return platform::ResolvedFolder(gameDir + platform::PathDelim + "data" + platform::PathDelim + "music");
}

std::optional<std::string> MusicFolderOfGame(const std::string& typedFolder)
{
    if (!HoldsGameExecutable(typedFolder))
        return std::nullopt;
    return MusicFolderOf(typedFolder);
}

bool BackupMarkerExists(const CatalogueNames& names)
{
    return BackupCopies(names).HasCopy(BackupMarkerTrack());
}

}  // namespace core
