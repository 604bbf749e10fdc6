/*
 * Runs a file through libmpg123 one frame at a time, adding up frames, bytes and samples and
 * keeping the largest magnitude. The code that stopped the loop goes into `end`, which Finished()
 * compares with the one for a normal end. A decoder that cannot be made or a file that cannot be
 * opened throws; later trouble shows in the result.
 */
#include "Mp3Decoding.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace demo {

namespace {

// Lets the unique_ptr release the decoder on the throwing paths too.
struct HandleDeleter {
    void operator()(mpg123_handle* handle) const noexcept
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

}  // namespace

bool Mp3Decoding::Finished() const
{
    return end == MPG123_DONE;
}

Mp3Decoding DecodeMp3(const std::string& path)
{
    int error = MPG123_OK;
    const std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &error));
    if (!handle)
        throw std::runtime_error(std::string("mpg123: ") + mpg123_plain_strerror(error));
    mpg123_handle* const mh = handle.get();
    // Quiet, and 16-bit samples whatever the stream, so the peak reads the same.
    mpg123_param(mh, MPG123_FLAGS, MPG123_QUIET, 0);
    // Clears the formats allowed by default, so that only the three MPEG-1 rates added next
    // remain.
    mpg123_format_none(mh);
    for (const long rate : {32000L, 44100L, 48000L})
        mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh, path.c_str()) != MPG123_OK)
        throw std::runtime_error("mpg123 cannot open " + path + ": " + mpg123_strerror(mh));

    Mp3Decoding decoding;
    int result = MPG123_OK;
    while ((result = mpg123_framebyframe_next(mh)) == MPG123_OK || result == MPG123_NEW_FORMAT) {
        unsigned long header = 0;
        unsigned char* body = nullptr;
        std::size_t bodyBytes = 0;
        mpg123_framedata(mh, &header, &body, &bodyBytes);
        ++decoding.frames;
        // The header comes apart from the body, so its 4 bytes are added: a frame of 208 bytes has
        // a body of 204.
        decoding.frameBytes += 4 + bodyBytes;

        off_t frame = 0;
        unsigned char* audio = nullptr;
        std::size_t audioBytes = 0;
        // `result` still holds the code of the successful read here, so `end` is not MPG123_DONE
        // and Finished() is false.
        if (mpg123_framebyframe_decode(mh, &frame, &audio, &audioBytes) != MPG123_OK)
            break;
        mpg123_getformat(mh, &decoding.sampleRate, &decoding.channels, nullptr);
        const std::size_t count = audioBytes / sizeof(std::int16_t);
        for (std::size_t i = 0; i < count; ++i) {
            std::int16_t sample = 0;
            std::copy_n(audio + i * sizeof sample, sizeof sample, reinterpret_cast<unsigned char*>(&sample));
            // Widened to int first, as the magnitude of -32768 does not fit 16 bits.
            decoding.peak = std::max(decoding.peak, std::abs(static_cast<int>(sample)));
        }
        // `count` covers all channels: 2304 stereo values are 1152 samples a channel.
        decoding.samples += count / static_cast<std::size_t>(std::max(decoding.channels, 1));
    }
    decoding.end = result;
    return decoding;
}

}  // namespace demo
