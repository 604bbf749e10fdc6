#pragma once
// A generated game folder with MusicDir pointing at it, and the file checks the
// backup and restore tests share.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/TrackCatalogue.h"
#include "core/TrackFiles.h"
#include "core/WorkingState.h"
#include "tools/DemoGame.h"

namespace trackfiles_test {

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
    in.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::set<std::string> FolderNames(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.insert(item.path().filename());
    return names;
}

// Names our copies give their temporary files while they are being written.
inline bool IsTemporaryName(const std::string& name)
{
    return name.size() > 4 && name.front() == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

using Text = std::vector<std::string>;

// The rows as the user reads them: "<file> - <reason>".
inline Text Lines(const std::vector<core::RowProblem>& problems)
{
    Text lines;
    for (const auto& problem : problems)
        lines.push_back(problem.fileName + " - " + problem.reason);
    return lines;
}

inline std::string MusName(const core::TTrackEntry& entry)
{
    return std::string(entry.Stem) + ".mus";
}
inline std::string BakName(const core::TTrackEntry& entry)
{
    return std::string(entry.Stem) + ".bak";
}

// A tmpfs mounted over a folder for as long as the object lives; Mounted() is false
// where the process may not mount (then the test skips).
class TmpfsMount {
public:
    TmpfsMount(const std::string& folder, const std::string& size) : folder_(folder), options_("size=" + size)
    {
        std::filesystem::create_directories(folder_);
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options_.c_str()) == 0;
        if (!mounted_)
            error_ = std::strerror(errno);
    }
    ~TmpfsMount()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    bool MakeReadOnly()
    {
        return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
    }

private:
    std::string folder_;
    std::string options_;
    bool mounted_ = false;
    std::string error_;
};

class GameFolderTest : public ::testing::Test {
protected:
    void TearDown() override { core::ClearWorkingState(); }

    // Makes the game under scratch/game and points MusicDir at its music folder.
    void MakeGame(std::size_t trackBytes = 4096)
    {
        musicDir_ = demo::MakeDemoGame(GameFolder(), trackBytes);
        core::MusicDir = musicDir_;
    }

    std::string GameFolder() const { return scratch_.Path() + "/game"; }
    std::string Music(const std::string& name) const { return musicDir_ + "/" + name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Music(name)); }

    std::set<std::string> TemporaryFiles() const
    {
        std::set<std::string> temporary;
        for (const auto& name : FolderNames(musicDir_))
            if (IsTemporaryName(name))
                temporary.insert(name);
        return temporary;
    }

    demo::ScratchFolder scratch_;
    std::string musicDir_;
};

}  // namespace trackfiles_test
