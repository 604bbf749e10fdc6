#pragma once
// Drive list and folder list of the directory picker.

#include <QComboBox>
#include <QListWidget>
#include <QStyle>
#include <string>
#include <vector>

#include "vcl/FolderEntries.h"

namespace vcl {

// The drives of the machine (vcl::Drives). Starts on the drive of the process's
// current folder.
class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    TDriveComboBox(QWidget* parent, int left, int top, int width, int height);
    // Root path of the selected drive ("C:\" or "/" or "/media/usb").
    std::string Drive() const;
    void SetDrive(const std::string& drive);

signals:
    // The selection changed, by mouse, keyboard or program.
    void Change();
};

class IndentByLevel;

// The path from the root down to the current folder, then its sub-folders.
// Double-click or Enter opens an entry; a single click only highlights it.
class TDirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    // Starts on the process's current folder. Never changes the process's current folder.
    TDirectoryListBox(QWidget* parent, int left, int top, int width, int height);
    // Absolute path, no trailing separator except at a root.
    const std::string& Directory() const { return directory_; }
    // Moves to folder; one that cannot be entered raises rtl::EInOutError and the
    // list stays where it was.
    void SetDirectory(const std::string& folder);
    // Moves to the given drive's root unless the current folder is already on it.
    void SetDrive(const std::string& drive);
    // Every row this many pixels high; until then, as high as its text and glyph.
    void SetItemHeight(int height);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Show(const std::vector<TEntryName>& subFolders);
    void AddEntry(const QString& name, const std::string& folder, int level, QStyle::StandardPixmap glyph);
    // Opens the entry's folder; a failure goes to the exception report.
    void Open(const QListWidgetItem* entry);

    std::string directory_;
    IndentByLevel* rows_;
};

}  // namespace vcl
