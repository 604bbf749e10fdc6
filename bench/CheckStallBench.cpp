// The window's event loop while a chosen file is checked: the check decodes a whole
// file on its own thread, and the loop must go on turning meanwhile.

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "audio/BuiltInSound.h"
#include "bench/Benches.h"
#include "bench/Report.h"
#include "testsupport/ScratchFolder.h"
#include "tools/GeneratedSound.h"
#include "tools/Mp3Encoder.h"
#include "ui/BackgroundCheck.h"

namespace bench {

namespace {

constexpr double TuneSeconds = 240;
// A window that stalls longer than this feels stuck.
constexpr double StallBudget = 0.050;

// The longest gap between turns of the event loop, in seconds, while a check of the
// file runs, from its start to its result.
double LongestStallDuringCheck(const std::string& path)
{
    QObject receiver;
    QEventLoop loop;
    double longest = 0;
    double last = Now();
    QTimer turns;
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const double now = Now();
        longest = std::max(longest, now - last);
        last = now;
    });
    turns.start();
    const ui::BackgroundCheck check(audio::BuiltInSound(), path, &receiver,
                                    [&](const audio::FileCheck&) { loop.quit(); });
    loop.exec();
    return longest;
}

}  // namespace

void CheckStall(const int pairs)
{
    const testsupport::ScratchFolder scratch;
    const std::string tune = scratch.In("tune.mp3");
    Progress("encoding a 4-minute tune for the check");
    demo::Mp3Settings settings;
    settings.kbps = 192;
    std::ofstream(tune, std::ios::binary) << demo::EncodeMp3(demo::Tune(TuneSeconds, 44100, 2, 3), settings);

    Progress("event loop during a check");
    const Pairs stalls = AgainstBudget(pairs, StallBudget, [&tune] { return LongestStallDuringCheck(tune); });
    Report("longest event-loop stall during a check vs 50 ms", stalls, Milliseconds, 1.0);
}

}  // namespace bench
