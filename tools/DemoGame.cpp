#include "tools/DemoGame.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "core/GameFolder.h"
#include "core/TrackCatalogue.h"
#include "platform/Cp1252.h"
#include "tools/Id3v1Record.h"

namespace fs = std::filesystem;

namespace demo {

namespace {

constexpr std::size_t TagBytes = 128;
constexpr std::uint8_t GenreOther = 12;

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, joint stereo: a frame is 417 bytes.
constexpr std::array<char, 4> FrameHeader = {'\xFF', '\xFB', '\x90', '\x64'};
constexpr std::size_t FrameBytes = 417;

// FNV-1a, so that a file's payload depends on its name only.
std::uint32_t SeedOf(const std::string& name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

std::string AudioFrames(std::size_t bytes, std::uint32_t seed)
{
    std::minstd_rand random(seed);
    std::string audio;
    audio.reserve(bytes);
    while (audio.size() < bytes) {
        if (audio.size() % FrameBytes == 0)
            audio.append(FrameHeader.data(), FrameHeader.size());
        else
            audio += static_cast<char>(random() & 0xFF);
    }
    audio.resize(bytes);
    return audio;
}

std::string Id3v1Tag(const std::string& title, const std::string& artist)
{
    return Id3v1Record({platform::Utf8ToCp1252(title), platform::Utf8ToCp1252(artist), "", "", "", GenreOther});
}

void WriteFile(const fs::path& path, const std::string& content)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path.u8string());
}

}  // namespace

void WriteTaggedFile(const std::string& path, const std::string& title, const std::string& artist, std::size_t bytes)
{
    if (bytes < TagBytes)
        throw std::invalid_argument("a tagged file needs at least 128 bytes");
    const std::string name = fs::u8path(path).stem().u8string();
    WriteFile(fs::u8path(path), AudioFrames(bytes - TagBytes, SeedOf(name)) + Id3v1Tag(title, artist));
}

std::string MakeDemoGame(const std::string& gameFolder, std::size_t trackBytes)
{
    const fs::path music = fs::u8path(gameFolder) / "data" / "music";
    fs::create_directories(music);
    WriteFile(fs::u8path(gameFolder) / "Zorvan3.exe", "MZ demo game, not a program\n");
    for (const core::TrackEntry& entry : core::TrackTable) {
        const std::string track = std::string(entry.Stem) + ".mus";
        WriteTaggedFile((music / track).u8string(), std::string(entry.MainSong), std::string(entry.MainArtist),
                        trackBytes);
    }
    return core::MusicFolderOf(gameFolder);
}

}  // namespace demo
