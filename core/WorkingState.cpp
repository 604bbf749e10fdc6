/*
 * Defines the shared working-state globals and gives one call that puts them back to empty values
 * together.
 */
#include "core/WorkingState.h"

namespace core {

std::string GameDir;
std::string MusicDir;
std::string TrackPath;
std::string Mp3Path;
Id3v1Tag TrackTag;
Id3v1Tag Mp3Tag;

void ClearWorkingState()
{
    GameDir.clear();
    MusicDir.clear();
    TrackPath.clear();
    Mp3Path.clear();
    TrackTag = Id3v1Tag{};
    Mp3Tag = Id3v1Tag{};
}

}  // namespace core
