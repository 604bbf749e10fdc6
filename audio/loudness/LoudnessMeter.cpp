/*
 * Gathers decoded samples into pieces and gives each piece to two workers, one measuring
 * integrated loudness and one true peak. Add and HandOver run on the caller's side, while the
 * measurements belong to the workers until Result has finished both. Result also hands over the
 * last, partly filled piece, so it has to follow the final Add.
 */
#include "audio/loudness/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace audio {

namespace {

// A third of a second at 44.1 kHz: long enough that handing over costs nothing,
// short enough that the measurements keep close behind the decoding.
constexpr std::size_t PieceFrames = 16384;

}  // namespace

LoudnessMeter::LoudnessMeter(int channels, long sampleRate)
    : channels_(channels),
      integrated_(NewLoudnessState(channels, sampleRate, EBUR128_MODE_I)),
      truePeak_(channels, sampleRate)
{
    // An invalid meter has no workers, which is why Add and Result check IsValid before they touch
    // them.
    if (!IsValid())
        return;
    integratedWorker_ = std::make_unique<PieceWorker>([this](const Piece& piece) {
        ebur128_add_frames_float(integrated_.get(), piece.samples.data(), piece.frames);
    });
    truePeakWorker_ = std::make_unique<PieceWorker>(
        [this](const Piece& piece) { truePeak_.Add(piece.samples.data(), piece.frames); });
}

LoudnessMeter::~LoudnessMeter() = default;

void LoudnessMeter::Add(const float* samples, std::size_t frames)
{
    if (!IsValid())
        return;
    const auto channels = static_cast<std::size_t>(channels_);
    while (frames > 0) {
        if (!filling_) {
            filling_ = std::make_shared<Piece>();
            filling_->samples.reserve(PieceFrames * channels);
        }
        // Counts are in frames, while the vector holds frames times channels. A first Add of 20000
        // frames hands over 16384 and keeps 3616 for the next call.
        const std::size_t taken = std::min(frames, PieceFrames - filling_->frames);
        filling_->samples.insert(filling_->samples.end(), samples, samples + taken * channels);
        filling_->frames += taken;
        samples += taken * channels;
        frames -= taken;
        if (filling_->frames == PieceFrames)
            HandOver();
    }
}

void LoudnessMeter::HandOver()
{
    // Both workers share this one piece. Moving it out leaves filling_ null, so the next Add
    // starts a new piece instead of changing one that is being read.
    const SharedPiece piece = std::move(filling_);
    integratedWorker_->Give(piece);
    truePeakWorker_->Give(piece);
}

std::optional<Loudness> LoudnessMeter::Result()
{
    if (!IsValid())
        return std::nullopt;
    if (filling_)
        HandOver();
    // Both must be done before the measurements are read below.
    integratedWorker_->Finish();
    truePeakWorker_->Finish();
    Loudness loudness;
    if (ebur128_loudness_global(integrated_.get(), &loudness.integratedLufs) != EBUR128_SUCCESS)
        return std::nullopt;
    const double peak = truePeak_.Peak();
    // Silence has a peak of 0 and no finite level; a peak of 0.5 gives about -6.02 dBTP.
    loudness.truePeakDbtp = peak > 0 ? 20 * std::log10(peak) : -std::numeric_limits<double>::infinity();
    return loudness;
}

}  // namespace audio
