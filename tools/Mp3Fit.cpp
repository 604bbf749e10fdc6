#include "tools/Mp3Fit.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace demo {

namespace {

constexpr std::size_t HeaderBytes = 4;
constexpr std::array<std::size_t, 15> Kbps = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr std::array<std::size_t, 3> SampleRates = {44100, 48000, 32000};

// An MPEG-1 Layer III frame's length from its header.
std::size_t FrameBytes(const std::string& mp3, std::size_t at)
{
    if (mp3.size() - at < HeaderBytes)
        throw std::invalid_argument("MP3 data ends inside a frame header");
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(mp3[at + i]); };
    // Frame sync, MPEG-1, Layer III; the last bit tells only whether a CRC follows.
    if (byte(0) != 0xFF || (byte(1) & 0xFE) != 0xFA)
        throw std::invalid_argument("not an MPEG-1 Layer III frame header");
    const std::size_t bitRate = byte(2) >> 4;
    const std::size_t sampleRate = (byte(2) >> 2) & 3;
    const std::size_t padding = (byte(2) >> 1) & 1;
    if (bitRate == 0 || bitRate >= Kbps.size() || sampleRate >= SampleRates.size())
        throw std::invalid_argument("free format or a reserved value in an MP3 frame header");
    return 144000 * Kbps[bitRate] / SampleRates[sampleRate] + padding;
}

std::vector<std::size_t> FrameSizes(const std::string& mp3)
{
    std::vector<std::size_t> sizes;
    std::size_t at = 0;
    for (; at < mp3.size(); at += sizes.back())
        sizes.push_back(FrameBytes(mp3, at));
    if (sizes.empty() || at != mp3.size())
        throw std::invalid_argument(sizes.empty() ? "no MP3 frames" : "MP3 data ends inside a frame");
    return sizes;
}

// Frames of silence in the tune's format, one of each length a frame can have, and
// which of them add up to a given number of bytes.
class Silence {
public:
    explicit Silence(const std::string& tune)
    {
        for (std::size_t bitRate = 1; bitRate < Kbps.size(); ++bitRate) {
            for (const unsigned char padding : {0, 2}) {
                std::string frame = tune.substr(0, HeaderBytes);
                frame[1] = static_cast<char>(frame[1] | 0x01);  // no CRC
                frame[2] = static_cast<char>((bitRate << 4) | (frame[2] & 0x0C) | padding);
                // All-zero side information: no main data and none taken from earlier
                // frames, so the frame decodes to silence wherever it stands.
                frame.resize(FrameBytes(frame, 0), '\0');
                frames_.push_back(std::move(frame));
            }
        }
        largest_ = frames_.back().size();
        last_.assign(Table, None);
        for (std::size_t bytes = 1; bytes < Table; ++bytes) {
            for (std::size_t f = frames_.size(); f-- > 0;) {
                const std::size_t size = frames_[f].size();
                if (size <= bytes && (size == bytes || last_[bytes - size] != None)) {
                    last_[bytes] = f;
                    break;
                }
            }
        }
        // Larger rests are filled with largest frames until they are in the table;
        // that needs every length in its last stretch.
        for (std::size_t bytes = Table - largest_; bytes < Table; ++bytes) {
            if (last_[bytes] == None)
                throw std::logic_error("silent frames leave gaps in large rests");
        }
    }

    bool Fills(std::size_t bytes) const { return bytes == 0 || bytes >= Table || last_[bytes] != None; }

    void Fill(std::size_t bytes, std::string& data) const
    {
        for (; bytes >= Table; bytes -= largest_)
            data += frames_.back();
        while (bytes > 0) {
            const std::string& frame = frames_[last_[bytes]];
            data += frame;
            bytes -= frame.size();
        }
    }

private:
    static constexpr std::size_t Table = 8192;
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::vector<std::string> frames_;  // shortest first
    std::size_t largest_ = 0;
    std::vector<std::size_t> last_;  // for a rest of [n] bytes: the frame that ends its fill
};

// `bytes` bytes of the tune played over and over.
std::string Looped(const std::string& tune, std::size_t bytes)
{
    std::string data;
    data.reserve(bytes);
    while (data.size() + tune.size() <= bytes)
        data += tune;
    data.append(tune, 0, bytes - data.size());
    return data;
}

}  // namespace

std::string FitMp3(const std::string& mp3, std::size_t bytes)
{
    const std::vector<std::size_t> frames = FrameSizes(mp3);
    const Silence silence(mp3);

    // The most frames of the tune whose rest the silence fills.
    std::size_t tuneBytes = 0;
    std::size_t best = bytes + 1;
    for (std::size_t i = 0; tuneBytes <= bytes; tuneBytes += frames[i++ % frames.size()]) {
        if (silence.Fills(bytes - tuneBytes))
            best = tuneBytes;
    }
    if (best > bytes)
        return Looped(mp3, bytes);
    std::string data = Looped(mp3, best);
    silence.Fill(bytes - best, data);
    return data;
}

}  // namespace demo
