/*
 * Ties one file to one mpg123 decoder: the constructor opens the input, makes the decoder,
 * restricts its output format and attaches the input, and a failure at any of these steps leaves
 * no decoder behind.
 */
#include "audio/frames/Mp3Stream.h"

namespace audio {

namespace {

bool OnlyEncoding(mpg123_handle* decoder, int encoding)
{
    // With the accepted formats cleared first, only those added below remain, so the decoder has
    // to convert to this encoding.
    if (mpg123_format_none(decoder) != MPG123_OK)
        return false;
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) {
        if (mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, encoding) != MPG123_OK)
            return false;
    }
    return true;
}

}  // namespace

Mp3Stream::Mp3Stream(const std::string& path, int encoding) : input_(path)
{
    if (!input_.IsOpen())
        return;
    decoder_ = NewDecoder();
    // The tags are read elsewhere; the decoder only needs to get past them.
    if (!decoder_ || mpg123_param2(decoder_.get(), MPG123_ADD_FLAGS, MPG123_SKIP_ID3V2, 0.0) != MPG123_OK ||
        !OnlyEncoding(decoder_.get(), encoding) || !input_.Attach(decoder_.get())) {
        decoder_.reset();
        problem_ = "the decoder could not be started";
    }
}

std::string Mp3Stream::DecoderProblem() const
{
    // A failed read explains more than the decoder error it leads to, so it goes first.
    if (input_.ReadFailed())
        return input_.Problem();
    const char* text = mpg123_strerror(decoder_.get());
    return text ? text : "unknown decoder error";
}

}  // namespace audio
