#pragma once
// A thread that takes pieces of decoded sound, in the order given, and does one
// kind of work on each: the measurements run beside the decoding this way.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace audio {

// Interleaved samples; shared, read-only, by all the workers given it.
struct Piece {
    std::vector<float> samples;
    std::size_t frames = 0;
};
using SharedPiece = std::shared_ptr<const Piece>;

class PieceWorker {
public:
    explicit PieceWorker(std::function<void(const Piece&)> work);
    // Drops the pieces not worked on yet and waits for the thread.
    ~PieceWorker();
    PieceWorker(const PieceWorker&) = delete;
    PieceWorker& operator=(const PieceWorker&) = delete;

    // Queues the piece; waits while the queue is full, so that a decoder faster than
    // the work holds no more than a few pieces in memory.
    void Give(SharedPiece piece);
    // After the last piece: returns when every piece given has been worked on.
    void Finish();

private:
    void Run();
    void Close(bool dropPending);

    std::function<void(const Piece&)> work_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<SharedPiece> queue_;
    bool closed_ = false;
    std::thread thread_;  // last, so that it starts with all the above in place
};

}  // namespace audio
