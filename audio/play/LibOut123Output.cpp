#include "audio/play/LibOut123Output.h"

namespace audio {

namespace {

// Short enough that Stop and the shown position keep up with the user; long enough
// that a busy machine does not starve the device.
constexpr double DeviceBufferSeconds = 0.2;

constexpr const char* NoSound = "no sound device or sound server";

}  // namespace

#ifdef _WIN32
const char* const LibOut123Output::SystemModules = "win32";
#else
const char* const LibOut123Output::SystemModules = "pulse,alsa";
#endif
const char* const LibOut123Output::SilentModules = "test";

LibOut123Output::LibOut123Output(std::string modules) : modules_(std::move(modules)) {}

OutputResult LibOut123Output::Start(const PcmFormat& format)
{
    Stop();
    if (!output_) {
        Output opened = NewOutput();
        if (!opened)
            return OutputResult::Failure("out of memory");
        out123_param2(opened.get(), OUT123_DEVICEBUFFER, 0, DeviceBufferSeconds, nullptr);
        // A failed open is tried again at the next Start: the sound server may have
        // come up meanwhile.
        if (out123_open(opened.get(), modules_.c_str(), nullptr) != OUT123_OK)
            return OutputResult::Failure(NoSound);
        output_ = std::move(opened);
    }
    if (out123_start(output_.get(), format.sampleRate, format.channels, MPG123_ENC_SIGNED_16) != OUT123_OK) {
        // The server may have gone since the module was opened: open it anew next time.
        output_.reset();
        return OutputResult::Failure(NoSound);
    }
    format_ = format;
    started_ = true;
    return {};
}

OutputResult LibOut123Output::Write(std::int16_t* samples, std::size_t frames)
{
    const std::size_t bytes = frames * static_cast<std::size_t>(format_.channels) * sizeof(std::int16_t);
    if (out123_play(output_.get(), samples, bytes) < bytes && out123_errcode(output_.get()) != OUT123_OK) {
        output_.reset();
        started_ = false;
        return OutputResult::Failure("the sound device failed");
    }
    return {};
}

void LibOut123Output::Drain()
{
    if (started_)
        out123_drain(output_.get());
}

void LibOut123Output::Stop()
{
    if (!started_)
        return;
    out123_drop(output_.get());
    out123_stop(output_.get());
    started_ = false;
}

}  // namespace audio
