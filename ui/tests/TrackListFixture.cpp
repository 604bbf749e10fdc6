/*
 * Builds a demo game in a scratch folder and drives the main window's track list with simulated
 * mouse events. SetUp fills in the paths that MusicFile joins names to; the folder must then be
 * confirmed before a track can be found and clicked.
 */
#include "ui/tests/TrackListFixture.h"

#include <QtTest/QTest>

#include "core/Id3v1Record.h"
#include "platform/Paths.h"
#include "testsupport/FileBytes.h"
#include "tools/DemoGame.h"
#include "ui/MainWindow.h"

namespace {

// The first exact, case-sensitive match wins. An unlisted name fails the test without stopping it,
// and the caller still clicks at the returned (0, 0).
QPoint TrackCentre(const std::string& name)
{
    widgets::FileListBox* const list = Main()->trackList;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* const item = list->item(row);
        if (item->text().toStdString() == name) {
            // Scrolling comes first because the rectangle is in viewport coordinates: a row out of
            // view would give a point outside the viewport.
            list->scrollToItem(item);
            return list->visualItemRect(item).center();
        }
    }
    ADD_FAILURE() << name << " is not listed";
    return {};
}

}  // namespace

void TrackListFixture::SetUp()
{
    ProgramFixture::SetUp();
    gameFolder = scratch.Path() + platform::PathDelim + "game";
    musicDir = demo::MakeDemoGame(gameFolder);
}

void TrackListFixture::ConfirmGameFolder(const std::string& folder)
{
    Main()->folderEdit->SetText(folder);
    widgets::testing::WithoutModal([] { Click(Main()->okButton); });
}

void TrackListFixture::ClickTrack(const std::string& name)
{
    QTest::mouseClick(Main()->trackList->viewport(), Qt::LeftButton, Qt::NoModifier, TrackCentre(name));
}

void TrackListFixture::DoubleClickTrack(const std::string& name)
{
    const QPoint centre = TrackCentre(name);
    QWidget* const viewport = Main()->trackList->viewport();
    // What a double-click delivers: press, release, double-click, release.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
}

std::string TrackListFixture::MusicFile(const std::string& name) const
{
    return musicDir + platform::PathDelim + name;
}

std::string TrackListFixture::ScratchFile(const std::string& name) const
{
    return scratch.Path() + platform::PathDelim + name;
}

void WriteRawTag(const std::string& path, const std::string& titleBytes, const std::string& artistBytes)
{
    core::Id3v1Fields fields;
    fields.title = titleBytes;
    fields.artist = artistBytes;
    // An ID3v1 tag sits at the end of a file, so the 1000 filler bytes go before the record.
    testsupport::WriteBytes(path, std::string(1000, '\x55') + core::Id3v1Record(fields));
}
