/*
 * Checks FitMp3, which makes MP3 data of an exact size from an encoded tune. The fixture writes
 * the data to a scratch file and decodes it; when the decoder's frame bytes add up to the size
 * asked for, the data are whole frames and nothing else. Sizes too small for that must give the
 * tune cut short, and unsuitable input must be refused.
 */
#include "tools/Mp3Fit.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Mp3Decoding.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "tools/GeneratedSound.h"
#include "tools/Mp3Encoder.h"

namespace {

// Mono, 44.1 kHz, 64 kbit/s: frames of 208 and 209 bytes, as the demo tracks have.
demo::Mp3Settings Settings()
{
    demo::Mp3Settings settings;
    // A frame takes 144 * 64000 / 44100 = 208.98 bytes, hence the mix of 208 and 209.
    settings.kbps = 64;
    settings.infoFrame = false;
    return settings;
}

const std::string& Tune()
{
    // Encoded once, on the first call, and shared by the tests.
    static const std::string tune = demo::EncodeMp3(demo::Tune(1.0, 44100, 1, 7), Settings());
    return tune;
}

class Mp3FitTest : public ::testing::Test {
protected:
    demo::Mp3Decoding Decoded(const std::string& data) const
    {
        const std::string path = scratch_.In("fitted.mp3");
        testsupport::WriteBytes(path, data);
        return demo::DecodeMp3(path);
    }

    testsupport::ScratchFolder scratch_;
};

// Small sizes that a frame or two fill (the decoder needs some 300 bytes before it
// trusts a stream), the 4 KiB tracks of the tests, the tune's end, and a length
// the tune repeats many times in.
TEST_F(Mp3FitTest, ASizeThatWholeFramesCanFillIsFilledWithThemAndDecodes)
{
    const std::size_t tune = Tune().size();
    // 3968 is a 4096-byte track less its 128-byte tag.
    for (const std::size_t size : {std::size_t{0}, std::size_t{313}, std::size_t{1045}, std::size_t{3968}, tune - 1,
                                   tune, tune + 1, 2 * tune + 333, std::size_t{1} << 20}) {
        const std::string data = demo::FitMp3(Tune(), size);
        ASSERT_EQ(data.size(), size);
        if (size == 0)
            continue;
        const demo::Mp3Decoding decoding = Decoded(data);
        EXPECT_TRUE(decoding.Finished()) << size << ": the decoder stopped with " << decoding.end;
        EXPECT_EQ(decoding.frameBytes, size) << size << " bytes are not whole frames";
        // An MPEG-1 Layer III frame holds 1152 samples a channel, so no frame came out short.
        EXPECT_EQ(decoding.samples, decoding.frames * 1152) << size;
        // The smaller sizes, up to 1045, have no 2000 bytes to compare.
        if (size >= 3968) {
            EXPECT_EQ(data.compare(0, 2000, Tune(), 0, 2000), 0) << size << ": the tune does not come first";
        }
    }
}

TEST_F(Mp3FitTest, EverySizeFromAFewKilobytesOnComesOutAsWholeFrames)
{
    // 37 shares no factor with 208 or 209, so the sizes, 2600 to 11998, leave many different
    // remainders to fill.
    for (std::size_t size = 2600; size < 12000; size += 37) {
        const std::string data = demo::FitMp3(Tune(), size);
        ASSERT_EQ(data.size(), size);
        EXPECT_EQ(Decoded(data).frameBytes, size) << size << " bytes are not whole frames";
    }
}

TEST_F(Mp3FitTest, ASizeTooSmallForWholeFramesIsTheTuneCut)
{
    // 384 bytes would hold one frame of 209 and leave 175 over.
    for (const std::size_t size : {1, 103, 384})
        EXPECT_EQ(demo::FitMp3(Tune(), size), Tune().substr(0, size)) << size;
}

struct BadTune {
    const char* name;
    std::string mp3;
};

// The sound is made at `sampleRate`, so a caller that sets another rate in the settings passes the
// same one here.
std::string Encoded(const demo::Mp3Settings& settings, int sampleRate = 44100)
{
    return demo::EncodeMp3(demo::Tone(0.3, sampleRate, 1), settings);
}

TEST_F(Mp3FitTest, RefusesWhatIsNotMpeg1Layer3FramesBackToBack)
{
    demo::Mp3Settings freeFormat = Settings();
    freeFormat.freeFormat = true;
    demo::Mp3Settings mpeg2 = Settings();
    mpeg2.kbps = 32;
    mpeg2.sampleRate = 22050;
    const BadTune cases[] = {
        {"nothing", ""},
        {"text", std::string(500, 'x')},
        {"last frame cut", Tune().substr(0, Tune().size() - 1)},
        {"junk after the frames", Tune() + "junk"},
        {"free format", Encoded(freeFormat)},
        {"MPEG-2", Encoded(mpeg2, 22050)},
    };
    // 5000 bytes can be filled from a good tune, so the exception must come from the input and not
    // from the size.
    for (const BadTune& c : cases)
        EXPECT_THROW(demo::FitMp3(c.mp3, 5000), std::invalid_argument) << c.name;
}

}  // namespace
