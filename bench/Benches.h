#pragma once
// The benchmarks of the file work and the folder lists; each writes its rows of the
// table (bench/Report.h). pairs: interleaved runs of each side per row.

namespace bench {

void TagRead(int pairs);
void BackUp(int pairs);
void SparseBackUp(int pairs);
void TrackList(int pairs);
void Picker(int pairs);

}  // namespace bench
