#include "audio/libraries/Handles.h"

namespace audio {

namespace {

// libmpg123 before 1.27 needs this once before its first handle; later ones ignore
// it, and the Windows build may link any of them. A static's first use runs it once,
// whichever thread comes first.
bool DecoderLibraryReady()
{
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

}  // namespace

void DecoderDeleter::operator()(mpg123_handle* decoder) const noexcept
{
    mpg123_delete(decoder);
}

void OutputDeleter::operator()(out123_handle* output) const noexcept
{
    out123_del(output);
}

void LoudnessStateDeleter::operator()(ebur128_state* state) const noexcept
{
    ebur128_destroy(&state);
}

Decoder NewDecoder()
{
    if (!DecoderLibraryReady())
        return nullptr;
    Decoder decoder(mpg123_new(nullptr, nullptr));
    if (decoder && mpg123_param2(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0) != MPG123_OK)
        decoder.reset();
    return decoder;
}

Output NewOutput()
{
    Output output(out123_new());
    if (output && out123_param2(output.get(), OUT123_ADD_FLAGS, OUT123_QUIET, 0.0, nullptr) != OUT123_OK)
        output.reset();
    return output;
}

LoudnessState NewLoudnessState(int channels, long sampleRate, int mode)
{
    if (channels <= 0 || sampleRate <= 0)
        return nullptr;
    return LoudnessState(ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(sampleRate), mode));
}

}  // namespace audio
