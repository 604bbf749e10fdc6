#include "audio/check/ForeignFormat.h"

#include <algorithm>

namespace audio {

namespace {

bool HasAt(const std::string& bytes, std::size_t at, const char* magic)
{
    const std::size_t length = std::char_traits<char>::length(magic);
    return at + length <= bytes.size() && bytes.compare(at, length, magic) == 0;
}

// Printable ASCII with the usual line and tab controls, or UTF-8 beyond it: bytes a
// text editor writes, and no MPEG frame can be made of (its sync needs 0xFF).
bool LooksLikeText(const std::string& bytes)
{
    if (bytes.empty())
        return false;
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || byte == '\n' || byte == '\r' || (byte >= 0x20 && byte != 0x7F && byte < 0xF8);
    });
}

}  // namespace

Lookalike LookalikeOf(const std::string& firstBytes)
{
    if (HasAt(firstBytes, 0, "RIFF") && HasAt(firstBytes, 8, "WAVE"))
        return Lookalike::Wav;
    if (HasAt(firstBytes, 0, "OggS"))
        return Lookalike::Ogg;
    if (HasAt(firstBytes, 0, "fLaC"))
        return Lookalike::Flac;
    if (HasAt(firstBytes, 4, "ftyp"))
        return Lookalike::Mp4;
    if (LooksLikeText(firstBytes))
        return Lookalike::Text;
    return Lookalike::Unknown;
}

}  // namespace audio
