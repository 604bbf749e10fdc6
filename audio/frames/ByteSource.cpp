/*
 * Copies bytes by position out of a string in memory or out of a file. The file variant keeps one
 * window of bytes and refills it from the exact position a copy misses, so small forward reads
 * seldom reach the system. A failed seek or read sets a flag that stays set, because the short
 * copy it causes looks just like the end.
 */
#include "audio/frames/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace audio {

namespace {

constexpr std::size_t WindowBytes = 1 << 20;

}  // namespace

std::size_t MemoryBytes::CopyAt(std::uint64_t offset, unsigned char* to, std::size_t count)
{
    if (offset >= bytes_.size())
        return 0;
    const std::size_t copied = std::min<std::size_t>(count, bytes_.size() - offset);
    std::memcpy(to, bytes_.data() + offset, copied);
    return copied;
}

FileBytes::FileBytes(const std::string& path) : file_(path)
{
    if (!file_.IsOpen())
        return;
    openedStamp_ = file_.Stamp();
    const std::optional<std::int64_t> end = file_.Seek(0, platform::SeekOrigin::End);
    if (end)
        size_ = static_cast<std::uint64_t>(*end);
    else
        readFailed_ = true;
}

bool FileBytes::Load(std::uint64_t offset)
{
    windowStart_ = offset;
    // Emptied before anything can fail, so bytes of the old place are not served for the new one.
    windowBytes_ = 0;
    window_.resize(WindowBytes);
    if (!file_.Seek(static_cast<std::int64_t>(offset), platform::SeekOrigin::Start)) {
        readFailed_ = true;
        return false;
    }
    // One read may bring less than asked for; only a read of nothing ends the file.
    while (windowBytes_ < window_.size()) {
        const std::optional<std::size_t> got = file_.Read(window_.data() + windowBytes_, window_.size() - windowBytes_);
        if (!got) {
            readFailed_ = true;
            return false;
        }
        if (*got == 0)
            break;
        windowBytes_ += *got;
    }
    return true;
}

std::size_t FileBytes::CopyAt(std::uint64_t offset, unsigned char* to, std::size_t count)
{
    std::size_t copied = 0;
    while (copied < count && offset + copied < size_) {
        const std::uint64_t at = offset + copied;
        // A copy may span windows: 10 bytes at 1048570, with the window at 0, take 6 here, then
        // load at 1048576 and take 4.
        if (at < windowStart_ || at >= windowStart_ + windowBytes_) {
            if (!Load(at) || windowBytes_ == 0)
                break;
        }
        const auto inWindow = static_cast<std::size_t>(at - windowStart_);
        const std::size_t piece = std::min(count - copied, windowBytes_ - inWindow);
        std::memcpy(to + copied, window_.data() + inWindow, piece);
        copied += piece;
    }
    return copied;
}

}  // namespace audio
