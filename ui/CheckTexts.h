#pragma once
// What the switch window says of the checks: the original track's format and length
// beside the chosen file's, with what differs marked, and the verdict on the chosen
// file with its loudness against the original.

#include <optional>
#include <string>

#include "audio/SoundTypes.h"
#include "ui/Language.h"

namespace ui {

// A check that may still be running (no result yet) or not started (no file).
struct CheckState {
    bool running = false;
    std::optional<audio::FileCheck> result;
};

// "Original: 2:10.0 · MPEG-1 Layer 3 · 44.1 kHz · joint stereo · 128 kbit/s CBR"; once
// the chosen file's format is known, each fact that differs reads "original → chosen".
// Empty before the original is checked.
std::string OriginalLine(const CheckState& original, const CheckState& chosen, Language language);

// "Plays · +4.5 dB louder than the original", "Not MPEG audio: looks like WAV", ...;
// empty before a file is chosen. Where Insert converts the file, the line says to
// what: "... · will be converted to MPEG-1 Layer III, 44.1 kHz, joint stereo, like
// the original".
std::string VerdictLine(const CheckState& chosen, const CheckState& original, Language language,
                        bool converted = false);

// "MPEG-1 Layer III, 44.1 kHz, joint stereo": the form a conversion gives the copy.
std::string ConversionFormText(const audio::StreamFormat& original, Language language);

// Whether the chosen file is one the game will not play but the converter reads.
bool Convertible(const CheckState& chosen);

// Whether the chosen file is MPEG audio the game plays, in another form than the
// original: another MPEG version or layer, sample rate or channel count.
bool OfAnotherForm(const CheckState& chosen, const CheckState& original);

// Whether Insert should ask before copying: the file holds no MPEG audio, or none the
// decoder can make sound of.
bool WillNotPlay(const CheckState& chosen);

// Whether Insert should ask before copying a file it could not look into: the file
// could not be read, or the sound code that checks it could not be had.
bool NotChecked(const CheckState& chosen);

}  // namespace ui
