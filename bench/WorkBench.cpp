// The benchmarks that run inside one process: the tag read, BackUp, and filling the
// track list and the picker's folder list, each against its plain Qt equivalent;
// the event loop while a chosen file is checked or converted and the game finder,
// against their budgets.
//   work_bench PAIRS [NAME]   (a display for Qt: scripts/bench.sh runs it under Xvfb);
//   with NAME, only that benchmark: TagRead, BackUp, SparseBackUp, TrackList, Picker,
//   CheckStall, MatchedSwitch, ConversionStall or Finder

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/Benches.h"
#include "testsupport/OwnMounts.h"
#include "widgets/Look.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s PAIRS [NAME]\n", argv[0]);
        return 2;
    }
    const int pairs = std::atoi(argv[1]);
    const std::string only = argc == 3 ? argv[2] : "";
    // The volumes BackUp is measured on are this process's own; the namespace is a
    // thread's, so it comes before Qt starts any.
    testsupport::OwnMounts();
    QApplication application(argc, argv);
    widgets::ApplyClassicLook();  // both sides' lists in the tool's style and font
    const struct {
        const char* name;
        void (*run)(int pairs);
    } benches[] = {
        {"TagRead", bench::TagRead},
        {"BackUp", bench::BackUp},
        {"SparseBackUp", bench::SparseBackUp},
        {"TrackList", bench::TrackList},
        {"Picker", bench::Picker},
        {"CheckStall", bench::CheckStall},
        {"MatchedSwitch", bench::MatchedSwitchOfALongFile},
        {"ConversionStall", bench::ConversionStall},
        {"Finder", bench::Finder},
    };
    for (const auto& bench : benches) {
        if (only.empty() || only == bench.name)
            bench.run(pairs);
    }
    return 0;
}
