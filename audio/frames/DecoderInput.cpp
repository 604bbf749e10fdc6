/*
 * Feeds libmpg123 from a file through two static callbacks, which find the object again by the
 * handle passed at opening. Reads are served from a block that is refilled when it runs empty. The
 * file's own position is therefore ahead of the decoder's, and seeking has to reckon with the
 * bytes still waiting in the block.
 */
#include "audio/frames/DecoderInput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace audio {

namespace {

constexpr std::size_t BlockBytes = 64 * 1024;

}  // namespace

DecoderInput::DecoderInput(const std::string& path) : file_(path), block_(BlockBytes) {}

bool DecoderInput::Attach(mpg123_handle* decoder)
{
    return mpg123_replace_reader_handle(decoder, &DecoderInput::ReadFor, &DecoderInput::SeekFor, nullptr) ==
               MPG123_OK &&
           mpg123_open_handle(decoder, this) == MPG123_OK;
}

mpg123_ssize_t DecoderInput::ReadFor(void* self, void* to, size_t bytes)
{
    return static_cast<DecoderInput*>(self)->Read(static_cast<unsigned char*>(to), bytes);
}

off_t DecoderInput::SeekFor(void* self, off_t offset, int whence)
{
    return static_cast<DecoderInput*>(self)->Seek(offset, whence);
}

mpg123_ssize_t DecoderInput::Read(unsigned char* to, std::size_t bytes)
{
    std::size_t delivered = 0;
    while (delivered < bytes) {
        if (blockBegin_ == blockEnd_) {
            const std::optional<std::size_t> got = file_.Read(block_.data(), block_.size());
            if (!got) {
                readFailed_ = true;
                // Bytes already copied are handed over first; -1 goes back only when there are
                // none, and the flag keeps the failure known either way.
                return delivered > 0 ? static_cast<mpg123_ssize_t>(delivered) : -1;
            }
            if (*got == 0)
                break;
            blockBegin_ = 0;
            blockEnd_ = *got;
        }
        const std::size_t piece = std::min(bytes - delivered, blockEnd_ - blockBegin_);
        std::memcpy(to + delivered, block_.data() + blockBegin_, piece);
        blockBegin_ += piece;
        delivered += piece;
    }
    return static_cast<mpg123_ssize_t>(delivered);
}

off_t DecoderInput::Seek(off_t offset, int whence)
{
    // The file is ahead of the decoder by what the block still holds; a move within
    // the block keeps it.
    const std::optional<std::int64_t> filePosition = file_.Seek(0, platform::SeekOrigin::Current);
    if (!filePosition)
        return -1;
    // With the file at 65536 and 60000 bytes unread in the block, the decoder stands at 5536.
    const std::int64_t position = *filePosition - static_cast<std::int64_t>(blockEnd_ - blockBegin_);
    if (whence != SEEK_END) {
        const std::int64_t target = whence == SEEK_CUR ? position + offset : static_cast<std::int64_t>(offset);
        // Only a move forward to bytes still unread stays in the block; one to its very end just
        // leaves it empty. A move back, even by one byte, seeks the file.
        if (target >= position && target <= *filePosition) {
            blockBegin_ += static_cast<std::size_t>(target - position);
            return static_cast<off_t>(target);
        }
        blockBegin_ = blockEnd_ = 0;
        const std::optional<std::int64_t> moved = file_.Seek(target, platform::SeekOrigin::Start);
        return moved ? static_cast<off_t>(*moved) : -1;
    }
    // What the block holds belongs to the old place and would be handed out after the move.
    blockBegin_ = blockEnd_ = 0;
    const std::optional<std::int64_t> moved = file_.Seek(offset, platform::SeekOrigin::End);
    return moved ? static_cast<off_t>(*moved) : -1;
}

}  // namespace audio
