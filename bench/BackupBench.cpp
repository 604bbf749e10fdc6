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
#include "core/WorkingState.h"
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
void RemoveBackupCopies()
{
    for (const auto& entry : core::TrackTable)
        std::filesystem::remove(core::BackupFilePath(entry));
    FlushFolder(core::MusicDir);
}

void BackUpTracks()
{
    if (!core::BackUpTracks([] {}).missing.empty())
        throw std::runtime_error("BackUp left rows without a copy");
}

void CopyEachFlushed()
{
    for (const auto& entry : core::TrackTable) {
        if (!QFile::copy(QString::fromStdString(core::TrackFilePath(entry)),
                         QString::fromStdString(core::BackupFilePath(entry))))
            throw std::runtime_error("QFile::copy failed");
        FlushFolder(core::MusicDir);
    }
}

}  // namespace

void BackUp(int pairs)
{
    Progress("BackUp");
    const testsupport::ScratchFolder scratch;
    core::MusicDir = demo::MakeDemoGame(scratch.Path() + "/game", TrackBytes);
    Report("BackUp: 20 x 8 MiB vs QFile::copy, both flushed",
           RunInterleaved(pairs, {RemoveBackupCopies, BackUpTracks}, {RemoveBackupCopies, CopyEachFlushed}),
           Milliseconds, 1.20);
    core::ClearWorkingState();
}

}  // namespace bench
