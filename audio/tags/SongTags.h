#pragma once
// The artist and title that a file's ID3v2 tag names, for showing beside those of
// the ID3v1 tag that the game's own tracks carry.

#include <cstddef>
#include <optional>
#include <string>

#include "audio/SoundTypes.h"

namespace audio {

// The most characters of an artist or title that are kept: more than any name
// needs, and a tag may claim megabytes.
inline constexpr std::size_t LongestTagText = 1024;

// From the ID3v2 tag (version 2.2, 2.3 or 2.4) at the file's start; nothing when the
// file has none or cannot be read. Only the tag's bytes are read, and never written.
// Never throws, whatever the bytes.
std::optional<SongTags> ReadId3v2Tags(const std::string& path);

// The same from the file's first bytes: as many as the tag claims, or all there are.
std::optional<SongTags> Id3v2TagsIn(const std::string& fileStart);

}  // namespace audio
