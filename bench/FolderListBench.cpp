// Filling the track list and the picker's folder list against QDir::entryList and
// QListWidget::addItems. Both sides are shown lists of the same size, timed until
// the new entries are laid out and painted, as the user would wait for them.

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/Benches.h"
#include "bench/Report.h"
#include "testsupport/ScratchFolder.h"
#include "widgets/FileListBox.h"
#include "widgets/FolderLists.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// The zero-padded numbers make name order the same as number order, and the folder is handed back
// so that a caller can make it and keep its path in one expression.
std::string MakeFiles(const std::string& folder, int count)
{
    fs::create_directories(folder);
    // The longest name made here, "/Track 199999.mus", is 17 characters and its terminator, well
    // inside the 32.
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "/Track %06d.mus", i);
        // The unnamed stream creates an empty file and closes it at the end of the statement, so
        // even 200,000 files hold one descriptor at a time.
        std::ofstream(folder + name);
    }
    return folder;
}

// The parent comes into being with the first sub-folder, so a count of zero would leave no folder
// at all.
std::string MakeFolders(const std::string& folder, int count)
{
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "/Folder %04d", i);
        fs::create_directories(folder + name);
    }
    return folder;
}

void Show(QListWidget& list, int width, int height)
{
    list.resize(width, height);
    list.show();
    // Handles the events of the resize and the first show now, so that they don't fall into the
    // first run.
    QApplication::processEvents();
}

// What the user waits for after a fill: the layout of every row and the first paint.
void Settle(QListWidget& list)
{
    // Qt would otherwise put off both steps to the event loop, which doesn't turn inside a timed
    // run; doItemsLayout and repaint do the work before they return.
    list.doItemsLayout();
    list.viewport()->repaint();
}

// Leaves a list empty again, its leftover events handled, outside the timing.
Contender Reference(QListWidget& list, const QString& folder, const QStringList& masks, QDir::Filters filters)
{
    // The list is captured by reference and must outlive the contender; folder, masks and filters
    // are copied, since callers pass temporaries.
    return {[&list] {
                list.clear();
                Settle(list);
                QApplication::processEvents();
            },
            [&list, folder, masks, filters] {
                // A new QDir for each run reads the folder again instead of answering from a
                // listing it has kept.
                list.addItems(QDir(folder).entryList(masks, filters, QDir::Name | QDir::IgnoreCase));
                Settle(list);
            }};
}

}  // namespace

void TrackList(int pairs)
{
    const testsupport::ScratchFolder scratch;
    const std::string empty = scratch.Path() + "/empty";
    fs::create_directories(empty);
    widgets::FileListBox ours(nullptr, 0, 0, 225, 225, "*.mus");
    QListWidget reference;
    Show(ours, 225, 225);
    Show(reference, 225, 225);
    for (const int count : {20000, 200000}) {
        Progress("track list, " + std::to_string(count) + " files");
        const std::string folder = MakeFiles(scratch.Path() + "/" + std::to_string(count), count);
        // Moving to the empty folder clears the list untimed, so each timed SetFolder is a real
        // change of folder.
        const Contender fill{[&ours, &empty] {
                                 ours.SetFolder(empty);
                                 Settle(ours);
                                 QApplication::processEvents();
                             },
                             [&ours, &folder] {
                                 ours.SetFolder(folder);
                                 Settle(ours);
                             }};
        const Contender plain = Reference(reference, QString::fromStdString(folder), {"*.mus"}, QDir::Files);
        // The large list gets a third of the pairs, rounded up: 10 pairs become 4, and 1 stays 1.
        const bool large = count > 20000;
        Report("track list: " + std::string(large ? "200,000" : "20,000") + " files",
               RunInterleaved(large ? (pairs + 2) / 3 : pairs, fill, plain), Milliseconds, large ? NoGoal : 1.50);
    }
}

void Picker(int pairs)
{
    Progress("picker, 5,000 sub-folders");
    const testsupport::ScratchFolder scratch;
    const std::string folder = MakeFolders(scratch.Path() + "/folders", 5000);
    widgets::FolderList ours(nullptr, 0, 0, 201, 161);
    ours.SetItemHeight(16);
    QListWidget reference;
    Show(ours, 201, 161);
    Show(reference, 201, 161);
    // Each run starts from the parent folder, so the timed step is one move down into the 5,000.
    const Contender move{[&ours, &scratch] {
                             ours.SetDirectory(scratch.Path());
                             Settle(ours);
                             QApplication::processEvents();
                         },
                         [&ours, &folder] {
                             ours.SetDirectory(folder);
                             Settle(ours);
                         }};
    const Contender plain = Reference(reference, QString::fromStdString(folder), {}, QDir::Dirs | QDir::NoDotAndDotDot);
    Report("picker: into 5,000 sub-folders", RunInterleaved(pairs, move, plain), Milliseconds, 1.50);
}

}  // namespace bench
