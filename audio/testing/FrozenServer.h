#pragma once
// A sound server that stops answering, for tests: the outputs made on it hold one
// kind of call, as a frozen server holds libout123's, until the test thaws it. They
// count what they are given and tell the server when they go, so that a test sees
// the threads a player left inside such a call run to their end.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

#include "audio/Player.h"

namespace audio::testing {

enum class HeldCall { Start, Write, Drain, Stop };

class FrozenServer {
public:
    // The outputs hold every call of the kind `held`; Write only once `framesFirst`
    // frames have gone through.
    explicit FrozenServer(HeldCall held, std::size_t framesFirst = 0);
    FrozenServer(const FrozenServer&) = delete;
    FrozenServer& operator=(const FrozenServer&) = delete;

    // For a player: each output made holds its calls on `server`.
    static Player::OutputMaker Outputs(std::shared_ptr<FrozenServer> server);

    // Lets every held call return, and every later one go through.
    void Thaw();
    // Waits until `calls` calls are held at once, or gives up after `patience`;
    // whether they are.
    bool WaitUntilHolding(std::size_t calls, std::chrono::milliseconds patience) const;
    // Waits until every output made on this server has been destroyed, or gives up
    // after `patience`; whether they have.
    bool WaitUntilNoOutputIsLeft(std::chrono::milliseconds patience) const;
    // Waits until the outputs have been handed `frames` frames in all, or gives up
    // after `patience`; whether they have.
    bool WaitForFrames(std::size_t frames, std::chrono::milliseconds patience) const;

    // Frames handed to a Write, a held one included, by all outputs made.
    std::size_t FramesWritten() const;
    // Whether every output that started also let go (Stop).
    bool EveryStartStopped() const;

private:
    friend class HoldingOutput;

    // Called at the start of each call of every output, with the frames a Write hands
    // over; returns when the call may go on.
    void Pass(HeldCall call, std::size_t frames);
    void Made();
    void Gone();

    const HeldCall held_;
    const std::size_t framesFirst_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool thawed_ = false;
    std::size_t holding_ = 0;
    std::size_t outputs_ = 0;
    std::size_t frames_ = 0;
    std::size_t starts_ = 0;
    std::size_t stops_ = 0;
};

}  // namespace audio::testing
