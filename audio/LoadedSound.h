#pragma once
// The sound code in a module of its own, loaded with its libraries (the decoder, the
// output, TagLib, the loudness meter) by the first call that needs it, not at start.
// A module that cannot be loaded fails each call as a file that cannot be read or
// played would, with the loader's words, and every other function goes on.

#include <memory>
#include <mutex>
#include <string>

#include "audio/Sound.h"

namespace platform {
class LoadedModule;
}

namespace audio {

// The C name under which the module hands out its Sound.
inline constexpr char SoundModuleEntry[] = "zmc_sound_module_entry";
using SoundModuleEntryFunction = const Sound*();

class LoadedSound final : public Sound {
public:
    explicit LoadedSound(std::string modulePath);
    ~LoadedSound() override;
    LoadedSound(const LoadedSound&) = delete;
    LoadedSound& operator=(const LoadedSound&) = delete;

    // Loads nothing: the player loads the module at its first Play.
    std::unique_ptr<Player> MakePlayer(Player::OutputMaker makeOutput) const override;
    // A module that cannot be loaded checks nothing: NotChecked, with the reason.
    FileCheck CheckFile(const std::string& path, const std::atomic<bool>& abandon,
                        CheckProgress* progress) const override;
    std::optional<SongTags> ReadId3v2Tags(const std::string& path) const override;
    GainWriting WriteWithGain(const std::string& path, int steps, const platform::ByteWriter& write,
                              WriteProgress* progress, const std::atomic<bool>& abandon) const override;
    int GainStepsFor(double chosenLufs, double chosenTruePeakDbtp, double originalLufs) const override;
    Conversion ConvertSong(const std::string& path, const ConversionTarget& target, const platform::ByteWriter& write,
                           const platform::ByteRewriter& rewrite, WriteProgress* progress,
                           const std::atomic<bool>& abandon) const override;

    // The module's sound, loaded now if it is not yet; null when it cannot be, and
    // then Problem() tells why in a few English words. Safe from any thread.
    const Sound* Module() const;
    std::string Problem() const;

private:
    const std::string modulePath_;
    mutable std::once_flag loading_;
    mutable std::unique_ptr<platform::LoadedModule> module_;
    mutable const Sound* sound_ = nullptr;
    mutable std::string problem_;
};

}  // namespace audio
