#pragma once
// Drive list and folder list of the directory picker.

#include <QComboBox>
#include <QIcon>
#include <QListWidget>
#include <array>
#include <string>
#include <vector>

#include "widgets/FolderEntries.h"

namespace widgets {

// The drives of the machine (platform::Drives). Lists them when it is first shown (or
// given a drive), starting on the drive of the folder that was the process's current
// one when the list was created.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    DriveList(QWidget* parent, int left, int top, int width, int height);
    // Root path of the selected drive ("C:\" or "/" or "/media/usb"), byte for byte;
    // empty before the drives are listed.
    std::string Drive() const;
    void SetDrive(const std::string& drive);
    // Starts on the drive of this folder instead, where the drives are not listed yet.
    void StartOn(const std::string& folder);

signals:
    // The selection changed, by mouse, keyboard or program; not when the drives are
    // first listed.
    void Change();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ListDrives();

    std::string startFolder_;
    bool listed_ = false;
};

class FolderRows;

// The path from the root down to the current folder, then its sub-folders.
// Double-click or Enter opens an entry; a single click only highlights it.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    // Starts on the process's current folder, whose sub-folders it reads when it is
    // first shown, unless it was moved before. Never changes the process's current folder.
    FolderList(QWidget* parent, int left, int top, int width, int height);
    // Absolute path, no trailing separator except at a root.
    const std::string& Directory() const { return directory_; }
    // Moves to folder; one that cannot be entered raises platform::InOutError and the
    // list stays where it was.
    void SetDirectory(const std::string& folder);
    // Moves to the given drive's root unless the current folder is already on it.
    void SetDrive(const std::string& drive);
    // Every row this many pixels high; until then, as high as its text and glyph.
    void SetItemHeight(int height);

protected:
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class FolderRows;
    enum class Glyph { Drive, OpenFolder, ClosedFolder };

    void Show(std::vector<EntryName> subFolders);
    // A row's glyph and its depth below the root, for drawing it.
    Glyph GlyphOf(int row) const;
    int LevelOf(int row) const;
    // The folder that opening the row leads to, byte for byte.
    std::string FolderAt(int row) const;
    // Opens the entry's folder; a failure goes to the exception report.
    void Open(const QListWidgetItem* entry);

    std::string directory_;
    int pathRows_ = 0;                     // the rows from the root down to directory_; 0 until first read
    std::vector<std::string> subFolders_;  // the rows below, each sub-folder's name on disk
    std::array<QIcon, 3> icons_;           // by Glyph, looked up with the first read
    FolderRows* rows_;
};

}  // namespace widgets
