#include "widgets/FolderLists.h"

#include "platform/Drives.h"
#include "platform/Paths.h"
#include "widgets/EnterKey.h"
#include "widgets/Events.h"
#include "widgets/FolderEntries.h"
#include "widgets/UniformRows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace widgets {
namespace {

constexpr int IndentPerLevel = 8;

bool IsWithin(const std::string& folder, const std::string& root)
{
    const std::string rootWithSeparator = platform::JoinPath(root, "");
    return folder == root || folder.compare(0, rootWithSeparator.size(), rootWithSeparator) == 0;
}

// The drive holding folder: the deepest of the roots that it lies in (volumes are
// mounted inside one another), or empty when it lies in none.
std::string DriveOf(const std::string& folder, const std::vector<std::string>& roots)
{
    std::string drive;
    for (const std::string& root : roots) {
        if (root.size() > drive.size() && IsWithin(folder, root))
            drive = root;
    }
    return drive;
}

// What the rows from the root down to folder show, the root first.
QStringList PathNames(const std::string& folder)
{
    const fs::path path = fs::u8path(folder);
    QStringList names = {ShownName(path.root_path().u8string())};
    for (const fs::path& name : path.relative_path())
        names.append(ShownName(name.u8string()));
    return names;
}

}  // namespace

// Draws each row with the glyph of its kind, shared by all rows of that kind, and
// indented by its depth below the root.
class FolderRows : public UniformRows {
public:
    explicit FolderRows(FolderList* list) : UniformRows(list), list_(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        UniformRows::initStyleOption(option, index);
        const QIcon& glyph = list_->icons_[static_cast<std::size_t>(list_->GlyphOf(index.row()))];
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = glyph;
        option->decorationSize = option->decorationSize.boundedTo(glyph.actualSize(option->decorationSize));
        option->rect.adjust(list_->LevelOf(index.row()) * IndentPerLevel, 0, 0, 0);
    }

private:
    FolderList* list_;
};

DriveList::DriveList(QWidget* parent, int left, int top, int width, int height)
    : QComboBox(parent), startFolder_(platform::NormalisedFolder("."))
{
    setGeometry(left, top, width, height);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (listed_)
            emit Change();
    });
}

std::string DriveList::Drive() const
{
    return currentData().toByteArray().toStdString();
}

void DriveList::SetDrive(const std::string& drive)
{
    ListDrives();
    const int index = findData(QByteArray::fromStdString(drive));
    if (index >= 0)
        setCurrentIndex(index);
}

void DriveList::StartOn(const std::string& folder)
{
    if (!listed_)
        startFolder_ = folder;
}

void DriveList::showEvent(QShowEvent* event)
{
    ListDrives();
    QComboBox::showEvent(event);
}

// Asking the system for its volumes takes a while: only a list that someone sees does.
void DriveList::ListDrives()
{
    if (listed_)
        return;
    const std::vector<std::string> roots = platform::Drives();
    for (const std::string& root : roots)
        addItem(ShownName(root), QByteArray::fromStdString(root));
    setCurrentIndex(findData(QByteArray::fromStdString(DriveOf(startFolder_, roots))));
    listed_ = true;
}

FolderList::FolderList(QWidget* parent, int left, int top, int width, int height)
    : QListWidget(parent), directory_(platform::NormalisedFolder(".")), rows_(new FolderRows(this))
{
    setGeometry(left, top, width, height);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FolderList::SetDirectory(const std::string& folder)
{
    const std::string target = platform::NormalisedFolder(folder);
    // Raises before anything changed: the list stays where it was.
    std::vector<EntryName> subFolders = VisibleEntries(target, EntryKind::Folder);
    directory_ = target;
    Show(std::move(subFolders));
}

void FolderList::SetDrive(const std::string& drive)
{
    std::vector<std::string> roots = platform::Drives();
    roots.push_back(drive);
    if (DriveOf(directory_, roots) != drive)
        SetDirectory(drive);
}

void FolderList::SetItemHeight(int height)
{
    rows_->SetRowHeight(height);
}

// The folder is read when the list first appears, not when it is created: a picker
// that is never opened costs nothing, and one opened later shows the folder as it is then.
void FolderList::showEvent(QShowEvent* event)
{
    if (pathRows_ == 0)
        Show(VisibleEntriesIfReadable(directory_, EntryKind::Folder));  // else its path alone
    QListWidget::showEvent(event);
}

void FolderList::Show(std::vector<EntryName> subFolders)
{
    if (icons_[0].isNull()) {
        icons_ = {style()->standardIcon(QStyle::SP_DriveHDIcon), style()->standardIcon(QStyle::SP_DirOpenIcon),
                  style()->standardIcon(QStyle::SP_DirClosedIcon)};
    }
    clear();
    const QStringList path = PathNames(directory_);
    pathRows_ = static_cast<int>(path.size());
    ListedRows rows = ListRowsOf(std::move(subFolders));
    subFolders_ = std::move(rows.names);
    addItems(path + rows.shown);
    setCurrentRow(pathRows_ - 1);
}

FolderList::Glyph FolderList::GlyphOf(int row) const
{
    return row == 0 ? Glyph::Drive : row < pathRows_ ? Glyph::OpenFolder : Glyph::ClosedFolder;
}

int FolderList::LevelOf(int row) const
{
    return std::min(row, pathRows_);
}

std::string FolderList::FolderAt(int row) const
{
    if (row >= pathRows_)
        return platform::JoinPath(directory_, subFolders_[static_cast<std::size_t>(row - pathRows_)]);
    fs::path folder = fs::u8path(directory_).root_path();
    int level = 0;
    for (const fs::path& name : fs::u8path(directory_).relative_path()) {
        if (level++ == row)
            break;
        folder /= name;
    }
    return folder.u8string();
}

void FolderList::Open(const QListWidgetItem* entry)
{
    const std::string folder = FolderAt(row(entry));
    RunHandler([this, &folder] { SetDirectory(folder); });
}

void FolderList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (const QListWidgetItem* const entry = itemAt(event->position().toPoint()))
        Open(entry);
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(*event) && currentItem() != nullptr)
        Open(currentItem());
    else
        QListWidget::keyPressEvent(event);
}

}  // namespace widgets
