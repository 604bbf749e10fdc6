#include "core/WorkingState.h"

namespace core {

std::string GameDir;
std::string MusicDir;
std::string TrackPath;
std::string Mp3Path;
TID3Tag TrackTag;
TID3Tag Mp3Tag;

void ClearWorkingState()
{
    GameDir.clear();
    MusicDir.clear();
    TrackPath.clear();
    Mp3Path.clear();
    TrackTag = TID3Tag{};
    Mp3Tag = TID3Tag{};
}

}  // namespace core
