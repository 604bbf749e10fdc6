/*
 * Outputs made here sound nothing: they report each call to a shared server object, which counts
 * it and may block the calling thread. A test watches the counts through the waiting methods and
 * releases the blocked calls with Thaw, after which nothing is held again. One mutex guards the
 * counts, and one condition variable wakes both the held calls and the waiting tests.
 */
#include "audio/testing/FrozenServer.h"

namespace audio::testing {

// An output whose every call passes the server first; it takes whatever it is given.
class HoldingOutput final : public SoundOutput {
public:
    explicit HoldingOutput(std::shared_ptr<FrozenServer> server) : server_(std::move(server)) { server_->Made(); }
    ~HoldingOutput() override { server_->Gone(); }
    HoldingOutput(const HoldingOutput&) = delete;
    HoldingOutput& operator=(const HoldingOutput&) = delete;

    OutputResult Start(const PcmFormat&) override
    {
        server_->Pass(HeldCall::Start, 0);
        return {};
    }
    OutputResult Write(std::int16_t*, std::size_t frames) override
    {
        server_->Pass(HeldCall::Write, frames);
        return {};
    }
    void Drain() override { server_->Pass(HeldCall::Drain, 0); }
    void Stop() override { server_->Pass(HeldCall::Stop, 0); }

private:
    const std::shared_ptr<FrozenServer> server_;
};

FrozenServer::FrozenServer(const HeldCall held, const std::size_t framesFirst) : held_(held), framesFirst_(framesFirst)
{
}

Player::OutputMaker FrozenServer::Outputs(std::shared_ptr<FrozenServer> server)
{
    // Each output gets its own copy of the shared pointer, so the server lives at least as long as
    // the last output that reports to it.
    return [server = std::move(server)] { return std::make_unique<HoldingOutput>(server); };
}

void FrozenServer::Pass(const HeldCall call, const std::size_t frames)
{
    std::unique_lock<std::mutex> lock(mutex_);
    frames_ += frames;
    starts_ += call == HeldCall::Start ? 1 : 0;
    // `frames_` already includes this Write, so its own frames are taken off again. With
    // `framesFirst_` 100 and Writes of 60 frames, the first two see 0 and 60 and pass; the third
    // sees 120 and is held.
    if (call == held_ && (call != HeldCall::Write || frames_ - frames >= framesFirst_)) {
        ++holding_;
        // Told before blocking, because a test may be waiting for this very call to be held, or
        // for the frames it has just added.
        changed_.notify_all();
        // The wait lets go of the mutex, so other outputs, the counting methods and Thaw can get
        // in meanwhile.
        changed_.wait(lock, [this] { return thawed_; });
        --holding_;
    }
    // A Stop counts once it returns: the device is let go only then.
    stops_ += call == HeldCall::Stop ? 1 : 0;
    changed_.notify_all();
}

void FrozenServer::Made()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    ++outputs_;
}

void FrozenServer::Gone()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    --outputs_;
    changed_.notify_all();
}

void FrozenServer::Thaw()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    thawed_ = true;
    changed_.notify_all();
}

bool FrozenServer::WaitUntilHolding(const std::size_t calls, const std::chrono::milliseconds patience) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, patience, [&] { return holding_ >= calls; });
}

bool FrozenServer::WaitUntilNoOutputIsLeft(const std::chrono::milliseconds patience) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, patience, [this] { return outputs_ == 0; });
}

bool FrozenServer::WaitForFrames(const std::size_t frames, const std::chrono::milliseconds patience) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, patience, [&] { return frames_ >= frames; });
}

std::size_t FrozenServer::FramesWritten() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

bool FrozenServer::EveryStartStopped() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // Compares totals over all outputs, so it also holds before anything has started.
    return stops_ >= starts_;
}

}  // namespace audio::testing
