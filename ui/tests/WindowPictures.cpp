// Pictures of the main window, the switch window and the directory picker as the
// user meets them, at the scale of the screen the program runs on (QT_SCALE_FACTOR,
// the X server's Xft.dpi, a Wayland compositor):
//   window-pictures FOLDER   writes FOLDER/main.png, switch.png and picker.png
// The main window shows a demo game's tracks with one chosen and the progress bar
// part way, the switch window that track, the picker that game's folder.

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "audio/BuiltInSound.h"
#include "platform/Paths.h"
#include "testsupport/ScratchFolder.h"
#include "tools/DemoGame.h"
#include "ui/MainWindow.h"
#include "ui/StartUp.h"
#include "widgets/Application.h"
#include "widgets/Look.h"

namespace {

bool Save(QWidget* window, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name + ".png");
    if (window->grab().save(path))
        return true;
    std::fprintf(stderr, "window-pictures: cannot write %s\n", qPrintable(path));
    return false;
}

// The window that opening shows modally, saved and closed as soon as it is up.
bool SaveModal(const std::function<void()>& opening, const QDir& folder, const QString& name)
{
    bool saved = false;
    QTimer::singleShot(0, qApp, [&] {
        QWidget* const window = QApplication::activeModalWidget();
        if (window == nullptr)
            return;
        saved = Save(window, folder, name);
        window->close();
    });
    opening();
    return saved;
}

// Works in a folder until it goes, then where it was: Windows removes no folder
// that a program works in.
class WorkingIn {
public:
    explicit WorkingIn(const QString& folder) : entered_(QDir::setCurrent(folder)) {}
    WorkingIn(const WorkingIn&) = delete;
    WorkingIn& operator=(const WorkingIn&) = delete;
    ~WorkingIn() { QDir::setCurrent(before_); }
    bool Entered() const { return entered_; }

private:
    const QString before_ = QDir::currentPath();
    const bool entered_;
};

bool SaveAll(const QDir& folder)
{
    const testsupport::ScratchFolder scratch;
    const std::string game = scratch.Path() + platform::PathDelim + "game";
    demo::MakeDemoGame(game);
    // The picker opens at the working folder, as it does for the user.
    const WorkingIn inGame(QString::fromStdString(game));
    if (!inGame.Entered()) {
        std::fprintf(stderr, "window-pictures: cannot work in %s\n", game.c_str());
        return false;
    }

    widgets::Application application;
    const std::unique_ptr<ui::MainWindow> mainWindow = ui::StartUp(application, audio::BuiltInSound());
    ui::MainWindow* const main = mainWindow.get();
    main->show();
    if (!QTest::qWaitForWindowExposed(main)) {
        std::fprintf(stderr, "window-pictures: the main window did not appear\n");
        return false;
    }
    main->folderEdit->SetText(game);
    main->OnOkClicked();
    main->trackList->setCurrentRow(2);
    main->OnTrackSelected();
    main->backupProgress->SetPosition(7);

    return Save(main, folder, "main") && SaveModal([main] { main->OnSwitchRequested(); }, folder, "switch") &&
           SaveModal([main] { main->OnBrowseClicked(); }, folder, "picker");
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window-pictures FOLDER\n");
        return 2;
    }
    // Resolved before the current folder moves to the demo game: on Windows a name
    // from the root ("/work/...") lies on the current drive, which may change then.
    const QDir folder(QString::fromStdString(std::filesystem::absolute(std::filesystem::u8path(argv[1])).u8string()));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "window-pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    widgets::ApplyClassicLook();
    return SaveAll(folder) ? 0 : 1;
}
