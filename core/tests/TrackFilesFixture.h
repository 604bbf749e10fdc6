#pragma once
// A generated game folder with MusicDir pointing at it, and the file checks the
// backup and restore tests share.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/TrackCatalogue.h"
#include "core/TrackFiles.h"
#include "testsupport/AllEntryNames.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "testsupport/Tmpfs.h"
#include "tools/DemoGame.h"

namespace trackfiles_test {

using testsupport::AllEntryNames;
using testsupport::ReadBytes;
using testsupport::TmpfsMount;
using testsupport::WriteBytes;

// A copy that needs a name before it is in place takes a hidden one; the game's
// folder holds no hidden file of its own.
inline bool IsTemporaryName(const std::string& name)
{
    return !name.empty() && name.front() == '.';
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

// Success when the switch went through; otherwise a failure that names the file at
// fault and the reason, as the user reads them.
inline ::testing::AssertionResult Switched(const std::optional<core::SwitchFailure>& failure)
{
    if (!failure)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failure->file << " - " << failure->reason;
}

// The switch's failure as the user reads it: the file at fault and the reason.
inline Text SwitchLines(const std::optional<core::SwitchFailure>& failure)
{
    return failure ? Text{failure->file, failure->reason} : Text{};
}

inline std::string MusName(const core::TrackEntry& entry)
{
    return std::string(entry.stem) + ".mus";
}
inline std::string BakName(const core::TrackEntry& entry)
{
    return std::string(entry.stem) + ".bak";
}

class TrackFilesFixture : public ::testing::Test {
protected:
    // Makes the game under scratch/game and points MusicDir at its music folder.
    void MakeGame(std::size_t trackBytes = 4096) { musicDir_ = demo::MakeDemoGame(GameFolder(), trackBytes); }

    std::string GameFolder() const { return scratch_.Path() + "/game"; }
    std::string Music(const std::string& name) const { return musicDir_ + "/" + name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(std::filesystem::u8path(Music(name))); }

    std::set<std::string> TemporaryFiles() const
    {
        std::set<std::string> temporary;
        for (const auto& name : AllEntryNames(musicDir_))
            if (IsTemporaryName(name))
                temporary.insert(name);
        return temporary;
    }

    testsupport::ScratchFolder scratch_;
    std::string musicDir_;
};

}  // namespace trackfiles_test
