#pragma once
// How both windows lay out and fill the rows that name a track's artist and song:
// as the game shipped it, and as a file's tag names it.

#include <QWidget>
#include <optional>
#include <string>

#include "audio/Sound.h"
#include "core/CatalogueNames.h"
#include "core/Id3v1Tag.h"
#include "widgets/Controls.h"

namespace ui {

// A caption and, to its right, the value it names.
struct LabelledValue {
    widgets::Label* caption = nullptr;
    widgets::Label* value = nullptr;
};

// Makes the caption at left, top and its value valueIndent pixels further right,
// the caption first.
LabelledValue AddLabelledValue(QWidget* parent, int left, int top, int valueIndent, const std::string& caption,
                               const std::string& value);

// The two value labels that show one tag.
struct TagLabels {
    widgets::Label* title = nullptr;
    widgets::Label* artist = nullptr;
};

// The two value labels that show a track's artist and song as the game shipped them.
struct OriginalLabels {
    widgets::Label* artist = nullptr;
    widgets::Label* song = nullptr;
};

// The main window and the switch window show different catalogue texts for one track.
enum class CatalogueTexts { MainWindow, SwitchWindow };

// Sets the title label, then the artist label, each to its field's text up to the
// first NUL in Windows-1252, or "Unknown" when that is empty.
void ShowTag(const TagLabels& labels, const core::Id3v1Tag& tag);

// Shows the file's song as its tags name it: its ID3v1 tag where the file ends in
// one, as ShowTag does; else the title and artist of its ID3v2 tag, read from the
// file at path; "Unknown" for what neither names. Never the bytes of the sound.
void ShowFileTags(const audio::Sound& sound, const TagLabels& labels, const core::Id3v1Tag& tag,
                  const std::string& path);

// A track's artist and song as the game shipped it.
struct OriginalTexts {
    std::string artist;
    std::string song;
};

// The catalogue's artist and song for the track at trackPath, found by the names its
// music folder gives the catalogue's tracks; nothing for a path that is not one of them.
std::optional<OriginalTexts> OriginalTextsOf(const core::CatalogueNames& names, const std::string& trackPath,
                                             CatalogueTexts texts);

// Shows the texts; nothing leaves both labels as they are.
void ShowOriginal(const OriginalLabels& labels, const std::optional<OriginalTexts>& texts);

}  // namespace ui
