// What a file that is no MPEG audio looks like, over any bytes: each verdict only
// where its magic is, and text only where every byte is one a text editor writes,
// so that no MPEG frame (whose sync needs 0xFF) is ever taken for text. As the check
// does it, on the bytes after the tags at the start too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "audio/check/ForeignFormat.h"
#include "audio/frames/ByteSource.h"
#include "audio/frames/FrameWalk.h"

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

bool HasAt(const std::string& bytes, std::size_t at, const std::string& magic)
{
    return bytes.size() >= at + magic.size() && bytes.compare(at, magic.size(), magic) == 0;
}

bool TextByte(unsigned char byte)
{
    return byte == '\t' || byte == '\n' || byte == '\r' || (byte >= 0x20 && byte != 0x7F && byte < 0xF8);
}

void CheckLookalike(const std::string& bytes)
{
    switch (audio::LookalikeOf(bytes)) {
    case audio::Lookalike::Wav: Require(HasAt(bytes, 0, "RIFF") && HasAt(bytes, 8, "WAVE")); break;
    case audio::Lookalike::Ogg: Require(HasAt(bytes, 0, "OggS")); break;
    case audio::Lookalike::Flac: Require(HasAt(bytes, 0, "fLaC")); break;
    case audio::Lookalike::Mp4: Require(HasAt(bytes, 4, "ftyp")); break;
    case audio::Lookalike::Text:
        Require(!bytes.empty() && std::all_of(bytes.begin(), bytes.end(),
                                              [](char c) { return TextByte(static_cast<unsigned char>(c)); }));
        break;
    case audio::Lookalike::Unknown:
        Require(!(HasAt(bytes, 0, "RIFF") && HasAt(bytes, 8, "WAVE")) && !HasAt(bytes, 0, "OggS") &&
                !HasAt(bytes, 0, "fLaC") && !HasAt(bytes, 4, "ftyp"));
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckLookalike(bytes);
    audio::MemoryBytes source(bytes);
    const audio::FrameWalk walk = audio::WalkFrames(source);
    CheckLookalike(bytes.substr(static_cast<std::size_t>(walk.audioBegin), 512));
    return 0;
}
