/*
 * Builds a game folder whose tracks are MP3 frames followed by an ID3v1 tag. For each catalogue
 * row MakeDemoGame hands a path, title and artist to WriteTaggedFile, which picks a tune by the
 * file's stem, fits it to the room left beside the tag and writes both in one go. Encoded tunes
 * stay in a map shared by the whole process, so only a tune's first use pays for the encoding.
 */
#include "tools/DemoGame.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include "core/GameFolder.h"
#include "core/Id3v1Record.h"
#include "core/TrackCatalogue.h"
#include "platform/Cp1252.h"
#include "tools/DemoTune.h"
#include "tools/Mp3Encoder.h"
#include "tools/Mp3Fit.h"

namespace fs = std::filesystem;

namespace demo {

namespace {

constexpr std::size_t TagBytes = 128;
constexpr std::uint8_t GenreOther = 12;

// The tunes are mono, so 64 kbit/s sounds well and encodes fast. No info frame: a
// track that repeats or cuts the tune would contradict its frame count.
Mp3Settings TuneSettings()
{
    Mp3Settings settings;
    settings.kbps = 64;
    settings.infoFrame = false;
    return settings;
}

// FNV-1a, so that a name outside the catalogue always gets the same tune.
std::uint32_t HashOf(const std::string& name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// A catalogue stem gives its row number; other names are numbered from the table's size upwards,
// past the rows' own tunes.
std::size_t TuneOf(const std::string& stem)
{
    for (std::size_t row = 0; row < core::TrackTable.size(); ++row) {
        if (core::TrackTable[row].stem == stem)
            return row;
    }
    return core::TrackTable.size() + HashOf(stem);
}

// Each tune is encoded once in a process, as the tests make many demo games.
const std::string& EncodedTune(std::size_t index)
{
    static std::mutex mutex;
    static std::map<std::size_t, std::string> tunes;
    // Held during the encoding too, so a second thread waits for a tune instead of encoding it
    // again.
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = tunes.find(index);
    if (found == tunes.end())
        found = tunes.emplace(index, EncodeMp3(DemoTune(index), TuneSettings())).first;
    // The reference outlives the lock: map entries stay put when others are added, and none is
    // erased.
    return found->second;
}

std::string Id3v1TagBytes(const std::string& title, const std::string& artist)
{
    return core::Id3v1Record({platform::Utf8ToCp1252(title), platform::Utf8ToCp1252(artist), "", "", "", GenreOther});
}

void WriteFile(const fs::path& path, const std::string& content)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path.u8string());
}

}  // namespace

void WriteTaggedFile(const std::string& path, const std::string& title, const std::string& artist, TrackBytes bytes)
{
    // Keeps the subtraction below from wrapping round. 4096 leaves 3968 bytes for the tune, and
    // 128 leaves none.
    if (bytes && *bytes < TagBytes)
        throw std::invalid_argument("a tagged file needs at least 128 bytes");
    const std::string& tune = EncodedTune(TuneOf(fs::u8path(path).stem().u8string()));
    std::string content = bytes ? FitMp3(tune, *bytes - TagBytes) : tune;
    content += Id3v1TagBytes(title, artist);
    WriteFile(fs::u8path(path), content);
}

std::string MakeDemoGame(const std::string& gameFolder, TrackBytes trackBytes)
{
    const fs::path music = fs::u8path(gameFolder) / "data" / "music";
    // Creates gameFolder as well, which the write of the next file relies on.
    fs::create_directories(music);
    WriteFile(fs::u8path(gameFolder) / "Zorvan3.exe", "MZ demo game, not a program\n");
    for (const core::TrackEntry& entry : core::TrackTable) {
        const std::string track = std::string(entry.stem) + ".mus";
        WriteTaggedFile((music / track).u8string(), std::string(entry.mainSong), std::string(entry.mainArtist),
                        trackBytes);
    }
    return core::MusicFolderOf(gameFolder);
}

}  // namespace demo
