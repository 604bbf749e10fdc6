/*
 * Runs the given work on a thread of its own: Give fills a bounded queue, Run empties it from the
 * front, and one condition variable tells each side of the other's changes and of closing.
 */
#include "audio/loudness/PieceWorker.h"

namespace audio {

namespace {

constexpr std::size_t MostQueued = 8;

}  // namespace

PieceWorker::PieceWorker(std::function<void(const Piece&)> work)
    : work_(std::move(work)), thread_(&PieceWorker::Run, this)
{
}

PieceWorker::~PieceWorker()
{
    Close(true);
}

void PieceWorker::Give(SharedPiece piece)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < MostQueued; });
    queue_.push_back(std::move(piece));
    changed_.notify_all();
}

void PieceWorker::Finish()
{
    Close(false);
}

void PieceWorker::Close(bool dropPending)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        if (dropPending)
            queue_.clear();
    }
    changed_.notify_all();
    // Finish has already joined the thread when the destructor closes again, and a second join
    // would throw.
    if (thread_.joinable())
        thread_.join();
}

void PieceWorker::Run()
{
    for (;;) {
        SharedPiece piece;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return closed_ || !queue_.empty(); });
            // Tested instead of closed_, so that after Finish the pieces still queued are worked
            // on first.
            if (queue_.empty())
                return;
            piece = std::move(queue_.front());
            queue_.pop_front();
        }
        changed_.notify_all();
        work_(*piece);
    }
}

}  // namespace audio
