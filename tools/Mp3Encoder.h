#pragma once
// MP3 files made with LAME, for test fixtures and the demo game's tracks. Only the
// tests and the demo game maker link this: the program itself never encodes.

#include <string>

#include "tools/GeneratedSound.h"

namespace demo {

enum class BitRateMode { Constant, Variable, Average };

struct Mp3Settings {
    BitRateMode mode = BitRateMode::Constant;
    // The bit rate of Constant and the mean of Average. With freeFormat any value
    // from 8 to 640 that LAME accepts, not only the ones a frame header can name.
    int kbps = 128;
    int vbrQuality = 4;       // Variable: 0 (largest) .. 9 (smallest)
    bool infoFrame = true;    // LAME's Xing ("Info" for Constant) frame ahead of the audio
    bool freeFormat = false;  // Constant bit rate with no bit-rate index in the headers
    bool jointStereo = true;  // for two channels: joint stereo, else plain stereo
    bool crc = false;         // a CRC after every frame header
    int sampleRate = 0;       // of the MP3; 0 keeps the PCM's, another makes LAME resample
};

// The whole MP3 file: frames only, no ID3 tag. Raises std::runtime_error when LAME
// refuses the settings or the sound.
std::string EncodeMp3(const Pcm& pcm, const Mp3Settings& settings = {});

}  // namespace demo
