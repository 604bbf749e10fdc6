#pragma once
// The benchmarks of the file work, the folder lists, the window during a check and the game finder; each writes its rows of the
// table (bench/Report.h). pairs: interleaved runs of each side per row.

namespace bench {

void TagRead(int pairs);
void BackUp(int pairs);
void SparseBackUp(int pairs);
void TrackList(int pairs);
void Picker(int pairs);
void CheckStall(int pairs);
void MatchedSwitchOfALongFile(int pairs);
void ConversionStall(int pairs);
void Finder(int pairs);

}  // namespace bench
