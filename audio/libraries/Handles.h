#pragma once
// The sound libraries' handles, each owned by one object that frees it. The few
// steps a library needs once per process happen on the first handle it makes.

#include <ebur128.h>
#include <mpg123.h>
#include <out123.h>

#include <memory>

namespace audio {

struct DecoderDeleter {
    void operator()(mpg123_handle* decoder) const noexcept;
};
using Decoder = std::unique_ptr<mpg123_handle, DecoderDeleter>;

struct OutputDeleter {
    void operator()(out123_handle* output) const noexcept;
};
using Output = std::unique_ptr<out123_handle, OutputDeleter>;

struct LoudnessStateDeleter {
    void operator()(ebur128_state* state) const noexcept;
};
using LoudnessState = std::unique_ptr<ebur128_state, LoudnessStateDeleter>;

// A decoder that prints nothing to standard error, whatever the file holds; null
// when the library cannot make one.
Decoder NewDecoder();
// An output with no module loaded yet, silent on standard error; null when the
// library cannot make one.
Output NewOutput();
// A loudness measurement of the given mode (EBUR128_MODE_*); null for a sample
// rate or channel count the library refuses.
LoudnessState NewLoudnessState(int channels, long sampleRate, int mode);

}  // namespace audio
