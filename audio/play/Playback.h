#pragma once
// One play of one file, as its two threads and the player share it. The decoding
// thread hands the samples over through a short queue; the output thread takes them
// to the SoundOutput and tells how far it has come; the player reads the status and
// may stop the play at any time. Only the output thread calls the output, and the
// others wait on it for a bounded time only: a call that the sound server holds past
// the bound fails the play, and the output thread is left inside it. Each side holds
// the Playback by shared ownership, so that such a thread finds it whole whenever the
// call returns.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio/Player.h"
#include "audio/SoundOutput.h"

namespace audio {

// A few English words for the user, with the system's reason where there is one.
std::string ProblemText(PlayProblem problem, const std::string& reason = {});

// Samples on their way to the output, in the format they are to sound in.
struct PcmBlock {
    PcmFormat format;
    std::vector<std::int16_t> samples;  // the channels interleaved
};

class Playback {
public:
    using Clock = std::chrono::steady_clock;

    // `silentAfter`: how long one call to the output may take before the play fails
    // as ServerSilent.
    Playback(std::string path, Clock::duration silentAfter);
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // The player's side. None of these waits on the output.
    PlayStatus Status() const;
    // Asks both threads to end and returns at once. A play still under way turns Idle;
    // one that has finished or failed keeps its status.
    void Stop();
    // Waits until the output thread has ended, for at most `patience`; whether it has.
    // An output that fell silent is not waited for.
    bool WaitForOutputEnd(Clock::duration patience);
    // The play could not begin: `why` in the status, both threads asked to end.
    void NotBegun(const std::string& why);

    // The decoding thread's side.
    // Whether the play is to end: stopped, or failed on either side.
    bool Ending() const { return ending_.load(std::memory_order_relaxed); }
    void SetLength(double seconds);
    // Queues a block for the output, waiting while the queue is full. False when the
    // play is to end instead: stopped, the output failed, or it fell silent waiting.
    bool Hand(PcmBlock block);
    // Ends the play once the file is closed: failed with `problem`, or, with None, as
    // the output ends, after it has sounded everything handed over. Sets the status
    // the play ends with, unless Stop has set it.
    void End(PlayProblem problem, const std::string& reason);

    // The output thread's side.
    // The next block to sound, waiting for it; none once there is nothing more to
    // sound: the whole file has gone through (then the output is drained unless the
    // play is Ending()), or the play is to end.
    std::optional<PcmBlock> Next();
    // The output has taken the file's first `seconds` of sound.
    void Handed(double seconds);
    // The output refused the samples; the play fails with `problem`.
    void OutputFailed(PlayProblem problem, const std::string& reason);
    // The output thread is done with the output; the last thing it tells.
    void OutputEnded();

    // Marks a call to the output for as long as it lives: the decoding thread, which
    // waits on the output, fails the play as ServerSilent once a call has lasted the
    // bound.
    class OutputCall {
    public:
        explicit OutputCall(Playback& playback);
        ~OutputCall();
        OutputCall(const OutputCall&) = delete;
        OutputCall& operator=(const OutputCall&) = delete;

    private:
        Playback& playback_;
    };

private:
    // Waits, with the lock held, until `done` or until a call to the output has lasted
    // the bound; then the play fails as ServerSilent, and false is returned.
    template <typename Done>
    bool WaitWatchingTheOutput(std::unique_lock<std::mutex>& lock, Done done);
    void EndBothSides();
    void Fail(PlayProblem problem, const std::string& reason);

    const Clock::duration silentAfter_;
    std::atomic<bool> ending_{false};  // written under mutex_, read without it between frames
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    PlayStatus status_;
    std::deque<PcmBlock> queue_;
    double queuedSeconds_ = 0;
    bool allHanded_ = false;                 // the decoding thread reached the end of the file
    std::optional<Clock::time_point> call_;  // when the output thread's call began, while it lasts
    bool silent_ = false;                    // a call outlasted the bound; the output is left to it
    PlayProblem outputProblem_ = PlayProblem::None;
    std::string outputReason_;
    bool outputEnded_ = false;
};

}  // namespace audio
