/*
 * Turns the results of file checks into the lines a user reads, in the language given.
 * OriginalLine lists the facts of the original file and how the chosen one differs; VerdictLine
 * judges the chosen file and adds the conversion and the loudness against the original. Both
 * gather their parts as strings, where an empty one means there is nothing to say, and Joined
 * leaves those out. The yes-or-no functions at the end sort a result by verdict or form and are
 * false while a result they need is not there. No state is kept between calls.
 */
#include "ui/CheckTexts.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace ui {

namespace {

// Both separators bring their own spaces, so parts are joined without adding any.
constexpr char Between[] = " \u00B7 ";
constexpr char Becomes[] = " \u2192 ";

// A number with one decimal, written as the language writes it.
std::string OneDecimal(const double value, const Language language)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string written = text;
    // German writes a decimal comma: 44.1 becomes 44,1. There is no other point in the text to
    // replace.
    if (language == Language::German) {
        for (char& c : written) {
            if (c == '.')
                c = ',';
        }
    }
    return written;
}

// m:ss.s, the exact length to a tenth of a second.
std::string LengthText(const audio::Length& length, const Language language)
{
    // Rounded before the minutes are split off: 119.96 seconds become 120.0 and read 2:00.0, where
    // rounding afterwards would give 1:60.0.
    const double tenths = std::round(length.seconds * 10) / 10;
    const long minutes = static_cast<long>(tenths / 60);
    const double seconds = tenths - 60.0 * static_cast<double>(minutes);
    // Seconds below ten get a leading zero: 65.3 reads 1:05.3.
    return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + OneDecimal(seconds, language);
}

// Apart from VersionText because ConversionFormText needs the version with a layer of its own.
// Whatever is neither MPEG-1 nor MPEG-2 counts as MPEG-2.5.
std::string VersionName(const audio::StreamFormat& format)
{
    return format.version == audio::MpegVersion::Mpeg1   ? "MPEG-1"
           : format.version == audio::MpegVersion::Mpeg2 ? "MPEG-2"
                                                         : "MPEG-2.5";
}

std::string VersionText(const audio::StreamFormat& format)
{
    return VersionName(format) + " Layer " + std::to_string(format.layer);
}

std::string RateText(const audio::StreamFormat& format, const Language language)
{
    const int hertz = format.sampleRate;
    // Whole kilohertz are written without a decimal: 48000 gives 48 kHz, 44100 gives 44.1 kHz, or
    // 44,1 kHz in German.
    return (hertz % 1000 == 0 ? std::to_string(hertz / 1000) : OneDecimal(hertz / 1000.0, language)) + " kHz";
}

std::string ModeText(const audio::StreamFormat& format, const Language language)
{
    switch (format.mode) {
    case audio::ChannelMode::Stereo: return captions::Stereo.In(language);
    case audio::ChannelMode::JointStereo: return captions::JointStereo.In(language);
    case audio::ChannelMode::DualChannel: return captions::DualChannel.In(language);
    case audio::ChannelMode::Mono: return captions::Mono.In(language);
    }
    // Reached only by a value outside the cases; the empty text then drops out of the line.
    return {};
}

std::string BitRateText(const audio::StreamFormat& format, const Language language)
{
    switch (format.kind) {
    // Free format is named without a figure; the other kinds show their kbit/s.
    case audio::BitRateKind::FreeFormat: return captions::FreeFormat.In(language);
    case audio::BitRateKind::Constant: return std::to_string(format.kbps) + " kbit/s CBR";
    case audio::BitRateKind::Variable: return std::to_string(format.kbps) + " kbit/s VBR";
    case audio::BitRateKind::Average: return std::to_string(format.kbps) + " kbit/s ABR";
    }
    return {};
}

// The facts in the order the line tells them; empty where the check found none.
std::vector<std::string> Facts(const audio::FileCheck& check, const Language language)
{
    // Always five places, filled or not, so that OriginalLine can compare two files place by
    // place. The length needs `decoded`, the other four need `format`.
    std::vector<std::string> facts(5);
    if (check.decoded)
        facts[0] = LengthText(*check.decoded, language);
    if (check.format) {
        facts[1] = VersionText(*check.format);
        facts[2] = RateText(*check.format, language);
        facts[3] = ModeText(*check.format, language);
        facts[4] = BitRateText(*check.format, language);
    }
    return facts;
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string line;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        // The separator goes in only once something stands before it, so an empty first part
        // leaves no stray dot: "", "a" and "b" give a and b with one separator.
        if (!line.empty())
            line += Between;
        line += part;
    }
    return line;
}

std::string LookalikeText(const audio::Lookalike lookalike, const Language language)
{
    switch (lookalike) {
    case audio::Lookalike::Wav: return "WAV";
    case audio::Lookalike::Ogg: return "Ogg";
    case audio::Lookalike::Flac: return "FLAC";
    case audio::Lookalike::Mp4: return "MP4/M4A";
    case audio::Lookalike::Text: return captions::TextFile.In(language);
    // Nothing recognised gives an empty text, which lets VerdictText fall back on the codec's
    // name.
    case audio::Lookalike::Unknown: break;
    }
    return {};
}

// The verdict alone, for a finished check.
std::string VerdictText(const audio::FileCheck& check, const Language language)
{
    switch (check.verdict) {
    case audio::Verdict::Plays: return captions::Plays.In(language);
    case audio::Verdict::Unreadable: return Filled(captions::Unreadable, language, {check.problem});
    case audio::Verdict::NotMpegAudio: {
        // A song the converter reads and that looks like nothing known is named by its codec.
        std::string lookalike = LookalikeText(check.lookalike, language);
        if (lookalike.empty() && check.song)
            lookalike = check.song->codec;
        // With neither a known look nor a codec name, the sentence without a name is used, so no
        // gap is left in the text.
        return lookalike.empty() ? captions::NotMpegAudio.In(language)
                                 : Filled(captions::NotMpegAudioLike, language, {lookalike});
    }
    case audio::Verdict::CannotBeDecoded: return captions::CannotBeDecoded.In(language);
    case audio::Verdict::EndsEarly:
        // The sentence has places for both lengths, so if either is unknown both are shown as
        // question marks.
        if (check.decoded && check.claimed)
            return Filled(captions::EndsEarly, language,
                          {LengthText(*check.decoded, language), LengthText(*check.claimed, language)});
        return Filled(captions::EndsEarly, language, {"?", "?"});
    case audio::Verdict::DamagedFrames:
        return Filled(captions::DamagedFrames, language, {std::to_string(check.damagedFrames)});
    case audio::Verdict::ChangesFormat: return captions::ChangesFormat.In(language);
    case audio::Verdict::NotChecked: return captions::NotChecked.In(language);
    // A check called off has no verdict to tell; the empty text drops out of the line.
    case audio::Verdict::Abandoned: break;
    }
    return {};
}

// Silence has no loudness to compare.
bool Measured(const std::optional<audio::Loudness>& loudness)
{
    // Silence measures minus infinity, and a difference with that could not be shown as a number.
    return loudness && std::isfinite(loudness->integratedLufs);
}

std::string LoudnessText(const audio::FileCheck& chosen, const audio::FileCheck& original, const Language language)
{
    if (!Measured(chosen.loudness) || !Measured(original.loudness))
        return {};
    // Rounded to the tenth that is shown before it is compared with zero: a difference of 0.04
    // counts as equally loud and is not called louder by 0.0. With -11.5 against -14.0 the chosen
    // file is louder by 2.5.
    const double difference =
        std::round((chosen.loudness->integratedLufs - original.loudness->integratedLufs) * 10) / 10;
    if (difference == 0)
        return captions::AsLoud.In(language);
    const std::string amount = OneDecimal(std::fabs(difference), language);
    return Filled(difference > 0 ? captions::Louder : captions::Quieter, language, {amount});
}

}  // namespace

// Empty when the original has neither a result nor a check under way. The chosen file matters only
// once its format is known; until then the original's facts stand alone.
std::string OriginalLine(const CheckState& original, const CheckState& chosen, const Language language)
{
    if (!original.result)
        return original.running ? Filled(captions::OriginalFacts, language, {captions::Checking.In(language)}) : "";
    std::vector<std::string> facts = Facts(*original.result, language);
    const bool compared = chosen.result && chosen.result->format;
    if (compared) {
        const std::vector<std::string> chosenFacts = Facts(*chosen.result, language);
        for (std::size_t fact = 0; fact < facts.size(); ++fact) {
            // The written texts are compared, not the values, so lengths of 205.31 and 205.34
            // seconds, both 3:25.3, show no change. A changed rate reads as 44.1 kHz, the arrow,
            // 48 kHz; a fact missing on either side stays as it is.
            if (!facts[fact].empty() && !chosenFacts[fact].empty() && facts[fact] != chosenFacts[fact])
                facts[fact] += Becomes + chosenFacts[fact];
        }
    }
    std::string line = Joined(facts);
    // The original's verdict is told only when something is wrong with it, and then it comes
    // before the facts.
    if (original.result->verdict != audio::Verdict::Plays)
        line = Joined({VerdictText(*original.result, language), line});
    return Filled(compared ? captions::ComparedFacts : captions::OriginalFacts, language, {line});
}

// Takes the chosen file first, the other way round from OriginalLine; both are CheckState, so the
// compiler does not notice a swap.
std::string VerdictLine(const CheckState& chosen, const CheckState& original, const Language language,
                        const bool converted)
{
    if (!chosen.result)
        return chosen.running ? captions::Checking.In(language) : std::string();
    const std::string loudness = original.result ? LoudnessText(*chosen.result, *original.result, language) : "";
    // The form of a converted copy follows the original's format, so without that format nothing
    // is said of the conversion.
    const bool formKnown = original.result && original.result->format;
    const std::string conversion =
        converted && formKnown
            ? Filled(captions::ConvertedTo, language, {ConversionFormText(*original.result->format, language)})
            : "";
    return Joined({VerdictText(*chosen.result, language), conversion, loudness});
}

std::string ConversionFormText(const audio::StreamFormat& original, const Language language)
{
    // The copy is Layer III whatever layer the original is, and LAME writes no dual
    // channel.
    audio::StreamFormat copy = original;
    if (copy.mode == audio::ChannelMode::DualChannel)
        copy.mode = audio::ChannelMode::Stereo;
    // Commas, not the separator of Joined, hold these together, so the form reads as one part of
    // the verdict line. The bit rate is not mentioned.
    return VersionName(copy) + " Layer III, " + RateText(copy, language) + ", " + ModeText(copy, language);
}

bool Convertible(const CheckState& chosen)
{
    // WillNotPlay is true only with a result present, so it must stand first: it guards the access
    // to `song`. A file that plays is not convertible, even if its song was read.
    return WillNotPlay(chosen) && chosen.result->song.has_value();
}

// Only version, layer, sample rate and channel count make another form. Bit rate, length and a
// change between stereo and joint stereo with the same channel count do not.
bool OfAnotherForm(const CheckState& chosen, const CheckState& original)
{
    // Both formats must be there before they are compared. Files that will not play or were not
    // checked are left to the two functions below, so a file is never reported under both
    // headings.
    if (!chosen.result || !original.result || !chosen.result->format || !original.result->format ||
        WillNotPlay(chosen) || NotChecked(chosen))
        return false;
    const audio::StreamFormat& mine = *chosen.result->format;
    const audio::StreamFormat& theirs = *original.result->format;
    return mine.version != theirs.version || mine.layer != theirs.layer || mine.sampleRate != theirs.sampleRate ||
           mine.channels != theirs.channels;
}

// Files that end early, have damaged frames or change format are not counted here: only two
// verdicts mean that nothing will be heard.
bool WillNotPlay(const CheckState& chosen)
{
    return chosen.result && (chosen.result->verdict == audio::Verdict::NotMpegAudio ||
                             chosen.result->verdict == audio::Verdict::CannotBeDecoded);
}

// False also while a check is still running: it tells that a check ended without a judgement, not
// that no result has come yet. It never holds together with WillNotPlay, as the two share no
// verdict.
bool NotChecked(const CheckState& chosen)
{
    return chosen.result && (chosen.result->verdict == audio::Verdict::Unreadable ||
                             chosen.result->verdict == audio::Verdict::NotChecked);
}

}  // namespace ui
