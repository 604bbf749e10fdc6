#pragma once
// What libmpg123, the decoder the program plays tracks with, makes of an MP3 file,
// frame by frame: the tests' judge of whether demo tracks are music that plays.

#include <cstddef>
#include <string>

namespace demo {

struct Mp3Decoding {
    long sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;
    std::size_t frameBytes = 0;  // of the frames decoded, headers included
    std::size_t samples = 0;     // a channel's
    int peak = 0;                // the largest magnitude of a 16-bit sample
    int end = 0;                 // the decoder's last word: MPG123_DONE after the last frame
    bool Finished() const;
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples) / sampleRate : 0.0; }
};

// Decodes the file (UTF-8 path) to its end. The frames' bytes fall short of the
// file's audio where the decoder skipped anything that is not a whole frame.
Mp3Decoding DecodeMp3(const std::string& path);

}  // namespace demo
