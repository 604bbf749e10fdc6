#include "ui/TagDisplay.h"

#include "core/TrackCatalogue.h"

namespace ui {

void ShowTag(vcl::TLabel* titleLabel, vcl::TLabel* artistLabel, const core::TID3Tag& tag)
{
    titleLabel->SetCaption(core::TagFieldCaption(tag.Title));
    artistLabel->SetCaption(core::TagFieldCaption(tag.Artist));
}

void ShowOriginal(const std::string& trackPath, vcl::TLabel* artistLabel, vcl::TLabel* songLabel,
                  CatalogueTexts texts)
{
    const core::TTrackEntry* const track = core::FindTrackByPath(trackPath);
    if (track == nullptr)
        return;
    const bool mainWindow = texts == CatalogueTexts::MainWindow;
    artistLabel->SetCaption(std::string(mainWindow ? track->MainArtist : track->SwitchArtist));
    songLabel->SetCaption(std::string(mainWindow ? track->MainSong : track->SwitchSong));
}

}  // namespace ui
