// BackUp of 20 tracks of 8 MiB next to QFile::copy of the same files, both made
// safe the same way: every copy flushed to disk, and its folder entry too.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "core/TrackCatalogue.h"
#include "core/TrackFiles.h"
#include "core/WorkingState.h"
#include "testsupport/ScratchFolder.h"
#include "tools/DemoGame.h"

namespace {

constexpr std::size_t TrackBytes = 8u << 20;

// One game folder for the whole run, so both contenders copy the same files.
class BenchGame {
public:
    BenchGame() { core::MusicDir = demo::MakeDemoGame(scratch_.Path() + "/game", TrackBytes); }

    void RemoveBackupCopies() const
    {
        for (const auto& entry : core::TrackTable)
            std::filesystem::remove(core::BackupFilePath(entry));
        FlushFolder();
    }

    void FlushFolder() const
    {
        const int folder = ::open(core::MusicDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(folder);
        ::close(folder);
    }

private:
    testsupport::ScratchFolder scratch_;
};

BenchGame& Game()
{
    static BenchGame game;
    return game;
}

void Prepare(benchmark::State& state)
{
    state.PauseTiming();
    Game().RemoveBackupCopies();
    state.ResumeTiming();
}

void Finish(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * core::TrackCount * TrackBytes));
}

void BackUpTracks(benchmark::State& state)
{
    for (auto _ : state) {
        Prepare(state);
        if (!core::BackUpTracks([] {}).missing.empty())
            state.SkipWithError("BackUp left rows without a copy");
    }
    Finish(state);
}

void QFileCopyFlushed(benchmark::State& state)
{
    for (auto _ : state) {
        Prepare(state);
        for (const auto& entry : core::TrackTable) {
            const QString backup = QString::fromStdString(core::BackupFilePath(entry));
            if (!QFile::copy(QString::fromStdString(core::TrackFilePath(entry)), backup))
                state.SkipWithError("QFile::copy failed");
            QFile copy(backup);
            copy.open(QIODevice::ReadOnly);
            ::fsync(copy.handle());
            Game().FlushFolder();
        }
    }
    Finish(state);
}

// Flushes to a shared disk vary from run to run; the median of a few repetitions
// keeps one slow flush from deciding the ratio.
BENCHMARK(BackUpTracks)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(QFileCopyFlushed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Prints the usual table, then BackUp's median time as a multiple of QFile::copy's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medianTime_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double backup = medianTime_["BackUpTracks"];
        const double qfile = medianTime_["QFileCopyFlushed"];
        if (backup > 0 && qfile > 0)
            std::printf("BackUp / QFile::copy (both flushed), medians: %.2f (goal: at most 1.20)\n", backup / qfile);
    }

private:
    std::map<std::string, double> medianTime_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
