// What the switch window says of a check, in both languages: the verdict and the
// loudness against the original, with its sign.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/CheckTexts.h"

namespace {

// Checks the texts and yes-or-no answers the switch window draws from a check, without opening a
// window or reading a file. This helper builds a state that already holds a result, with the
// verdict and loudness given and a fixed second loudness value. The tests then adjust that result,
// adding a format or a song or taking the loudness away, and pass it to the ui functions, beside
// the original's state where a comparison is needed.
ui::CheckState Finished(audio::Verdict verdict, double lufs)
{
    audio::FileCheck check;
    check.verdict = verdict;
    check.loudness = audio::Loudness{lufs, -3.0};
    return {false, check};
}

TEST(CheckTextsTest, VerdictAndLoudnessInEachLanguage)
{
    // The baseline for the differences below: -11.0 less -14.0 gives "+3.0 dB louder", and -18.5
    // less -14.0 gives -4.5, written as "4.5 dB quieter" because the word stands for the minus.
    // German takes a decimal comma.
    const ui::CheckState original = Finished(audio::Verdict::Plays, -14.0);
    const struct {
        ui::CheckState chosen;
        ui::Language language;
        const char* line;
    } cases[] = {
        {Finished(audio::Verdict::Plays, -11.0), ui::Language::English,
         "Plays \u00B7 +3.0 dB louder than the original"},
        {Finished(audio::Verdict::Plays, -11.0), ui::Language::German, "Spielt \u00B7 +3,0 dB lauter als das Original"},
        {Finished(audio::Verdict::Plays, -18.5), ui::Language::English,
         "Plays \u00B7 4.5 dB quieter than the original"},
        {Finished(audio::Verdict::Plays, -18.5), ui::Language::German, "Spielt \u00B7 4,5 dB leiser als das Original"},
        {Finished(audio::Verdict::NotChecked, -14.0), ui::Language::English,
         "Not checked: the sound module is missing or damaged"},
        {Finished(audio::Verdict::NotChecked, -14.0), ui::Language::German,
         "Nicht gepr\u00FCft: das Klangmodul fehlt oder ist besch\u00E4digt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The table is const, so the row's state is copied before it is changed.
        ui::CheckState chosen = c.chosen;
        // Finished fills in a loudness for every verdict, but these rows expect a line that ends
        // without a comparison, so it is removed here.
        if (chosen.result->verdict == audio::Verdict::NotChecked)
            chosen.result->loudness.reset();
        EXPECT_EQ(ui::VerdictLine(chosen, original, c.language), c.line);
    }
}

TEST(CheckTextsTest, InsertAsksAboutFilesThatWillNotPlayOrWereNotChecked)
{
    using audio::Verdict;
    // The two answers exclude each other: no row has both true. Damaged frames raise neither,
    // while a file that could not be read counts as not checked rather than as one that will not
    // play.
    const struct {
        Verdict verdict;
        bool willNotPlay;
        bool notChecked;
    } cases[] = {
        {Verdict::Plays, false, false},       {Verdict::DamagedFrames, false, false},
        {Verdict::NotMpegAudio, true, false}, {Verdict::CannotBeDecoded, true, false},
        {Verdict::Unreadable, false, true},   {Verdict::NotChecked, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.verdict));
        const ui::CheckState chosen = Finished(c.verdict, -14.0);
        EXPECT_EQ(ui::WillNotPlay(chosen), c.willNotPlay);
        EXPECT_EQ(ui::NotChecked(chosen), c.notChecked);
    }
}

// Where Insert converts, the line names the form the copy takes: always Layer III,
// the original's version, rate and channels, two channels written as stereo where
// the original is dual channel.
TEST(CheckTextsTest, TheConversionIsToldInTheOriginalsForm)
{
    // Derives the channel count from the mode, so dual channel counts as 2 and only mono as 1. The
    // bit rate is left unset, as the text does not name it.
    const auto form = [](audio::MpegVersion version, int layer, int rate, audio::ChannelMode mode) {
        audio::StreamFormat format;
        format.version = version;
        format.layer = layer;
        format.sampleRate = rate;
        format.mode = mode;
        format.channels = mode == audio::ChannelMode::Mono ? 1 : 2;
        return format;
    };
    using audio::ChannelMode;
    using audio::MpegVersion;
    // Rates are given in kilohertz with a decimal only where needed: 44100 becomes 44.1, but 48000
    // becomes 48 and 8000 becomes 8.
    const struct {
        audio::StreamFormat original;
        ui::Language language;
        const char* text;
    } cases[] = {
        {form(MpegVersion::Mpeg1, 3, 44100, ChannelMode::JointStereo), ui::Language::English,
         "MPEG-1 Layer III, 44.1 kHz, joint stereo"},
        {form(MpegVersion::Mpeg1, 3, 44100, ChannelMode::JointStereo), ui::Language::German,
         "MPEG-1 Layer III, 44,1 kHz, Joint Stereo"},
        {form(MpegVersion::Mpeg1, 2, 48000, ChannelMode::DualChannel), ui::Language::English,
         "MPEG-1 Layer III, 48 kHz, stereo"},
        {form(MpegVersion::Mpeg25, 3, 8000, ChannelMode::Mono), ui::Language::English,
         "MPEG-2.5 Layer III, 8 kHz, mono"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ui::ConversionFormText(c.original, c.language), c.text);
    }

    // From here one song state is changed step by step, so each expectation rests on the edits
    // above it.
    ui::CheckState original = Finished(audio::Verdict::Plays, -14.0);
    // The conversion clause names the original's form, so the original needs a format; the first
    // row's is the one spelled out in the expected line.
    original.result->format = cases[0].original;
    ui::CheckState song = Finished(audio::Verdict::NotMpegAudio, -20.0);
    song.result->lookalike = audio::Lookalike::Flac;
    song.result->song = audio::Song{"FLAC", 96000, 2, std::nullopt, 0};
    EXPECT_TRUE(ui::Convertible(song));
    // The last argument asks for the conversion clause, which goes between the verdict and the
    // loudness. The difference is -20.0 less -14.0, hence 6.0 dB quieter.
    EXPECT_EQ(ui::VerdictLine(song, original, ui::Language::English, true),
              "Not MPEG audio: looks like FLAC \u00B7 will be converted to MPEG-1 Layer III, 44.1 kHz, joint stereo, "
              "like the original \u00B7 6.0 dB quieter than the original");
    // With no known lookalike, the line falls back on the song's codec name, here WMA.
    song.result->lookalike = audio::Lookalike::Unknown;
    song.result->song->codec = "WMA";
    // The song is still there, but with false as the last argument the line says nothing of
    // converting.
    EXPECT_EQ(ui::VerdictLine(song, original, ui::Language::German, false),
              "Kein MPEG-Audio: sieht aus wie WMA \u00B7 6,0 dB leiser als das Original");
    // Without a song there is nothing to convert from, whatever the verdict says.
    song.result->song.reset();
    EXPECT_FALSE(ui::Convertible(song));
}

// The box that offers to convert an MP3 is for one the game plays in another form.
TEST(CheckTextsTest, AnMp3IsOfAnotherFormByVersionLayerRateOrChannels)
{
    ui::CheckState original = Finished(audio::Verdict::Plays, -14.0);
    original.result->format = audio::StreamFormat{
        audio::MpegVersion::Mpeg1, 3, 44100, audio::ChannelMode::JointStereo, 2, 128, audio::BitRateKind::Constant};
    // Starts from the original's own format and applies one change, so a true answer can come only
    // from that change. The original's format must be set before this is called.
    const auto chosenWith = [&](const std::function<void(audio::StreamFormat&)>& change, audio::Verdict verdict) {
        ui::CheckState chosen = Finished(verdict, -14.0);
        chosen.result->format = original.result->format;
        change(*chosen.result->format);
        return chosen;
    };
    // Bit rate and the step from joint to plain stereo do not make another form, as both modes
    // have two channels.
    const auto same = [](audio::StreamFormat& f) {
        f.kbps = 320;
        f.mode = audio::ChannelMode::Stereo;
    };
    EXPECT_FALSE(ui::OfAnotherForm(chosenWith(same, audio::Verdict::Plays), original));
    EXPECT_TRUE(ui::OfAnotherForm(chosenWith([](auto& f) { f.sampleRate = 48000; }, audio::Verdict::Plays), original));
    EXPECT_TRUE(ui::OfAnotherForm(chosenWith([](auto& f) { f.layer = 2; }, audio::Verdict::DamagedFrames), original));
    // The mode stays joint stereo here, so it is the channel count alone that tells the two apart.
    EXPECT_TRUE(ui::OfAnotherForm(chosenWith([](auto& f) { f.channels = 1; }, audio::Verdict::Plays), original));
    EXPECT_TRUE(ui::OfAnotherForm(
        chosenWith([](auto& f) { f.version = audio::MpegVersion::Mpeg2; }, audio::Verdict::Plays), original));
    // The same rate change as in the first true case; only the verdict differs, and a file that is
    // not MPEG audio is never of another form.
    EXPECT_FALSE(
        ui::OfAnotherForm(chosenWith([](auto& f) { f.sampleRate = 48000; }, audio::Verdict::NotMpegAudio), original));
}

}  // namespace
