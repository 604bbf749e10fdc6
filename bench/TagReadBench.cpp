// The tag read of a 2 GiB sparse file against a 1 KiB file: reading the last 128
// bytes must cost the same whatever lies before them.

#include <fstream>
#include <iterator>
#include <string>

#include "bench/Benches.h"
#include "bench/Report.h"
#include "core/Id3v1Tag.h"
#include "testsupport/ScratchFolder.h"
#include "tools/DemoGame.h"

namespace bench {

namespace {

constexpr int ReadsPerRun = 2000;  // one read alone is too short for the clock
constexpr std::streamoff SparseBytes = std::streamoff(2) << 30;

// size bytes, of which only the tag at the end is written, so the rest takes no disk.
void MakeSparseCopyOfTag(const std::string& tagged, const std::string& sparse)
{
    std::ifstream in(tagged, std::ios::binary);
    in.seekg(-128, std::ios::end);
    const std::string tag((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(sparse, std::ios::binary);
    out.seekp(SparseBytes - 128);
    out.write(tag.data(), static_cast<std::streamsize>(tag.size()));
}

Contender Reads(const std::string& file)
{
    return {{}, [file] {
                core::Id3v1Tag tag;
                for (int i = 0; i < ReadsPerRun; ++i)
                    core::ReadId3v1Tag(file, tag);
            }};
}

}  // namespace

void TagRead(int pairs)
{
    Progress("tag read");
    const testsupport::ScratchFolder scratch;
    const std::string small = scratch.Path() + "/small.mp3";
    const std::string large = scratch.Path() + "/large.mp3";
    demo::WriteTaggedFile(small, "Song", "Artist", 1024);
    MakeSparseCopyOfTag(small, large);
    const Measure perRead{"us", 1e6 / ReadsPerRun};
    Report("tag read: 2 GiB sparse file vs 1 KiB file", RunInterleaved(pairs, Reads(large), Reads(small)), perRead,
           1.10);
}

}  // namespace bench
