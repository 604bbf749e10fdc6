// BackUp of the 20 tracks of 8 MiB against 20 QFile::copy calls made just as safe:
// each copy's data and its folder entry flushed to disk, no more and no less.
// QFile::copy flushes the data of its copy itself; the reference adds the folder.

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/Benches.h"
#include "bench/Report.h"
#include "core/TrackCatalogue.h"
#include "core/TrackFiles.h"
#include "testsupport/ScratchFolder.h"
#include "tools/DemoGame.h"

namespace bench {

namespace {

constexpr std::size_t TrackBytes = 8u << 20;

void FlushFolder(const std::string& folder)
{
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(handle);
    ::close(handle);
}

// Both sides start from a music folder without backup copies, its removals on disk.
void RemoveBackupCopies(const std::string& musicDir)
{
    for (const auto& entry : core::TrackTable)
        std::filesystem::remove(core::BackupFilePath(musicDir, entry));
    FlushFolder(musicDir);
}

void BackUpTracks(const std::string& musicDir)
{
    if (!core::BackUpTracks(musicDir, [] {}).missing.empty())
        throw std::runtime_error("BackUp left rows without a copy");
}

void CopyEachFlushed(const std::string& musicDir)
{
    for (const auto& entry : core::TrackTable) {
        if (!QFile::copy(QString::fromStdString(core::TrackFilePath(musicDir, entry)),
                         QString::fromStdString(core::BackupFilePath(musicDir, entry))))
            throw std::runtime_error("QFile::copy failed");
        FlushFolder(musicDir);
    }
}

}  // namespace

void BackUp(int pairs)
{
    Progress("BackUp");
    const testsupport::ScratchFolder scratch;
    const std::string musicDir = demo::MakeDemoGame(scratch.Path() + "/game", TrackBytes);
    const auto prepare = [&musicDir] { RemoveBackupCopies(musicDir); };
    Report("BackUp: 20 x 8 MiB vs QFile::copy, both flushed",
           RunInterleaved(pairs, {prepare, [&musicDir] { BackUpTracks(musicDir); }},
                          {prepare, [&musicDir] { CopyEachFlushed(musicDir); }}),
           Milliseconds, 1.20);
}

}  // namespace bench
