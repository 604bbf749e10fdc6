/*
 * Wraps two ways of making a track's new content as callables of one shape, and runs the given one
 * on a background thread through core::SwitchTrackFrom. The window's side follows progress and end
 * through atomics and sets a third to call the work off; the failure is handed over only after a
 * join.
 */
#include "ui/WrittenSwitch.h"

#include "core/Id3v1Record.h"

namespace ui {

TrackWriting WithGain(const audio::Sound& sound, const std::string& chosen, const int steps)
{
    // The sound is held by reference, the name and steps by value, since the caller's own may be
    // gone once the thread runs.
    return [&sound, chosen, steps](const platform::ByteWriter& write, const platform::ByteRewriter&,
                                   audio::WriteProgress& progress,
                                   const std::atomic<bool>& abandon) -> std::optional<std::string> {
        const audio::GainWriting written = sound.WriteWithGain(chosen, steps, write, &progress, abandon);
        return written.complete ? std::nullopt : std::optional<std::string>(written.problem);
    };
}

TrackWriting Converted(const audio::Sound& sound, const std::string& chosen, const audio::ConversionTarget& target)
{
    return [&sound, chosen, target](const platform::ByteWriter& write, const platform::ByteRewriter& rewrite,
                                    audio::WriteProgress& progress,
                                    const std::atomic<bool>& abandon) -> std::optional<std::string> {
        const audio::Conversion converted = sound.ConvertSong(chosen, target, write, rewrite, &progress, abandon);
        if (!converted.complete)
            return converted.problem;
        // The tool's tag lines read ID3v1: the song's names go there, and nowhere else.
        const std::string tag = core::Id3v1RecordOf(converted.tags.title, converted.tags.artist);
        // Comes after the whole song, because readers look for an ID3v1 tag at the end of a file.
        if (!write(tag.data(), tag.size()))
            return std::string("the copy cannot be written");
        return std::nullopt;
    };
}

WrittenSwitch::WrittenSwitch(TrackWriting writing, const std::string& chosen, const std::string& track)
    : writer_([this, writing = std::move(writing), chosen, track] {
          failure_ = core::SwitchTrackFrom(
              [&](const platform::ByteWriter& write, const platform::ByteRewriter& rewrite) {
                  return writing(write, rewrite, progress_, abandon_);
              },
              chosen, track);
          // Set after failure_ is stored, so an ended switch has its result ready.
          ended_ = true;
      })
{
}

WrittenSwitch::~WrittenSwitch()
{
    CallOff();
    if (writer_.joinable())
        writer_.join();
}

std::optional<core::SwitchFailure> WrittenSwitch::Outcome()
{
    if (writer_.joinable())
        writer_.join();
    return failure_;
}

}  // namespace ui
