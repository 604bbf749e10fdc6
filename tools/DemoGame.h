#pragma once
// Demo game folders for trying the tool and for test fixtures. Their tracks are MP3
// music that plays: each row's tune of its own (tools/DemoTune.h), encoded with LAME.

#include <cstddef>
#include <optional>
#include <string>

namespace demo {

// A track's size in bytes, at least 128, met to the byte (tools/Mp3Fit.h: the tune
// repeats, or is cut, to fill it); or WholeTune: the tune once through and the tag.
using TrackBytes = std::optional<std::size_t>;
inline constexpr TrackBytes WholeTune = std::nullopt;

// Makes gameFolder/Zorvan3.exe, gameFolder/data/music and the 20 tracks
// <stem>.mus, each trackBytes long: MP3 frames of the row's tune ending in an ID3v1
// tag whose artist and title are the row's MainArtist and MainSong. Returns the
// music folder.
std::string MakeDemoGame(const std::string& gameFolder, TrackBytes trackBytes = 4096);

// Writes one MP3 file of `bytes` bytes ending in an ID3v1 tag with the given UTF-8
// title and artist, stored as Windows-1252 and NUL padded to 30. A file named like
// a row's track gets that row's tune; any other name a tune of its own.
void WriteTaggedFile(const std::string& path, const std::string& title, const std::string& artist,
                     TrackBytes bytes = 4096);

}  // namespace demo
