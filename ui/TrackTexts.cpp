/*
 * Builds the caption and value rows and turns tags and catalogue rows into the text they show.
 * Original texts take two steps: OriginalTextsOf looks the path up and copies one window's
 * wording, and ShowOriginal puts that copy in the labels without needing the catalogue.
 */
#include "ui/TrackTexts.h"

#include "core/TrackCatalogue.h"

namespace ui {

LabelledValue AddLabelledValue(QWidget* parent, int left, int top, int valueIndent, const std::string& caption,
                               const std::string& value)
{
    LabelledValue row;
    row.caption = new widgets::Label(parent, left, top, caption);
    row.value = new widgets::Label(parent, left + valueIndent, top, value);
    return row;
}

void ShowTag(const TagLabels& labels, const core::Id3v1Tag& tag)
{
    labels.title->SetCaption(core::TagFieldCaption(tag.title));
    labels.artist->SetCaption(core::TagFieldCaption(tag.artist));
}

void ShowFileTags(const audio::Sound& sound, const TagLabels& labels, const core::Id3v1Tag& tag,
                  const std::string& path)
{
    // An ID3v1 tag wins outright: where its title is empty the label shows "Unknown", even if the
    // file's ID3v2 tag has a title.
    if (core::IsId3v1Tag(tag)) {
        ShowTag(labels, tag);
        return;
    }
    // No ID3v2 result becomes empty fields, so both labels are still overwritten and no earlier
    // file's text stays.
    const audio::SongTags song = sound.ReadId3v2Tags(path).value_or(audio::SongTags{});
    labels.title->SetCaption(core::TagTextCaption(song.title));
    labels.artist->SetCaption(core::TagTextCaption(song.artist));
}

std::optional<OriginalTexts> OriginalTextsOf(const core::CatalogueNames& names, const std::string& trackPath,
                                             CatalogueTexts texts)
{
    const core::TrackEntry* const track = names.RowOfTrack(trackPath);
    if (track == nullptr)
        return std::nullopt;
    const bool mainWindow = texts == CatalogueTexts::MainWindow;
    return OriginalTexts{std::string(mainWindow ? track->mainArtist : track->switchArtist),
                         std::string(mainWindow ? track->mainSong : track->switchSong)};
}

void ShowOriginal(const OriginalLabels& labels, const std::optional<OriginalTexts>& texts)
{
    if (!texts)
        return;
    labels.artist->SetCaption(texts->artist);
    labels.song->SetCaption(texts->song);
}

}  // namespace ui
