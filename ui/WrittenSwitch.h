#pragma once
// The switch of a track to content made from the chosen file on its way (its
// loudness matched, or converted to the original's form), written on a thread of its
// own, since a file of hours takes long to pass through, while the window shows how
// far it has come and may call it off. The track changes only once the content is
// whole, by the atomic road of every other write.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "audio/Sound.h"
#include "core/TrackFiles.h"

namespace ui {

// Writes the track's new content from the chosen file, reporting how far it has come
// and stopping once `abandon` turns true; why it could not, if it could not.
using TrackWriting =
    std::function<std::optional<std::string>(const platform::ByteWriter& write, const platform::ByteRewriter& rewrite,
                                             audio::WriteProgress& progress, const std::atomic<bool>& abandon)>;

// The chosen file's bytes with their loudness moved by `steps`.
TrackWriting WithGain(const audio::Sound& sound, const std::string& chosen, int steps);
// The chosen song converted to `target`, ending in an ID3v1 tag of the song's own
// title and artist.
TrackWriting Converted(const audio::Sound& sound, const std::string& chosen, const audio::ConversionTarget& target);

class WrittenSwitch {
public:
    // Starts writing over `track` what `writing` makes of `chosen`, whose sound
    // outlives this.
    WrittenSwitch(TrackWriting writing, const std::string& chosen, const std::string& track);
    // Calls the writing off, where it still runs, and waits for its thread.
    ~WrittenSwitch();
    WrittenSwitch(const WrittenSwitch&) = delete;
    WrittenSwitch& operator=(const WrittenSwitch&) = delete;

    bool Ended() const { return ended_.load(); }
    float Progress() const { return progress_.load(std::memory_order_relaxed); }
    void CallOff() { abandon_ = true; }
    // Waits for the thread; what stopped the switch, if anything. A copy that was
    // whole when it was called off is in place all the same, and then nothing is.
    std::optional<core::SwitchFailure> Outcome();

private:
    std::atomic<bool> abandon_{false};
    std::atomic<bool> ended_{false};
    audio::WriteProgress progress_{0};
    std::optional<core::SwitchFailure> failure_;
    std::thread writer_;  // last: it goes first, while what it uses is whole
};

}  // namespace ui
