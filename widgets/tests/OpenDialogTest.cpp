#include "widgets/OpenDialog.h"

#include "platform/InOutError.h"
#include "platform/Paths.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "widgets/testing/FileDialog.h"
#include "widgets/testing/Modal.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

using widgets::testing::ConfirmFileName;

class OpenDialogTest : public ::testing::Test {
protected:
    OpenDialogTest() : song(scratch.Path() + platform::PathDelim + "song.mp3"), dialog(&window)
    {
        testsupport::Touch(song);
    }

    // Runs Execute while act drives the dialog; returns Execute's result.
    bool Execute(const std::function<void(QWidget*)>& act = {})
    {
        bool confirmed = false;
        const widgets::testing::SeenModal seen =
            widgets::testing::WithModal([&] { confirmed = dialog.Execute(); }, act);
        EXPECT_EQ(seen.title, "Open");
        return confirmed;
    }

    testsupport::ScratchFolder scratch;
    std::string song;
    QWidget window;
    widgets::OpenDialog dialog;
};

TEST_F(OpenDialogTest, ConfirmedNameIsKept)
{
    EXPECT_TRUE(Execute(ConfirmFileName(song)));
    EXPECT_EQ(dialog.FileName(), song);
}

TEST_F(OpenDialogTest, NameOfAFileThatDoesNotExistIsTaken)
{
    const std::string missing = scratch.Path() + platform::PathDelim + "missing.mp3";
    EXPECT_TRUE(Execute(ConfirmFileName(missing)));
    EXPECT_EQ(dialog.FileName(), missing);
}

TEST_F(OpenDialogTest, CancelBeforeAnyChoiceLeavesTheNameEmpty)
{
    EXPECT_FALSE(Execute());
    EXPECT_EQ(dialog.FileName(), "");
}

TEST_F(OpenDialogTest, NextShowingStartsOnTheLastConfirmedNameAndCancelKeepsIt)
{
    ASSERT_TRUE(Execute(ConfirmFileName(song)));
    QStringList offered;
    EXPECT_FALSE(Execute([&offered](QWidget* modal) {
        offered = qobject_cast<QFileDialog*>(modal)->selectedFiles();
        QTest::keyClick(modal, Qt::Key_Escape);
    }));
    // Qt's dialog holds names with '/' on every system.
    EXPECT_EQ(offered, QStringList{QDir::fromNativeSeparators(QString::fromStdString(song))});
    EXPECT_EQ(dialog.FileName(), song);

    // A bare name is taken in the folder of the last choice.
    EXPECT_TRUE(Execute(ConfirmFileName("other.mp3")));
    EXPECT_EQ(dialog.FileName(), scratch.Path() + platform::PathDelim + "other.mp3");
}

#ifdef __linux__
// Qt's dialog works in text and cannot carry a name whose bytes are no UTF-8: the name
// it gives (the stand-in it shows, typed or picked) is refused with the run time's
// invalid-name error, and the last confirmed name stays, rather than naming another
// file, such as one whose name is that stand-in.
TEST_F(OpenDialogTest, NameThatIsNoUtf8IsRefusedAndTheLastNameStays)
{
    testsupport::Touch(scratch.Path() + "/caf\xE9.mp3");
    const std::string standIn = scratch.Path() + "/caf\xEF\xBF\xBD.mp3";
    testsupport::Touch(standIn);
    ASSERT_TRUE(Execute(ConfirmFileName(song)));

    std::string refused;
    widgets::testing::WithModal(
        [&] {
            try {
                dialog.Execute();
            } catch (const platform::InvalidOperation& error) {
                refused = error.what();
            }
        },
        ConfirmFileName(standIn));
    EXPECT_EQ(refused, "Ungültiger Dateiname - " + standIn);
    EXPECT_EQ(dialog.FileName(), song);
}
#endif

// The tests drive Qt's own open dialog through two children found by their object
// names, which are Qt's, not its interface, as Qt 6.4.2 (Debian 12) has them. A Qt
// release that renames them fails here rather than in every test that picks a file.
TEST(QtFileDialogInternals, NameFieldAndFileListHaveTheNamesTheTestsFindThemBy)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_NE(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), nullptr)
        << "Qt's open dialog no longer has a QLineEdit named fileNameEdit";
    EXPECT_NE(dialog.findChild<QAbstractItemView*>(QStringLiteral("listView")), nullptr)
        << "Qt's open dialog no longer has a file list named listView";
}

}  // namespace
