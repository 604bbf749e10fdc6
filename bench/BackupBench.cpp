// BackUp of the 20 tracks of 8 MiB against 20 QFile::copy calls made just as safe:
// each copy's data and its folder entry flushed to disk, no more and no less.
// QFile::copy flushes the data of its copy itself; the reference adds the folder.
// Once in the temporary folder, and once each on a volume of its own: XFS with
// shared blocks, where a copy need not copy at all, and ext4. Then the room the
// backup copy of a sparse track takes, against the track's own.

#include <fcntl.h>
#include <sys/stat.h>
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
#include "platform/FileHandle.h"
#include "testsupport/FileBytes.h"
#include "testsupport/LoopVolume.h"
#include "testsupport/ScratchFolder.h"
#include "tools/DemoGame.h"

namespace bench {

namespace {

constexpr std::size_t TrackBytes = 8u << 20;

void FlushFolder(const std::string& folder)
{
    const platform::FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ::fsync(handle.Get());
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

void BackUpAgainstQFileCopy(const std::string& what, const std::string& gameFolder, int pairs, double goal)
{
    const std::string musicDir = demo::MakeDemoGame(gameFolder, TrackBytes);
    const auto prepare = [&musicDir] { RemoveBackupCopies(musicDir); };
    Report(what,
           RunInterleaved(pairs, {prepare, [&musicDir] { BackUpTracks(musicDir); }},
                          {prepare, [&musicDir] { CopyEachFlushed(musicDir); }}),
           Milliseconds, goal);
}

void BackUpOnVolume(const std::string& what, testsupport::VolumeFormat format, int pairs, double goal)
{
    Progress(what);
    const testsupport::ScratchFolder scratch;
    // Room for the tracks, their backup copies and the reference's copies at once.
    testsupport::LoopVolume volume(scratch.Path() + "/volume", format, "1G");
    if (!volume.Mounted()) {
        Progress(what + ": left out, " + testsupport::NoLoopVolume);
        return;
    }
    BackUpAgainstQFileCopy(what, scratch.Path() + "/volume/game", pairs, goal);
}

std::uint64_t AllocatedBytes(const std::string& path)
{
    struct stat state {};
    if (::stat(path.c_str(), &state) != 0)
        throw std::runtime_error("cannot look at " + path);
    return static_cast<std::uint64_t>(state.st_blocks) * 512;
}

}  // namespace

void BackUp(int pairs)
{
    Progress("BackUp");
    const testsupport::ScratchFolder scratch;
    BackUpAgainstQFileCopy("BackUp: 20 x 8 MiB vs QFile::copy, both flushed", scratch.Path() + "/game", pairs, 1.20);
    BackUpOnVolume("BackUp on XFS with reflink: 20 x 8 MiB vs QFile::copy, both flushed",
                   testsupport::VolumeFormat::XfsWithReflink, pairs, 0.20);
    BackUpOnVolume("BackUp on ext4: 20 x 8 MiB vs QFile::copy, both flushed", testsupport::VolumeFormat::Ext4, pairs,
                   1.00);
}

// A track of 2 GiB that holds its audio at the start and its tag at the end, holes
// between: its backup copy is to take no more room on disk than the track.
void SparseBackUp(int pairs)
{
    Progress("BackUp of a sparse track");
    const testsupport::ScratchFolder scratch;
    const std::string musicDir = demo::MakeDemoGame(scratch.Path() + "/game");
    const std::string track = core::TrackFilePath(musicDir, core::ProbeTrack());
    const std::string audio = testsupport::ReadBytes(track);
    constexpr off_t SparseBytes = off_t{2} << 30;
    {
        const platform::FileHandle file(::open(track.c_str(), O_WRONLY | O_CLOEXEC));
        const std::string tag = audio.substr(audio.size() - 128);
        if (::ftruncate(file.Get(), SparseBytes) != 0 ||
            ::pwrite(file.Get(), tag.data(), tag.size(), SparseBytes - 128) != static_cast<ssize_t>(tag.size()) ||
            ::fsync(file.Get()) != 0)
            throw std::runtime_error("cannot make the sparse track");
    }
    Pairs sizes;
    for (int pair = 0; pair < pairs; ++pair) {
        RemoveBackupCopies(musicDir);
        BackUpTracks(musicDir);
        sizes.ours.push_back(static_cast<double>(AllocatedBytes(core::BackupFilePath(musicDir, core::ProbeTrack()))));
        sizes.reference.push_back(static_cast<double>(AllocatedBytes(track)));
    }
    Report("BackUp: disk room of the copy of a 2 GiB sparse track vs the track's", sizes, Mebibytes, 1.00);
}

}  // namespace bench
