#pragma once
// How both windows show a track's original texts and a file's tag in labels.

#include <string>

#include "core/ID3Tag.h"
#include "widgets/Controls.h"

namespace ui {

// The two value labels that show one tag.
struct TagLabels {
    widgets::Label* Title = nullptr;
    widgets::Label* Artist = nullptr;
};

// The two value labels that show a track's artist and song as the game shipped them.
struct OriginalLabels {
    widgets::Label* Artist = nullptr;
    widgets::Label* Song = nullptr;
};

// The main window and the switch window show different catalogue texts for one track.
enum class CatalogueTexts { MainWindow, SwitchWindow };

// Sets the title label, then the artist label, each to its field's text up to the
// first NUL in Windows-1252, or "Unknown" when that is empty.
void ShowTag(const TagLabels& labels, const core::Id3v1Tag& tag);

// Shows the catalogue's artist and song for the track at trackPath; a path that is
// not one of the known tracks leaves both labels as they are.
void ShowOriginal(const std::string& trackPath, const OriginalLabels& labels, CatalogueTexts texts);

}  // namespace ui
