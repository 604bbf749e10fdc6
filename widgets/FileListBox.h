#pragma once
// A single-selection list of the files of one folder that match a mask.

#include <QListWidget>
#include <optional>
#include <string>
#include <vector>

#include "widgets/FolderEntries.h"
#include "widgets/UniformRows.h"

namespace widgets {

class FileListBox : public QListWidget {
    Q_OBJECT
public:
    // Starts on the process's current folder, listing the files that match mask.
    FileListBox(QWidget* parent, int left, int top, int width, int height, std::string mask = "*.*");

    // The pattern the names match, with '*' and '?', without regard to case.
    const std::string& Mask() const { return mask_; }

    // Makes the named folder the list's folder. Nothing happens for an empty text; the
    // same folder under another name (platform::SameFolder) keeps entries and selection and
    // only takes the new name; any other folder is read again and nothing is selected.
    // A folder that cannot be entered raises platform::InOutError with the system's code,
    // and the list keeps its folder, entries and selection. Never changes the
    // process's current folder.
    void SetFolder(const std::string& path);

    // Folder + separator + selected name as stored on disk (no second separator after
    // a root), or empty when nothing is selected.
    std::string FileName() const;

    // The list's folder in normalised absolute form (platform::NormalisedFolder).
    const std::string& Directory() const { return directory_; }

    // Every row this many pixels high; until then, as high as its text.
    void SetItemHeight(int height);

signals:
    // The user selected an item by mouse or keyboard (a click on the selected item
    // included); never raised when the list is filled or cleared by the program.
    void Click();
    // A double-click on an item; its Click comes first.
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

private:
    void Show(std::vector<EntryName> entries);
    int SelectedRow() const;

    std::string mask_;
    std::string directory_;
    std::vector<std::string> names_;  // row for row, each file's name on disk; a row's text may be a stand-in
    UniformRows* rows_;
    std::optional<int> rowAfterPress_;  // while the left button is held down
};

}  // namespace widgets
