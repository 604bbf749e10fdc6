#pragma once
// A file's loudness as EBU R 128 has it measured.

namespace audio {

struct Loudness {
    // Integrated loudness; minus infinity for silence, which the gates leave nothing of.
    double integratedLufs = 0;
    // The highest true peak of any channel; minus infinity for silence.
    double truePeakDbtp = 0;
};

}  // namespace audio
