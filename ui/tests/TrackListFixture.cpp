#include "ui/tests/TrackListFixture.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest/QTest>

#include <algorithm>

#include "rtl/Paths.h"
#include "testsupport/FileBytes.h"
#include "ui/Unit1.h"

namespace {

constexpr std::size_t TagBytes = 128;
constexpr std::size_t TitleOffset = 3;
constexpr std::size_t ArtistOffset = 33;
constexpr std::size_t TagTextBytes = 30;

QPoint TrackCentre(const std::string& name)
{
    vcl::TFileListBox* const list = Form1->FileListBox1;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* const item = list->item(row);
        if (item->text().toStdString() == name) {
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
    gameFolder = scratch.Path() + rtl::PathDelim + "game";
    musicDir = demo::MakeDemoGame(gameFolder);
}

void TrackListFixture::ConfirmGameFolder(const std::string& folder)
{
    Form1->Edit1->SetText(folder);
    vcl::testing::WithoutModal([] { Click(Form1->Button1); });
}

void TrackListFixture::ClickTrack(const std::string& name)
{
    QTest::mouseClick(Form1->FileListBox1->viewport(), Qt::LeftButton, Qt::NoModifier, TrackCentre(name));
}

void TrackListFixture::DoubleClickTrack(const std::string& name)
{
    const QPoint centre = TrackCentre(name);
    QWidget* const viewport = Form1->FileListBox1->viewport();
    // What a double-click delivers: press, release, double-click, release.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
}

std::string TrackListFixture::MusicFile(const std::string& name) const
{
    return musicDir + rtl::PathDelim + name;
}

std::string TrackListFixture::ScratchFile(const std::string& name) const
{
    return scratch.Path() + rtl::PathDelim + name;
}

::testing::AssertionResult HoldsBytes(const std::string& path, const std::string& bytes)
{
    const std::string content = testsupport::ReadBytes(path);
    if (content == bytes)
        return ::testing::AssertionSuccess();
    const auto difference = std::mismatch(content.begin(), content.end(), bytes.begin(), bytes.end());
    return ::testing::AssertionFailure() << path << " holds " << content.size() << " bytes where " << bytes.size()
                                         << " were expected; the first difference is at byte "
                                         << (difference.first - content.begin());
}

void WriteRawTag(const std::string& path, const std::string& titleBytes, const std::string& artistBytes)
{
    ASSERT_LE(titleBytes.size(), TagTextBytes);
    ASSERT_LE(artistBytes.size(), TagTextBytes);
    std::string tag = "TAG" + std::string(TagBytes - 3, '\0');
    tag.replace(TitleOffset, titleBytes.size(), titleBytes);
    tag.replace(ArtistOffset, artistBytes.size(), artistBytes);
    const std::string audio(1000, '\x55');
    testsupport::WriteBytes(path, audio + tag);
}

vcl::testing::ModalAct AcceptFile(const std::string& path)
{
    return [path](QWidget* window) {
        auto* const dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "expected the open-file dialog, got \"" << window->windowTitle().toStdString()
                                   << "\"";
        // Qt's own object names, checked against Qt 6.4.2 by the vcl test QtFileDialogInternals.
        auto* const nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* const fileList = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        ASSERT_NE(nameField, nullptr);
        ASSERT_NE(fileList, nullptr);
        // Typed as the user types it. A name picked in the list would win over the
        // typed one, and selectFile leaves the field alone while it has the focus.
        fileList->clearSelection();
        nameField->setText(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept checks the name
        ASSERT_FALSE(dialog->isVisible()) << "the dialog refused " << path;
    };
}
