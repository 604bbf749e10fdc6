// The benchmarks that run inside one process: the tag read, BackUp, and filling the
// track list and the picker's folder list, each against its plain Qt equivalent;
// and the event loop while a chosen file is checked, against its budget.
//   work_bench PAIRS      (a display for Qt: scripts/bench.sh runs it under Xvfb)

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "bench/Benches.h"
#include "testsupport/OwnMounts.h"
#include "widgets/Look.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PAIRS\n", argv[0]);
        return 2;
    }
    const int pairs = std::atoi(argv[1]);
    // The volumes BackUp is measured on are this process's own; the namespace is a
    // thread's, so it comes before Qt starts any.
    testsupport::OwnMounts();
    QApplication application(argc, argv);
    widgets::ApplyClassicLook();  // both sides' lists in the tool's style and font
    bench::TagRead(pairs);
    bench::BackUp(pairs);
    bench::SparseBackUp(pairs);
    bench::TrackList(pairs);
    bench::Picker(pairs);
    bench::CheckStall(pairs);
    bench::MatchedSwitchOfALongFile(pairs);
    return 0;
}
