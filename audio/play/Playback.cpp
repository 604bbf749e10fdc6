/*
 * Carries blocks of samples from a decoding thread to an output thread and settles how the play
 * ends. Hand fills the queue and Next empties it, with one mutex over the shared state and one
 * condition variable for whoever waits. While it waits in Hand or End, the decoding side also
 * times the output's current call. The first outcome to move the status out of Playing stands
 * against a later Stop or End.
 */
#include "audio/play/Playback.h"

namespace audio {

namespace {

// How much sound waits for the output: enough to ride over a moment in which the
// machine does not get round to decoding, little enough that the file is read along
// with what sounds, so that a file deleted while playing is noticed when it happens.
constexpr double QueueSeconds = 0.5;

// Samples count each channel separately: 2304 of them in stereo at 44100 Hz are 1152 frames, about
// 0.026 seconds.
double SecondsOf(const PcmBlock& block)
{
    return static_cast<double>(block.samples.size()) / block.format.channels /
           static_cast<double>(block.format.sampleRate);
}

}  // namespace

std::string ProblemText(PlayProblem problem, const std::string& reason)
{
    const std::string because = reason.empty() ? std::string() : " (" + reason + ")";
    switch (problem) {
    case PlayProblem::None: return {};
    case PlayProblem::NoSound: return "no sound device or sound server";
    case PlayProblem::NotAudio: return "not MPEG audio";
    case PlayProblem::Damaged: return "the file is damaged";
    case PlayProblem::Unreadable: return "the file cannot be read" + because;
    case PlayProblem::Deleted: return "the file was deleted or replaced while playing";
    case PlayProblem::DeviceFailed: return "the sound device failed";
    case PlayProblem::ServerSilent: return "the sound server does not answer";
    }
    return {};
}

Playback::Playback(std::string path, const Clock::duration silentAfter) : silentAfter_(silentAfter)
{
    status_.state = PlayState::Playing;
    status_.path = std::move(path);
}

PlayStatus Playback::Status() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return status_;
}

void Playback::Stop()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // Once the status is Idle, the tests for Playing in End, SetLength and Handed keep a thread
    // still winding down from overwriting it.
    if (status_.state == PlayState::Playing)
        status_ = PlayStatus{};
    EndBothSides();
}

bool Playback::WaitForOutputEnd(const Clock::duration patience)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, patience, [this] { return outputEnded_ || silent_; });
    // False also when silence cut the wait short: FilePlayer joins the output thread only on true,
    // since a join would last as long as the held call.
    return outputEnded_;
}

void Playback::NotBegun(const std::string& why)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    status_.state = PlayState::Failed;
    status_.problem = PlayProblem::NoSound;
    status_.problemText = why;
    EndBothSides();
}

void Playback::SetLength(const double seconds)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (status_.state == PlayState::Playing)
        status_.lengthSeconds = seconds;
}

// Each pass reads call_ afresh, because waiting releases the lock and the output may meanwhile
// have ended one call and begun another: with a bound of 5 s, a call begun at 10 s has until 15 s,
// but a new one begun at 12 s has until 17 s.
template <typename Done>
bool Playback::WaitWatchingTheOutput(std::unique_lock<std::mutex>& lock, Done done)
{
    while (!done()) {
        if (!call_) {
            changed_.wait(lock);
            continue;
        }
        const Clock::time_point deadline = *call_ + silentAfter_;
        if (Clock::now() >= deadline) {
            silent_ = true;
            EndBothSides();
            return false;
        }
        changed_.wait_until(lock, deadline);
    }
    return true;
}

bool Playback::Hand(PcmBlock block)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The limit is tested before the block is added: with 0.49 s queued, a block of 0.026 s still
    // goes in, and the next one waits. Ending() is asked again because the wait also succeeds for
    // a play that is ending.
    if (!WaitWatchingTheOutput(lock, [this] { return Ending() || queuedSeconds_ < QueueSeconds; }) || Ending())
        return false;
    queuedSeconds_ += SecondsOf(block);
    queue_.push_back(std::move(block));
    changed_.notify_all();
    return true;
}

void Playback::End(const PlayProblem problem, const std::string& reason)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (problem == PlayProblem::None && !Ending()) {
        allHanded_ = true;
        changed_.notify_all();
        // The result can be ignored: silence leaves silent_ set, which is tested first below.
        WaitWatchingTheOutput(lock, [this] { return outputEnded_ || Ending(); });
    }
    if (status_.state == PlayState::Playing) {
        if (silent_) {
            Fail(PlayProblem::ServerSilent, {});
        } else if (outputProblem_ != PlayProblem::None) {
            Fail(outputProblem_, outputReason_);
        } else if (problem != PlayProblem::None) {
            Fail(problem, reason);
        } else {
            // What sounded is the length, whatever the headers made of it.
            status_.state = PlayState::Finished;
            status_.lengthSeconds = status_.positionSeconds;
        }
    }
    // After a failure of the file the output drops what it has not sounded yet.
    EndBothSides();
}

std::optional<PcmBlock> Playback::Next()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return Ending() || allHanded_ || !queue_.empty(); });
    // Blocks still queued after allHanded_ are given out first; an ending play leaves them
    // unsounded.
    if (Ending() || queue_.empty())
        return std::nullopt;
    PcmBlock block = std::move(queue_.front());
    queue_.pop_front();
    // Emptied, the count starts afresh rather than keep the rounding of every block.
    queuedSeconds_ = queue_.empty() ? 0 : queuedSeconds_ - SecondsOf(block);
    changed_.notify_all();
    return block;
}

void Playback::Handed(const double seconds)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (status_.state == PlayState::Playing)
        status_.positionSeconds = seconds;
}

void Playback::OutputFailed(const PlayProblem problem, const std::string& reason)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // The first failure is kept; a later one does not replace its reason.
    if (outputProblem_ == PlayProblem::None) {
        outputProblem_ = problem;
        outputReason_ = reason;
    }
    EndBothSides();
}

void Playback::OutputEnded()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    outputEnded_ = true;
    changed_.notify_all();
}

Playback::OutputCall::OutputCall(Playback& playback) : playback_(playback)
{
    const std::lock_guard<std::mutex> lock(playback_.mutex_);
    playback_.call_ = Clock::now();
    // The decoding thread may be waiting with no bound yet.
    playback_.changed_.notify_all();
}

Playback::OutputCall::~OutputCall()
{
    // Nobody is notified: a waiter wakes at the old deadline at the latest, finds no call and
    // waits on.
    const std::lock_guard<std::mutex> lock(playback_.mutex_);
    playback_.call_.reset();
}

void Playback::Fail(const PlayProblem problem, const std::string& reason)
{
    status_.state = PlayState::Failed;
    status_.problem = problem;
    status_.problemText = ProblemText(problem, reason);
}

void Playback::EndBothSides()
{
    // Callers hold mutex_, so no waiter can test its condition and then miss this notification.
    // Relaxed order is enough, as the shared data itself is read under the mutex.
    ending_.store(true, std::memory_order_relaxed);
    changed_.notify_all();
}

}  // namespace audio
