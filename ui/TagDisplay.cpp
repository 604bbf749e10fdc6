/*
 * Fills pairs of value labels, one pair from a tag and one from the catalogue row found by the
 * track's path. The caller picks which window's wording that row supplies, and must have set both
 * label pointers beforehand.
 */
#include "ui/TagDisplay.h"

#include "core/TrackCatalogue.h"

namespace ui {

void ShowTag(const TagLabels& labels, const core::Id3v1Tag& tag)
{
    labels.Title->SetCaption(core::TagFieldCaption(tag.Title));
    labels.Artist->SetCaption(core::TagFieldCaption(tag.Artist));
}

void ShowOriginal(const std::string& trackPath, const OriginalLabels& labels, CatalogueTexts texts)
{
    const core::TrackEntry* const track = core::FindTrackByPath(trackPath);
    if (track == nullptr)
        return;
    const bool mainWindow = texts == CatalogueTexts::MainWindow;
    labels.Artist->SetCaption(std::string(mainWindow ? track->MainArtist : track->SwitchArtist));
    labels.Song->SetCaption(std::string(mainWindow ? track->MainSong : track->SwitchSong));
}

}  // namespace ui
