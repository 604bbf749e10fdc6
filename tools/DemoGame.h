#pragma once
// Demo game folders for trying the tool and for test fixtures.

#include <cstddef>
#include <string>

namespace demo {

// Makes gameFolder/Zorvan3.exe, gameFolder/data/music and the 20 tracks
// <stem>.mus, each trackBytes long (at least 128): MP3-like frames ending in an
// ID3v1 tag whose artist and title are the row's MainArtist and MainSong.
// Returns the music folder.
std::string MakeDemoGame(const std::string& gameFolder, std::size_t trackBytes = 4096);

// Writes one MP3-like file of `bytes` bytes (at least 128) ending in an ID3v1 tag
// with the given UTF-8 title and artist, stored as Windows-1252 and NUL padded to 30.
void WriteTaggedFile(const std::string& path, const std::string& title, const std::string& artist,
                     std::size_t bytes = 4096);

}  // namespace demo
