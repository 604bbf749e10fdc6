#pragma once
// How both windows show a track's original texts and a file's tag in labels.

#include <string>

#include "core/ID3Tag.h"
#include "vcl/Controls.h"

namespace ui {

// The two value labels that show one tag.
struct TTagLabels {
    vcl::TLabel* Title = nullptr;
    vcl::TLabel* Artist = nullptr;
};

// The two value labels that show a track's artist and song as the game shipped them.
struct TOriginalLabels {
    vcl::TLabel* Artist = nullptr;
    vcl::TLabel* Song = nullptr;
};

// The main window and the switch window show different catalogue texts for one track.
enum class CatalogueTexts { MainWindow, SwitchWindow };

// Sets the title label, then the artist label, each to its field's text up to the
// first NUL in Windows-1252, or "Unknown" when that is empty.
void ShowTag(const TTagLabels& labels, const core::TID3Tag& tag);

// Shows the catalogue's artist and song for the track at trackPath; a path that is
// not one of the known tracks leaves both labels as they are.
void ShowOriginal(const std::string& trackPath, const TOriginalLabels& labels, CatalogueTexts texts);

}  // namespace ui
