#pragma once
// The decoder's input: a file read through the platform layer, so that a Linux name
// reaches the system byte for byte and a Windows one whole, in blocks of its own, as
// libmpg123 asks for a few bytes at a time.

#include <mpg123.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/InputFile.h"

namespace audio {

class DecoderInput {
public:
    explicit DecoderInput(const std::string& path);
    DecoderInput(const DecoderInput&) = delete;
    DecoderInput& operator=(const DecoderInput&) = delete;

    bool IsOpen() const { return file_.IsOpen(); }
    // Why the file could not be opened, or why the last read failed.
    const std::string& Problem() const { return file_.Problem(); }
    bool ReadFailed() const { return readFailed_; }
    bool StillNamed() const { return file_.StillNamed(); }

    // Makes the decoder read from this input. It reads through this object until
    // mpg123_close() or its deletion, which must come before this object goes.
    bool Attach(mpg123_handle* decoder);

private:
    static mpg123_ssize_t ReadFor(void* self, void* to, size_t bytes);
    static off_t SeekFor(void* self, off_t offset, int whence);

    mpg123_ssize_t Read(unsigned char* to, std::size_t bytes);
    off_t Seek(off_t offset, int whence);

    platform::InputFile file_;
    std::vector<unsigned char> block_;
    std::size_t blockBegin_ = 0;  // the next byte to hand out
    std::size_t blockEnd_ = 0;
    bool readFailed_ = false;
};

}  // namespace audio
