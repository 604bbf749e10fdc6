/*
 * Writes the gain-changed copy on a thread of its own; failure_ needs no lock because it is read
 * only after that thread is joined.
 */
#include "ui/MatchedSwitch.h"

namespace ui {

MatchedSwitch::MatchedSwitch(const audio::Sound& sound, const std::string& chosen, const std::string& track,
                             const int steps)
    : writer_([this, &sound, chosen, track, steps] {
          failure_ = core::SwitchTrackFrom(
              [&](const platform::ByteWriter& write) -> std::optional<std::string> {
                  const audio::GainWriting written = sound.WriteWithGain(chosen, steps, write, &progress_, abandon_);
                  return written.complete ? std::nullopt : std::optional<std::string>(written.problem);
              },
              chosen, track);
          ended_ = true;
      })
{
}

MatchedSwitch::~MatchedSwitch()
{
    // Without the flag the join below would last until the whole file is written.
    CallOff();
    if (writer_.joinable())
        writer_.join();
}

std::optional<core::SwitchFailure> MatchedSwitch::Outcome()
{
    // A second call finds the thread already joined, and joining again would throw.
    if (writer_.joinable())
        writer_.join();
    return failure_;
}

}  // namespace ui
