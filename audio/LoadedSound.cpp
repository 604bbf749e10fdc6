/*
 * Takes the place of the sound code until it is needed, then forwards to the Sound that the loaded
 * module hands out. The forwarding methods ask Module() first and fall back to a failure value of
 * their own when it gives null. Playing takes a detour: MakePlayer returns a wrapper that asks for
 * the module only in Play.
 */
#include "audio/LoadedSound.h"

#include "platform/LoadedModule.h"

namespace audio {

namespace {

std::string CannotBeLoaded(const std::string& reason)
{
    return "the sound module cannot be loaded (" + reason + ")";
}

// Makes the module's player at the first Play; until then there is nothing to stop.
class PlayerOnFirstPlay final : public Player {
public:
    // Keeps a reference, so the LoadedSound must outlive this player.
    PlayerOnFirstPlay(const LoadedSound& sound, OutputMaker makeOutput)
        : sound_(sound), makeOutput_(std::move(makeOutput))
    {
    }

    void Play(const std::string& path) override
    {
        if (!player_) {
            if (const Sound* const module = sound_.Module()) {
                // The maker can be given away: once player_ is set, this branch is not entered
                // again.
                player_ = module->MakePlayer(std::move(makeOutput_));
            } else {
                // With player_ still null, Status reports this failure, and the next Play comes
                // through here again.
                failed_.state = PlayState::Failed;
                failed_.path = path;
                failed_.problem = PlayProblem::NoSound;
                failed_.problemText = sound_.Problem();
                return;
            }
        }
        player_->Play(path);
    }
    void Stop() override
    {
        if (player_)
            player_->Stop();
        // Forgets a failure to load, back to the default status.
        failed_ = PlayStatus{};
    }
    PlayStatus Status() const override { return player_ ? player_->Status() : failed_; }

private:
    const LoadedSound& sound_;
    OutputMaker makeOutput_;
    std::unique_ptr<Player> player_;
    PlayStatus failed_;
};

}  // namespace

LoadedSound::LoadedSound(std::string modulePath) : modulePath_(std::move(modulePath)) {}

// Defined here, where LoadedModule is a complete type: the header only declares it, and the
// unique_ptr must be able to delete it.
LoadedSound::~LoadedSound() = default;

const Sound* LoadedSound::Module() const
{
    // A failed load returns normally, so it counts as done and is not tried again; concurrent
    // callers wait until sound_ and problem_ are set.
    std::call_once(loading_, [this] {
        module_ = std::make_unique<platform::LoadedModule>(modulePath_);
        if (!module_->Loaded()) {
            problem_ = CannotBeLoaded(module_->Problem());
            return;
        }
        SoundModuleEntryFunction* const entry = module_->Entry<SoundModuleEntryFunction>(SoundModuleEntry);
        // A missing entry and an entry that returns null end the same way, with sound_ null and a
        // reason in problem_.
        sound_ = entry != nullptr ? entry() : nullptr;
        if (sound_ == nullptr)
            problem_ = CannotBeLoaded(modulePath_ + " is no sound module of this program");
    });
    return sound_;
}

std::string LoadedSound::Problem() const
{
    // Makes sure the load was tried, as problem_ is filled only there; it stays empty after a
    // success.
    Module();
    return problem_;
}

std::unique_ptr<Player> LoadedSound::MakePlayer(Player::OutputMaker makeOutput) const
{
    return std::make_unique<PlayerOnFirstPlay>(*this, std::move(makeOutput));
}

FileCheck LoadedSound::CheckFile(const std::string& path, const std::atomic<bool>& abandon,
                                 CheckProgress* progress) const
{
    if (const Sound* const module = Module())
        return module->CheckFile(path, abandon, progress);
    FileCheck failed;
    failed.verdict = Verdict::NotChecked;
    failed.problem = Problem();
    return failed;
}

std::optional<SongTags> LoadedSound::ReadId3v2Tags(const std::string& path) const
{
    if (const Sound* const module = Module())
        return module->ReadId3v2Tags(path);
    return std::nullopt;
}

GainWriting LoadedSound::WriteWithGain(const std::string& path, const int steps, const platform::ByteWriter& write,
                                       WriteProgress* progress, const std::atomic<bool>& abandon) const
{
    if (const Sound* const module = Module())
        return module->WriteWithGain(path, steps, write, progress, abandon);
    return {false, Problem()};
}

int LoadedSound::GainStepsFor(const double chosenLufs, const double chosenTruePeakDbtp, const double originalLufs) const
{
    if (const Sound* const module = Module())
        return module->GainStepsFor(chosenLufs, chosenTruePeakDbtp, originalLufs);
    // Zero steps leave the gain as it is.
    return 0;
}

Conversion LoadedSound::ConvertSong(const std::string& path, const ConversionTarget& target,
                                    const platform::ByteWriter& write, const platform::ByteRewriter& rewrite,
                                    WriteProgress* progress, const std::atomic<bool>& abandon) const
{
    if (const Sound* const module = Module())
        return module->ConvertSong(path, target, write, rewrite, progress, abandon);
    return {false, Problem(), {}};
}

}  // namespace audio
