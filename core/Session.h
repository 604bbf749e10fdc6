#pragma once
// What the main window knows during one run: the game folder it accepted and the track
// selected last. It keeps it to itself and hands the switch window values taken from it;
// nothing is saved.

#include <string>

#include "core/CatalogueNames.h"
#include "core/Id3v1Tag.h"

namespace core {

struct Session {
    std::string musicDir;           // the music folder the last successful OK listed, normalised; empty before
    CatalogueNames catalogueNames;  // musicDir's names for the catalogue's files, read at that OK
    std::string trackPath;          // the track selected last in the main window
    Id3v1Tag trackTag;              // trackPath's tag at its last successful read
};

}  // namespace core
