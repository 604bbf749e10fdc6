#pragma once
// What the sound code asks of FFmpeg's libraries and LAME: the song in a file the
// game's decoder finds no MPEG audio in, and its conversion into a track's form. The
// Windows program and the tests link it in (LinkedConverter.cpp); the Linux sound
// module loads it from a module of its own on first need (LoadedConverter.cpp), as
// FFmpeg's libraries take longer to load than a first Play may wait.

#include <atomic>
#include <optional>
#include <string>

#include "audio/SoundTypes.h"
#include "audio/frames/ByteSource.h"
#include "platform/FileServices.h"

namespace audio {

// A song the converter read whole, with its loudness.
struct SongFound {
    Song song;
    std::optional<Loudness> loudness;
};

class Converter {
public:
    virtual ~Converter() = default;
    // As CheckSong (convert/SongCheck.h) and ConvertSong (convert/SongConversion.h) do.
    virtual std::optional<SongFound> CheckSong(ByteSource& bytes, const std::atomic<bool>& abandon,
                                               CheckProgress* progress) const = 0;
    virtual Conversion ConvertSong(const std::string& path, const ConversionTarget& target,
                                   const platform::ByteWriter& write, const platform::ByteRewriter& rewrite,
                                   WriteProgress* progress, const std::atomic<bool>& abandon) const = 0;

protected:
    Converter() = default;
    Converter(const Converter&) = default;
    Converter& operator=(const Converter&) = default;
};

// The converter of this program: linked in, or loaded on its first use.
const Converter& TheConverter();

// The C name the converter module exports: a function that returns its converter.
using ConverterModuleEntryFunction = const Converter*();
inline constexpr char ConverterModuleEntry[] = "zmc_converter_module_entry";

}  // namespace audio
