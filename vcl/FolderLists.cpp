/*
 * Shows the drives and the folder path as two Qt lists and moves the folder list from folder to
 * folder. A row keeps its folder as raw bytes; opening one leads through RunHandler to
 * SetDirectory, which reads the sub-folders first and then replaces directory_ and the rows
 * together. DriveOf serves both controls: it picks the starting drive and tells whether a change
 * of drive needs a move. Neither control refers to the other, so their owner has to link them.
 */
#include "vcl/FolderLists.h"

#include "rtl/Paths.h"
#include "vcl/Drives.h"
#include "vcl/Events.h"
#include "vcl/FolderEntries.h"
#include "vcl/ListRows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace vcl {
namespace {

constexpr int FolderRole = Qt::UserRole;   // the entry's absolute folder, byte for byte
constexpr int LevelRole = Qt::UserRole + 1;  // depth below the root, for the indent
constexpr int IndentPerLevel = 8;

bool IsWithin(const std::string& folder, const std::string& root)
{
    // The separator keeps siblings apart: /media/usb2 begins with /media/usb but not with
    // /media/usb/. The root itself lacks that separator, hence the equality test.
    const std::string rootWithSeparator = rtl::JoinPath(root, "");
    return folder == root || folder.compare(0, rootWithSeparator.size(), rootWithSeparator) == 0;
}

// The drive holding folder: the deepest of the roots that it lies in (volumes are
// mounted inside one another), or empty when it lies in none.
std::string DriveOf(const std::string& folder, const std::vector<std::string>& roots)
{
    std::string drive;
    for (const std::string& root : roots) {
        // For /media/usb/x with the roots / and /media/usb both match, and the longer wins in
        // either order.
        if (root.size() > drive.size() && IsWithin(folder, root))
            drive = root;
    }
    return drive;
}

}  // namespace

// Indents each row by its depth below the root.
class IndentByLevel : public UniformRows {
public:
    using UniformRows::UniformRows;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        UniformRows::initStyleOption(option, index);
        // Only the left edge moves: a row at level 3 starts 24 pixels further right and is that
        // much narrower.
        option->rect.adjust(index.data(LevelRole).toInt() * IndentPerLevel, 0, 0, 0);
    }
};

TDriveComboBox::TDriveComboBox(QWidget* parent, int left, int top, int width, int height) : QComboBox(parent)
{
    setGeometry(left, top, width, height);
    const std::vector<std::string> roots = Drives();
    // The data holds the root's raw bytes, since the shown text may have lost those that are not
    // valid UTF-8.
    for (const std::string& root : roots)
        addItem(ShownName(root), QByteArray::fromStdString(root));
    // Selected before the connection below, so building the list emits no Change.
    SetDrive(DriveOf(rtl::NormalisedFolder("."), roots));
    connect(this, &QComboBox::currentIndexChanged, this, &TDriveComboBox::Change);
}

std::string TDriveComboBox::Drive() const
{
    return currentData().toByteArray().toStdString();
}

void TDriveComboBox::SetDrive(const std::string& drive)
{
    const int index = findData(QByteArray::fromStdString(drive));
    if (index >= 0)
        setCurrentIndex(index);
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent, int left, int top, int width, int height)
    : QListWidget(parent), directory_(rtl::NormalisedFolder(".")), rows_(new IndentByLevel(this))
{
    setGeometry(left, top, width, height);
    setSelectionMode(QAbstractItemView::SingleSelection);
    std::error_code unreadable;  // a start folder that cannot be read shows its path alone
    Show(VisibleEntries(directory_, EntryKind::Folder, unreadable));
}

void TDirectoryListBox::SetDirectory(const std::string& folder)
{
    const std::string target = rtl::NormalisedFolder(folder);
    std::error_code error;
    const std::vector<TEntryName> subFolders = VisibleEntries(target, EntryKind::Folder, error);
    if (error)
        RaiseInOutError(error);  // before anything changed: the list stays where it was
    directory_ = target;
    Show(subFolders);
}

void TDirectoryListBox::SetDrive(const std::string& drive)
{
    std::vector<std::string> roots = Drives();
    // A drive missing from Drives() can then still be recognised as the current one. A duplicate
    // changes nothing, as DriveOf wants a strictly longer root.
    roots.push_back(drive);
    if (DriveOf(directory_, roots) != drive)
        SetDirectory(drive);
}

void TDirectoryListBox::SetItemHeight(int height)
{
    rows_->SetRowHeight(height);
}

void TDirectoryListBox::Show(const std::vector<TEntryName>& subFolders)
{
    clear();
    const fs::path current = fs::u8path(directory_);
    fs::path level = current.root_path();
    AddEntry(ShownName(level.u8string()), level.u8string(), 0, QStyle::SP_DriveHDIcon);
    int depth = 0;
    for (const fs::path& name : current.relative_path()) {
        level /= name;
        AddEntry(ShownName(name.u8string()), level.u8string(), ++depth, QStyle::SP_DirOpenIcon);
    }
    // One row per path part makes the row number equal the depth: /home/me fills rows 0 to 2, row
    // 2 becomes current, and its sub-folders follow at level 3.
    setCurrentRow(depth);
    for (const TEntryName& name : subFolders)
        AddEntry(name.shown, rtl::JoinPath(directory_, name.name), depth + 1, QStyle::SP_DirClosedIcon);
}

void TDirectoryListBox::AddEntry(const QString& name, const std::string& folder, int level,
                                 QStyle::StandardPixmap glyph)
{
    auto* const entry = new QListWidgetItem(style()->standardIcon(glyph), name, this);
    entry->setData(FolderRole, QByteArray::fromStdString(folder));
    entry->setData(LevelRole, level);
}

void TDirectoryListBox::Open(const QListWidgetItem* entry)
{
    // Copied out first, because a successful SetDirectory clears the list and so deletes entry.
    const std::string folder = entry->data(FolderRole).toByteArray().toStdString();
    RunHandler([this, &folder] { SetDirectory(folder); });
}

void TDirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (const QListWidgetItem* const entry = itemAt(event->position().toPoint()))
        Open(entry);
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // An Enter that opens an entry stops here; passed on, it could also press the default button
    // of a surrounding dialog.
    if (enter && currentItem() != nullptr)
        Open(currentItem());
    else
        QListWidget::keyPressEvent(event);
}

}  // namespace vcl
