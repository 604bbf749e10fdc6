/*
 * Matches the catalogue's names against one listing of a music folder and answers later questions
 * from the result. Read lists the folder through a filter, the constructor runs FindName for the
 * track and backup of each row, and the lookups index the two arrays by the row's place in
 * TrackTable. Nothing is refreshed: a change in the folder shows only in a newly made object.
 */
#include "core/CatalogueNames.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/AsciiCase.h"
#include "platform/FolderNames.h"
#include "platform/Paths.h"

namespace core {

namespace {

// Whether the name is one the catalogue may mean, in any case: the names worth
// keeping from a folder that may hold thousands.
bool MayBeCatalogueName(const std::string& name)
{
    // Built on the first call and kept, as the filter runs for each entry of the folder.
    static const std::vector<std::string> catalogue = [] {
        std::vector<std::string> names;
        for (const TrackEntry& row : TrackTable) {
            names.push_back(TrackFileName(row));
            names.push_back(BackupFileName(row));
        }
        return names;
    }();
    return std::any_of(catalogue.begin(), catalogue.end(),
                       [&name](const std::string& wanted) { return EqualIgnoringAsciiCase(name, wanted); });
}

std::size_t RowIndex(const TrackEntry& row)
{
    // The row must be an element of TrackTable itself: a copy has another address and gives a
    // meaningless index.
    return static_cast<std::size_t>(&row - TrackTable.data());
}

}  // namespace

FoundName FindName(const std::vector<std::string>& names, std::string_view wanted)
{
    FoundName found{std::string(wanted), {}};
    // An exact name wins outright, so other spellings beside it are not reported as rivals.
    if (std::find(names.begin(), names.end(), wanted) != names.end())
        return found;
    for (const std::string& name : names) {
        if (EqualIgnoringAsciiCase(name, wanted))
            found.rivals.push_back(name);
    }
    // Wanted "a.mus": with A.MUS alone, the name becomes A.MUS and no rival is left; with A.MUS
    // and A.mus, the name stays a.mus and both are rivals.
    if (found.rivals.size() == 1) {
        found.name = found.rivals.front();
        found.rivals.clear();
    }
    std::sort(found.rivals.begin(), found.rivals.end());
    return found;
}

// With no names to match, each lookup falls back to the catalogue's spelling.
CatalogueNames::CatalogueNames() : CatalogueNames(std::string(), {}) {}

CatalogueNames::CatalogueNames(std::string musicDir, const std::vector<std::string>& names)
    : musicDir_(std::move(musicDir))
{
    for (std::size_t row = 0; row < TrackCount; ++row) {
        tracks_[row] = FindName(names, TrackFileName(TrackTable[row]));
        backups_[row] = FindName(names, BackupFileName(TrackTable[row]));
    }
}

CatalogueNames CatalogueNames::Read(const std::string& musicDir)
{
    return CatalogueNames(musicDir,
                          platform::FolderNamesOrNone(musicDir, platform::EntryKind::Any, MayBeCatalogueName));
}

const FoundName& CatalogueNames::Track(const TrackEntry& row) const
{
    return tracks_.at(RowIndex(row));
}

const FoundName& CatalogueNames::Backup(const TrackEntry& row) const
{
    return backups_.at(RowIndex(row));
}

std::string CatalogueNames::TrackPath(const TrackEntry& row) const
{
    return platform::JoinPath(musicDir_, Track(row).name);
}

std::string CatalogueNames::BackupPath(const TrackEntry& row) const
{
    return platform::JoinPath(musicDir_, Backup(row).name);
}

const TrackEntry* CatalogueNames::RowOfTrack(const std::string& path) const
{
    for (const TrackEntry& row : TrackTable) {
        // With rivals, the name is only the catalogue's spelling, under which the folder listed no
        // file, so the row is passed over.
        if (Track(row).rivals.empty() && TrackPath(row) == path)
            return &row;
    }
    return nullptr;
}

}  // namespace core
