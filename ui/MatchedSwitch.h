#pragma once
// The switch of a track to the chosen file with its loudness matched: the changed
// copy is written on a thread of its own, since a file of hours takes long to pass
// through, while the window shows how far it has come and may call it off. The track
// changes only once the copy is whole, by the atomic road of every other write.

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "audio/Sound.h"
#include "core/TrackFiles.h"

namespace ui {

class MatchedSwitch {
public:
    // Starts writing `chosen` with its gain moved by `steps` over `track`, with
    // `sound`, which outlives this.
    MatchedSwitch(const audio::Sound& sound, const std::string& chosen, const std::string& track, int steps);
    // Calls the writing off, where it still runs, and waits for its thread.
    ~MatchedSwitch();
    MatchedSwitch(const MatchedSwitch&) = delete;
    MatchedSwitch& operator=(const MatchedSwitch&) = delete;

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
