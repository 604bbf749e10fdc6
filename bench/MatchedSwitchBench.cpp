// Insert with the loudness matched, of a file of hours: its memory stays a few
// blocks whatever the file's length, and the window's event loop goes on turning
// while the changed copy is written; and the same loop while a 4-minute FLAC is
// converted into a track.

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "audio/BuiltInSound.h"
#include "bench/Benches.h"
#include "bench/Report.h"
#include "testsupport/ScratchFolder.h"
#include "tools/GeneratedSound.h"
#include "tools/Mp3Encoder.h"
#include "ui/WrittenSwitch.h"

namespace bench {

namespace {

constexpr std::uint64_t ChosenBytes = std::uint64_t{2} << 30;
// What the copy may take beyond the program's memory before it starts.
constexpr double MemoryBudget = 16.0 * (1 << 20);
constexpr double StallBudget = 0.050;
constexpr int GainSteps = -2;

// The process's resident and peak resident memory, in bytes, from /proc.
double StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

// Starts the peak anew from what is resident now.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A chosen file of the given length: one encoded tune, its frames again and again,
// as one long stream.
void WriteLongFile(const std::string& path)
{
    demo::Mp3Settings settings;
    settings.kbps = 192;
    settings.infoFrame = false;
    const std::string tune = demo::EncodeMp3(demo::Tune(60, 44100, 2, 5), settings);
    std::ofstream file(path, std::ios::binary);
    for (std::uint64_t written = 0; written < ChosenBytes; written += tune.size())
        file << tune;
}

struct Run {
    double idleBytes = 0;
    double peakBytes = 0;
    double longestStall = 0;
};

Run WrittenInsert(ui::TrackWriting writing, const std::string& chosen, const std::string& track)
{
    Run run;
    run.idleBytes = StatusBytes("VmRSS");
    ResetPeak();
    QEventLoop loop;
    double last = Now();
    QTimer turns;
    turns.setInterval(1);
    ui::WrittenSwitch matched(std::move(writing), chosen, track);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const double now = Now();
        run.longestStall = std::max(run.longestStall, now - last);
        last = now;
        if (matched.Ended())
            loop.quit();
    });
    turns.start();
    loop.exec();
    if (matched.Outcome())
        Progress("the insert failed");
    run.peakBytes = StatusBytes("VmHWM");
    return run;
}

}  // namespace

void MatchedSwitchOfALongFile(const int pairs)
{
    const testsupport::ScratchFolder scratch;
    const std::string chosen = scratch.In("long.mp3");
    const std::string track = scratch.In("track.mus");
    Progress("writing a 2 GiB chosen file");
    WriteLongFile(chosen);
    std::ofstream(track) << "old";

    Progress("Insert with the loudness matched, 2 GiB");
    Pairs memory;
    Pairs stalls;
    // Each run passes 4 GiB through the disk: a few are enough.
    for (int pair = 0; pair < std::min(pairs, 3); ++pair) {
        const Run run = WrittenInsert(ui::WithGain(audio::BuiltInSound(), chosen, GainSteps), chosen, track);
        memory.ours.push_back(run.peakBytes);
        memory.reference.push_back(run.idleBytes + MemoryBudget);
        stalls.ours.push_back(run.longestStall);
        stalls.reference.push_back(StallBudget);
    }
    Report("matched insert of 2 GiB: peak memory vs idle + 16 MiB", memory, Mebibytes, 1.0);
    Report("longest event-loop stall during a 2 GiB matched insert vs 50 ms", stalls, Milliseconds, 1.0);
}

void ConversionStall(const int pairs)
{
    const testsupport::ScratchFolder scratch;
    const std::string tune = scratch.In("tune.mp3");
    const std::string song = scratch.In("song.flac");
    const std::string track = scratch.In("track.mus");
    Progress("making a 4-minute FLAC song");
    std::ofstream(tune, std::ios::binary) << demo::EncodeMp3(demo::Tune(240, 44100, 2, 6));
    if (std::system(("ffmpeg -nostdin -v error -y -i '" + tune + "' -c:a flac '" + song + "'").c_str()) != 0)
        Progress("ffmpeg could not make the song (Debian: ffmpeg)");
    std::ofstream(track) << "old";
    audio::ConversionTarget target;
    target.form.sampleRate = 44100;
    target.form.mode = audio::ChannelMode::JointStereo;
    target.form.channels = 2;
    target.form.kbps = 192;

    Progress("event loop during a conversion");
    const Pairs stalls = AgainstBudget(pairs, StallBudget, [&] {
        return WrittenInsert(ui::Converted(audio::BuiltInSound(), song, target), song, track).longestStall;
    });
    Report("longest event-loop stall during a 4-min FLAC's conversion vs 50 ms", stalls, Milliseconds, 1.0);
}

}  // namespace bench
