#pragma once
// What the tool knows during one run: owned by the main window, handed to the windows
// that need it, and never saved.

#include <string>

#include "core/CatalogueNames.h"
#include "core/Id3v1Tag.h"

namespace core {

struct Session {
    std::string musicDir;           // the music folder the last successful OK listed, normalised; empty before
    CatalogueNames catalogueNames;  // musicDir's names for the catalogue's files, read at that OK
    std::string trackPath;          // the track selected last in the main window
    Id3v1Tag trackTag;              // trackPath's tag at its last successful read
    std::string chosenPath;         // the file chosen last in the switch window
    Id3v1Tag chosenTag;             // chosenPath's tag at its last successful read
};

}  // namespace core
