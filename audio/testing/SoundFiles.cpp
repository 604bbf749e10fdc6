/*
 * Builds sound files and tags as byte strings for tests, and reads MP3 files back as frame offsets
 * or samples. A tag is built from the inside out: text is encoded, wrapped in a frame, and the
 * frames are put behind a header that gives their total size. Other files come from the demo
 * encoder or from running sox and ffmpeg, where a failed command gives an empty string. The
 * readers at the end throw instead when they meet data they cannot follow.
 */
#include "audio/testing/SoundFiles.h"

#include <cstdlib>
#include <stdexcept>

#include "audio/frames/Mp3Stream.h"
#include "audio/frames/MpegHeader.h"
#include "testsupport/FileBytes.h"

namespace audio::testing {

using namespace std::string_literals;

// Goes from the highest byte asked for down to the lowest: 0x1234 in 3 bytes gives 00 12 34.
std::string BigEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// Four bytes of seven bits each with the top bit clear, as ID3v2 writes its sizes: 300 is 2 * 128
// + 44 and gives 00 00 02 2C. Only the low 28 bits of the value fit.
std::string Synchsafe(std::uint32_t value)
{
    std::string out;
    for (int shift = 21; shift >= 0; shift -= 7)
        out += static_cast<char>((value >> shift) & 0x7F);
    return out;
}

namespace {

std::string LittleEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::vector<char32_t> CodePoints(const std::string& utf8)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow, and the shifted mask keeps its own share of
        // the bits. For E2 82 AC, `extra` is 2 and the mask 0x0F, which leaves 2; the next two
        // bytes turn that into 0x82 and then 0x20AC.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
        // The bound on the index keeps a sequence cut off by the end of the text from being read
        // past it.
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

std::string TextData(const std::string& utf8, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Latin1: {
        // The leading byte names the encoding. The s suffix is needed, as a plain literal would
        // end at its zero byte. Only points up to 0xFF keep their value in one byte.
        std::string latin1 = "\x00"s;
        for (const char32_t point : CodePoints(utf8))
            latin1 += static_cast<char>(point);
        return latin1;
    }
    case TextEncoding::Utf16: {
        std::string utf16 = "\x01\xFF\xFE"s;  // little endian, as its byte-order mark says
        for (const char32_t point : CodePoints(utf8)) {
            if (point < 0x10000) {
                utf16 += LittleEndian(static_cast<std::uint32_t>(point), 2);
            } else {
                // Points beyond 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
                // whose upper bits give D83D and lower ten DE00.
                const char32_t above = point - 0x10000;
                utf16 += LittleEndian(static_cast<std::uint32_t>(0xD800 + (above >> 10)), 2);
                utf16 += LittleEndian(static_cast<std::uint32_t>(0xDC00 + (above & 0x3FF)), 2);
            }
        }
        return utf16;
    }
    case TextEncoding::Utf8: return "\x03" + utf8;
    }
    return {};
}

std::string Frame(int version, const std::string& id, const std::string& data)
{
    if (version == 2)
        return id + BigEndian(static_cast<std::uint32_t>(data.size()), 3) + data;
    // The size counts the data without the frame's header. It is synchsafe only in version 4, so
    // the two later versions differ from 128 bytes on; two zero flag bytes follow it.
    const auto size = static_cast<std::uint32_t>(data.size());
    return id + (version == 4 ? Synchsafe(size) : BigEndian(size, 4)) + "\x00\x00"s + data;
}

}  // namespace

std::string TuneMp3(double seconds, const demo::Mp3Settings& settings, int sampleRate, int channels)
{
    return demo::EncodeMp3(demo::Tune(seconds, sampleRate, channels), settings);
}

std::string Id3v2Tag(int version, const std::string& title, const std::string& artist, TextEncoding encoding,
                     std::size_t padding)
{
    std::string frames;
    if (!title.empty())
        frames += Frame(version, version == 2 ? "TT2" : "TIT2", TextData(title, encoding));
    if (!artist.empty())
        frames += Frame(version, version == 2 ? "TP1" : "TPE1", TextData(artist, encoding));
    // Padding counts in the tag's size, but the tag's own ten header bytes do not.
    frames += std::string(padding, '\0');
    return "ID3"s + static_cast<char>(version) + "\x00\x00"s + Synchsafe(static_cast<std::uint32_t>(frames.size())) +
           frames;
}

std::string Id3v1TagBytes(const std::string& title, const std::string& artist)
{
    // Pads a short text with zeros and cuts a long one, so that the tag has its fixed 128 bytes: 3
    // + 30 + 30 + 30 + 4 + 30 + 1.
    const auto field = [](std::string text, std::size_t length) {
        text.resize(length, '\0');
        return text;
    };
    return "TAG" + field(title, 30) + field(artist, 30) + field("", 30) + field("2003", 4) + field("", 30) + "\x0C";
}

std::string WavFile(const demo::Pcm& pcm)
{
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(pcm.channels);
    const auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the head of the data chunk make 36. At 44100 Hz in stereo the byte rate is 176400 and a
    // frame takes 4 bytes.
    std::string wav = "RIFF" + LittleEndian(36 + dataBytes, 4) + "WAVEfmt " + LittleEndian(16, 4) + LittleEndian(1, 2) +
                      LittleEndian(channels, 2) + LittleEndian(rate, 4) + LittleEndian(rate * channels * 2, 4) +
                      LittleEndian(channels * 2, 2) + LittleEndian(16, 2) + "data" + LittleEndian(dataBytes, 4);
    for (const std::int16_t sample : pcm.samples)
        wav += LittleEndian(static_cast<std::uint16_t>(sample), 2);
    return wav;
}

std::string SilentLayerIIFrames(std::size_t count)
{
    // MPEG-1, Layer II, no CRC; 128 kbit/s, 44.1 kHz, no padding; stereo. Every bit
    // after the header zero: no subband gets bits, which decodes as silence.
    const std::string header = "\xFF\xFD\x80\x04"s;
    // The integer division cuts 417.96 to 417, the length of a frame without padding: 4 header
    // bytes and 413 zeros.
    constexpr std::size_t FrameBytes = 144 * 128000 / 44100;
    std::string frames;
    for (std::size_t i = 0; i < count; ++i)
        frames += header + std::string(FrameBytes - header.size(), '\0');
    return frames;
}

std::string SoxFile(const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name;
    // sox takes no input file here and picks the format from the ending of `name`; the sound is
    // one second of a 440 Hz tone.
    const std::string command = "sox -n -r 44100 -c 2 '" + path + "' synth 1 sine 440 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    return testsupport::ReadBytes(path);
}

std::string FfmpegSong(const std::string& folder, const std::string& name, const std::string& tone,
                       const std::string& output)
{
    const std::string path = folder + "/" + name;
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i 'aevalsrc=" + tone + "' " + output + " '" + path + "' 2>/dev/null";
    // Gives the path, not the bytes as SoxFile does.
    return std::system(command.c_str()) == 0 ? path : std::string();
}

// Steps from one header to the next, so the data must begin with a frame, and a tag before or
// between frames makes it throw. Fewer than 4 bytes left over at the end are ignored.
std::vector<std::size_t> FrameOffsets(const std::string& mp3)
{
    const auto* const bytes = reinterpret_cast<const unsigned char*>(mp3.data());
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at + 4 <= mp3.size();) {
        const auto header = audio::ReadMpegHeader(bytes + at);
        if (!header)
            throw std::runtime_error("not a frame at " + std::to_string(at));
        offsets.push_back(at);
        if (header->kbps != 0) {
            at += header->FrameBytes();
            continue;
        }
        // Free format: the next frame starts where the same header bytes come again.
        std::size_t next = at + 4;
        // The mask 0xFC leaves out the padding and private bits, which may differ between frames
        // of one stream.
        while (next + 4 <= mp3.size() && !(bytes[next] == 0xFF && bytes[next + 1] == bytes[at + 1] &&
                                           (bytes[next + 2] & 0xFC) == (bytes[at + 2] & 0xFC)))
            ++next;
        // With no further header, the last frame takes all that is left and the loop ends.
        at = next + 4 <= mp3.size() ? next : mp3.size();
    }
    return offsets;
}

std::vector<std::int16_t> DecodedSamples(const std::string& path)
{
    const audio::Mp3Stream stream(path, MPG123_ENC_SIGNED_16);
    if (!stream.IsOpen())
        throw std::runtime_error("cannot decode " + path + ": " + stream.Problem());
    std::vector<std::int16_t> samples;
    for (;;) {
        off_t frame = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        const int result = mpg123_decode_frame(stream.Decoder(), &frame, &audio, &bytes);
        if (result == MPG123_DONE)
            return samples;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            throw std::runtime_error("cannot decode " + path + ": " + stream.DecoderProblem());
        // A new format is not a failure, and whatever samples come with it are kept. Each takes
        // two bytes, so `bytes / 2` counts them over all channels; zero bytes add nothing.
        const auto* first = reinterpret_cast<const std::int16_t*>(audio);
        samples.insert(samples.end(), first, first + bytes / 2);
    }
}

}  // namespace audio::testing
