#pragma once
// A file opened for decoding: its input and the decoder reading it, the decoder's
// output fixed to one sample encoding at whatever rate and channels the file has.

#include <string>

#include "audio/frames/DecoderInput.h"
#include "audio/libraries/Handles.h"

namespace audio {

class Mp3Stream {
public:
    // encoding: MPG123_ENC_FLOAT_32 or MPG123_ENC_SIGNED_16.
    Mp3Stream(const std::string& path, int encoding);

    // False when the file could not be opened (FileOpened() false, Problem() says
    // why) or the decoder could not be made.
    bool IsOpen() const { return decoder_ != nullptr; }
    bool FileOpened() const { return input_.IsOpen(); }
    const std::string& Problem() const { return problem_.empty() ? input_.Problem() : problem_; }

    mpg123_handle* Decoder() const { return decoder_.get(); }
    const DecoderInput& Input() const { return input_; }
    // The decoder's last error in its own words.
    std::string DecoderProblem() const;

private:
    DecoderInput input_;
    audio::Decoder decoder_;  // after the input, so that it goes first and lets go of it
    std::string problem_;
};

}  // namespace audio
