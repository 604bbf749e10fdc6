// The audio layer against mpg123 -t, the decoder's own command that decodes and
// plays nothing, on a 4-minute tune at 192 kbit/s: decoding alone, and the whole
// check of a chosen file (decoding, verdict, loudness and true peak). The conversion
// of that tune as a 16-bit FLAC into a track's form against Debian's ffmpeg doing
// the same with LAME, and its peak memory for a 60-minute FLAC against a 4-minute one. Both sides run
// as processes of their own, this program in a mode that does one of them. Then
// the time from Play to the first samples handed to the sound server (a PulseAudio
// of the benchmark's own, with a null sink), against a budget of 50 ms: for the
// first Play of a process, which loads the sound module (timed in a process of its
// own that links none of the sound libraries, as the program) and the output
// module, and for a later one.
//   audio_bench PAIRS
//   audio_bench --decode FILE | --check FILE | --convert FILE OUT | --first-samples FILE FILE

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "audio/LoadedSound.h"
#include "audio/check/FileCheck.h"
#include "audio/frames/Mp3Stream.h"
#include "audio/play/FilePlayer.h"
#include "audio/play/LibOut123Output.h"
#include "bench/Interleaved.h"
#include "bench/Report.h"
#include "testsupport/ScratchFolder.h"
#include "tools/Mp3Encoder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr double TuneSeconds = 240;
constexpr double LatencyBudget = 0.050;

// Runs the program to its end, its output to `output`; throws when it fails. Returns
// the program's peak resident memory in bytes.
double RunProcess(const std::vector<std::string>& arguments, const std::string& output = "/dev/null")
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    if (spawned != 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("running " + arguments[0] + " failed");
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

int Decode(const std::string& path)
{
    const audio::Mp3Stream stream(path, MPG123_ENC_FLOAT_32);
    for (;;) {
        off_t frame = 0;
        unsigned char* samples = nullptr;
        size_t bytes = 0;
        const int result = mpg123_decode_frame(stream.Decoder(), &frame, &samples, &bytes);
        if (result == MPG123_DONE)
            return 0;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            return 1;
    }
}

int Check(const std::string& path)
{
    const std::atomic<bool> abandon{false};
    return audio::CheckFile(path, abandon).verdict == audio::Verdict::Plays ? 0 : 1;
}

// The bit rate of the tune, which the conversion keeps, as ffmpeg is told to.
constexpr int TuneKbps = 192;

// Converts the song into a track's form, MPEG-1 Layer III at 44.1 kHz, joint stereo,
// by the atomic road the program writes it by, through the sound module and the
// converter module it loads, as the program does.
int Convert(const std::string& song, const std::string& track)
{
    const audio::LoadedSound sound(SOUND_MODULE);
    audio::ConversionTarget target;
    target.form.sampleRate = 44100;
    target.form.mode = audio::ChannelMode::JointStereo;
    target.form.channels = 2;
    target.form.kbps = TuneKbps;
    const std::atomic<bool> abandon{false};
    bool complete = false;
    platform::MakeFileReplace(
        [&](const platform::ByteWriter& write, const platform::ByteRewriter& rewrite) {
            complete = sound.ConvertSong(song, target, write, rewrite, nullptr, abandon).complete;
            return complete;
        },
        track);
    return complete ? 0 : 1;
}

// The system's output, telling when the first samples of a playback reached it.
class FirstSamplesOutput final : public audio::SoundOutput {
public:
    audio::OutputResult Start(const audio::PcmFormat& format) override { return output_.Start(format); }
    audio::OutputResult Write(std::int16_t* samples, std::size_t frames) override
    {
        const audio::OutputResult written = output_.Write(samples, frames);
        if (!reached_)
            reached_ = bench::Now();
        return written;
    }
    void Drain() override { output_.Drain(); }
    void Stop() override { output_.Stop(); }

    double Reached() const { return reached_; }
    void Forget() { reached_ = 0; }

private:
    audio::LibOut123Output output_;
    std::atomic<double> reached_{0};
};

// Prints the seconds from Play to the first samples at the server, for the first
// file and then for the second, each stopped once it sounds.
int FirstSamples(const std::string& first, const std::string& second)
{
    FirstSamplesOutput* output = nullptr;
    audio::FilePlayer player([&output] {
        auto made = std::make_unique<FirstSamplesOutput>();
        output = made.get();
        return made;
    });
    for (const std::string& path : {first, second}) {
        if (output)
            output->Forget();
        const double pressed = bench::Now();
        player.Play(path);
        while (!output || output->Reached() == 0) {
            if (player.Status().state == audio::PlayState::Failed)
                return 1;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::printf("%.6f\n", output->Reached() - pressed);
        player.Stop();
    }
    return 0;
}

// A PulseAudio of the benchmark's own, with a null sink, ended with the benchmark.
class PulseServer {
public:
    explicit PulseServer(const std::string& folder) : socket_(folder + "/pulse.sock")
    {
        const std::string home = "HOME=" + folder;
        const std::string runtime = "XDG_RUNTIME_DIR=" + folder;
        const std::string protocol = "--load=module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1";
        const char* const argv[] = {"pulseaudio",
                                    "-n",
                                    "--daemonize=no",
                                    "--exit-idle-time=-1",
                                    "--load=module-null-sink sink_name=nullsink",
                                    protocol.c_str(),
                                    nullptr};
        std::vector<char*> environment{const_cast<char*>(home.c_str()), const_cast<char*>(runtime.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned =
            ::posix_spawnp(&pid_, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            throw std::runtime_error("pulseaudio cannot be started (Debian: pulseaudio)");
        for (int waited = 0; !fs::exists(socket_); ++waited) {
            if (waited == 1000)
                throw std::runtime_error("pulseaudio did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
    }
    ~PulseServer()
    {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

private:
    std::string socket_;
    pid_t pid_ = 0;
};

std::vector<double> ReadSeconds(const std::string& path, std::size_t count)
{
    std::ifstream in(path);
    std::vector<double> seconds;
    for (double value = 0; in >> value;)
        seconds.push_back(value);
    if (seconds.size() != count)
        throw std::runtime_error("nothing measured in " + path);
    return seconds;
}

void Latency(const std::string& self, const std::string& folder, const std::string& first, const std::string& second,
             int pairs)
{
    bench::Progress("first samples");
    const PulseServer server(folder);
    bench::Pairs firstPlay;
    bench::Pairs laterPlay;
    const std::string output = folder + "/seconds.txt";
    for (int pair = 0; pair < pairs; ++pair) {
        RunProcess({self, "--first-samples", first, second}, output);
        const std::vector<double> seconds = ReadSeconds(output, 2);
        // The program loads its sound module before the first Play can start.
        RunProcess({MODULE_LOAD_PROGRAM, SOUND_MODULE}, output);
        const double moduleLoad = ReadSeconds(output, 1)[0];
        firstPlay.ours.push_back(moduleLoad + seconds[0]);
        laterPlay.ours.push_back(seconds[1]);
        firstPlay.reference.push_back(LatencyBudget);
        laterPlay.reference.push_back(LatencyBudget);
    }
    bench::Report("Play to first samples at PulseAudio, first Play with the module's loading vs 50 ms", firstPlay,
                  bench::Milliseconds, 1.0);
    bench::Report("Play to first samples at PulseAudio, next Play vs 50 ms", laterPlay, bench::Milliseconds, 1.0);
}

void Conversions(const std::string& self, const testsupport::ScratchFolder& scratch, const std::string& tune, int pairs)
{
    bench::Progress("making 4- and 60-minute FLAC songs with ffmpeg");
    const std::string flac = scratch.In("song.flac");
    const std::string longFlac = scratch.In("long.flac");
    RunProcess({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", tune, "-c:a", "flac", "-sample_fmt", "s16", flac});
    RunProcess({"ffmpeg", "-nostdin", "-v", "error", "-y", "-stream_loop", "14", "-i", flac, "-c:a", "flac", longFlac});
    const std::string ours = scratch.In("ours.mus");
    const std::string theirs = scratch.In("theirs.mp3");

    bench::Progress("conversion");
    bench::Report("conversion: 4-min 16-bit FLAC to a track vs ffmpeg -c:a libmp3lame",
                  bench::RunInterleaved(pairs,
                                        {{},
                                         [&] {
                                             RunProcess({self, "--convert", flac, ours});
                                         }},
                                        {{},
                                         [&] {
                                             RunProcess({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", flac, "-c:a",
                                                         "libmp3lame", "-b:a", std::to_string(TuneKbps) + "k", theirs});
                                         }}),
                  bench::Milliseconds, 1.05);

    // Each side a process of its own, so that its peak is its own; a few pairs, as a
    // 60-minute conversion takes a minute or more.
    bench::Progress("peak memory of conversions");
    bench::Pairs memory;
    for (int pair = 0; pair < std::min(pairs, 3); ++pair) {
        memory.ours.push_back(RunProcess({self, "--convert", longFlac, ours}));
        memory.reference.push_back(RunProcess({self, "--convert", flac, ours}));
    }
    bench::Report("peak memory converting: 60-min FLAC vs 4-min FLAC", memory, bench::Mebibytes, 1.10);
}

int Benchmarks(const std::string& self, int pairs)
{
    const testsupport::ScratchFolder scratch;
    const std::string tune = scratch.In("tune.mp3");
    const std::string other = scratch.In("other.mp3");
    bench::Progress("encoding a 4-minute tune");
    demo::Mp3Settings settings;
    settings.kbps = TuneKbps;
    std::ofstream(tune, std::ios::binary) << demo::EncodeMp3(demo::Tune(TuneSeconds, 44100, 2, 3), settings);
    std::ofstream(other, std::ios::binary) << demo::EncodeMp3(demo::Tune(10, 44100, 2, 4), settings);

    const bench::Contender reference{{}, [&] { RunProcess({"mpg123", "-q", "-t", tune}); }};
    bench::Progress("decoding");
    bench::Report("decoding: 4-min 192 kbit/s MP3 vs mpg123 -t",
                  bench::RunInterleaved(pairs,
                                        {{},
                                         [&] {
                                             RunProcess({self, "--decode", tune});
                                         }},
                                        reference),
                  bench::Milliseconds, 1.10);
    bench::Progress("check");
    bench::Report("check (decoding, verdict, loudness) vs mpg123 -t",
                  bench::RunInterleaved(pairs,
                                        {{},
                                         [&] {
                                             RunProcess({self, "--check", tune});
                                         }},
                                        reference),
                  bench::Milliseconds, 1.10);
    Conversions(self, scratch, tune, pairs);
    Latency(self, scratch.Path(), tune, other, pairs);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> arguments(argv, argv + argc);
        if (argc == 3 && arguments[1] == "--decode")
            return Decode(arguments[2]);
        if (argc == 3 && arguments[1] == "--check")
            return Check(arguments[2]);
        if (argc == 4 && arguments[1] == "--convert")
            return Convert(arguments[2], arguments[3]);
        if (argc == 4 && arguments[1] == "--first-samples")
            return FirstSamples(arguments[2], arguments[3]);
        if (argc == 2)
            return Benchmarks(fs::canonical("/proc/self/exe").string(), std::atoi(argv[1]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "audio_bench: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: %s PAIRS\n", argv[0]);
    return 2;
}
