// What the switch window says of a check, in both languages: the verdict and the
// loudness against the original, with its sign.

#include <gtest/gtest.h>

#include <string>

#include "ui/CheckTexts.h"

namespace {

ui::CheckState Finished(audio::Verdict verdict, double lufs)
{
    audio::FileCheck check;
    check.verdict = verdict;
    check.loudness = audio::Loudness{lufs, -3.0};
    return {false, check};
}

TEST(CheckTextsTest, VerdictAndLoudnessInEachLanguage)
{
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
        ui::CheckState chosen = c.chosen;
        if (chosen.result->verdict == audio::Verdict::NotChecked)
            chosen.result->loudness.reset();
        EXPECT_EQ(ui::VerdictLine(chosen, original, c.language), c.line);
    }
}

TEST(CheckTextsTest, InsertAsksAboutFilesThatWillNotPlayOrWereNotChecked)
{
    using audio::Verdict;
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

}  // namespace
