/*
 * Implements Sound by passing each call straight to functions linked into the same binary. The one
 * object behind it holds no data of its own; what a call needs comes in its arguments, apart from
 * the converter that TheConverter() supplies.
 */
#include "audio/BuiltInSound.h"

#include "audio/check/FileCheck.h"
#include "audio/convert/Converter.h"
#include "audio/gain/GainWrite.h"
#include "audio/gain/LosslessGain.h"
#include "audio/play/FilePlayer.h"
#include "audio/tags/SongTags.h"

namespace audio {

namespace {

class LinkedSound final : public Sound {
public:
    std::unique_ptr<Player> MakePlayer(Player::OutputMaker makeOutput) const override
    {
        // An empty maker means the system's sound; it is replaced here because a default argument
        // steps in only when the argument is left out.
        return std::make_unique<FilePlayer>(makeOutput ? std::move(makeOutput) : FilePlayer::SystemSound);
    }
    FileCheck CheckFile(const std::string& path, const std::atomic<bool>& abandon,
                        CheckProgress* progress) const override
    {
        // The audio:: prefix is needed wherever a member and a free function share a name: without
        // it the lookup would stop at the member.
        return audio::CheckFile(path, abandon, progress, &TheConverter());
    }
    std::optional<SongTags> ReadId3v2Tags(const std::string& path) const override { return audio::ReadId3v2Tags(path); }
    GainWriting WriteWithGain(const std::string& path, const int steps, const platform::ByteWriter& write,
                              WriteProgress* progress, const std::atomic<bool>& abandon) const override
    {
        return audio::WriteWithGain(path, steps, write, progress, abandon);
    }
    int GainStepsFor(const double chosenLufs, const double chosenTruePeakDbtp, const double originalLufs) const override
    {
        return audio::GainStepsFor(chosenLufs, chosenTruePeakDbtp, originalLufs);
    }
    Conversion ConvertSong(const std::string& path, const ConversionTarget& target, const platform::ByteWriter& write,
                           const platform::ByteRewriter& rewrite, WriteProgress* progress,
                           const std::atomic<bool>& abandon) const override
    {
        return TheConverter().ConvertSong(path, target, write, rewrite, progress, abandon);
    }
};

}  // namespace

const Sound& BuiltInSound()
{
    static const LinkedSound sound;
    return sound;
}

}  // namespace audio
