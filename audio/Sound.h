#pragma once
// Everything the windows ask of the sound code, behind one interface: the program
// links it in (BuiltInSound) or, on Linux, loads it with its libraries on the first
// play, check or tag read (LoadedSound), so that starting maps none of them.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "audio/Player.h"
#include "audio/SoundTypes.h"
#include "platform/FileServices.h"

namespace audio {

class Sound {
public:
    virtual ~Sound() = default;

    // A player into the outputs makeOutput makes; the system's sound when it is empty.
    virtual std::unique_ptr<Player> MakePlayer(Player::OutputMaker makeOutput) const = 0;
    // As the sound code's CheckFile (check/FileCheck.h), ReadId3v2Tags (tags/SongTags.h),
    // WriteWithGain (gain/GainWrite.h) and GainStepsFor (gain/LosslessGain.h) do.
    virtual FileCheck CheckFile(const std::string& path, const std::atomic<bool>& abandon,
                                CheckProgress* progress) const = 0;
    virtual std::optional<SongTags> ReadId3v2Tags(const std::string& path) const = 0;
    virtual GainWriting WriteWithGain(const std::string& path, int steps, const platform::ByteWriter& write,
                                      WriteProgress* progress, const std::atomic<bool>& abandon) const = 0;
    virtual int GainStepsFor(double chosenLufs, double chosenTruePeakDbtp, double originalLufs) const = 0;
    // As ConvertSong (convert/SongConversion.h) does.
    virtual Conversion ConvertSong(const std::string& path, const ConversionTarget& target,
                                   const platform::ByteWriter& write, const platform::ByteRewriter& rewrite,
                                   WriteProgress* progress, const std::atomic<bool>& abandon) const = 0;

protected:
    Sound() = default;
    Sound(const Sound&) = default;
    Sound& operator=(const Sound&) = default;
};

}  // namespace audio
