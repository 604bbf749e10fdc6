#include "ui/TagDisplay.h"

#include "core/TrackCatalogue.h"

namespace ui {

void ShowTag(const TTagLabels& labels, const core::TID3Tag& tag)
{
    labels.Title->SetCaption(core::TagFieldCaption(tag.Title));
    labels.Artist->SetCaption(core::TagFieldCaption(tag.Artist));
}

void ShowOriginal(const std::string& trackPath, const TOriginalLabels& labels, CatalogueTexts texts)
{
    const core::TTrackEntry* const track = core::FindTrackByPath(trackPath);
    if (track == nullptr)
        return;
    const bool mainWindow = texts == CatalogueTexts::MainWindow;
    labels.Artist->SetCaption(std::string(mainWindow ? track->MainArtist : track->SwitchArtist));
    labels.Song->SetCaption(std::string(mainWindow ? track->MainSong : track->SwitchSong));
}

}  // namespace ui
