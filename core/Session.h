#pragma once
// What the tool knows during one run: owned by the main window, handed to the windows
// that need it, and never saved.

#include <string>

#include "core/CatalogueNames.h"
#include "core/Id3v1Tag.h"

namespace core {

struct Session {
    std::string gameDir;            // the game folder as typed at the last OK whose tracks were listed
    std::string musicDir;           // its music folder, normalised; empty until a folder is accepted
    CatalogueNames catalogueNames;  // musicDir's names for the catalogue's files, read at the same OK
    std::string trackPath;          // the track selected last in the main window
    Id3v1Tag trackTag;              // trackPath's tag at its last successful read
    std::string chosenPath;         // the file chosen last in the switch window
    Id3v1Tag chosenTag;             // chosenPath's tag at its last successful read
};

}  // namespace core
