#include "widgets/FileListBox.h"

#include "platform/FileServices.h"
#include "platform/Paths.h"
#include "widgets/FolderEntries.h"
#include "widgets/UniformRows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringView>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace widgets {
namespace {

// '*' and '?' wildcards; both texts already case-folded, both UTF-16 or both ASCII.
template <class TextView>
bool MatchesWildcards(TextView name, TextView pattern)
{
    const auto nameSize = static_cast<std::size_t>(name.size());
    const auto patternSize = static_cast<std::size_t>(pattern.size());
    std::size_t n = 0;
    std::size_t p = 0;
    std::optional<std::size_t> starAt;  // last '*' seen in pattern
    std::size_t resumeName = 0;         // where the name continues when that '*' swallows one more character
    while (n < nameSize) {
        if (p < patternSize && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < patternSize && pattern[p] == u'*') {
            starAt = p++;
            resumeName = n;
        } else if (starAt) {
            p = *starAt + 1;
            n = ++resumeName;
        } else {
            return false;
        }
    }
    while (p < patternSize && pattern[p] == u'*')
        ++p;
    return p == patternSize;
}

// As the original platform matches: a trailing ".*" also accepts names without any
// extension, so "*.*" lists every file.
template <class TextView>
bool MatchesFoldedMask(TextView foldedName, TextView foldedMask)
{
    if (MatchesWildcards(foldedName, foldedMask))
        return true;
    const std::size_t length = foldedMask.size();
    return length >= 2 && foldedMask[length - 2] == u'.' && foldedMask[length - 1] == u'*' &&
           std::none_of(foldedName.begin(), foldedName.end(), [](auto c) { return c == u'.'; }) &&
           MatchesWildcards(foldedName, TextView(foldedMask.data(), length - 2));
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Case folding keeps ASCII text ASCII and only lowers its capitals.
std::string FoldedAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A mask matched without regard to case against names as the system stores them,
// case-folded once for a whole folder.
class FoldedMask {
public:
    explicit FoldedMask(const std::string& mask) : text_(QString::fromStdString(mask).toCaseFolded())
    {
        if (IsAscii(mask))
            ascii_ = FoldedAscii(mask);
    }

    // In a plain ASCII name a wildcard's character is a byte, so a crowded folder's
    // names are matched on their bytes and become text only if they are listed.
    bool Matches(const std::string& name) const
    {
        if (ascii_ && IsAscii(name))
            return MatchesFoldedMask<std::string_view>(FoldedAscii(name), *ascii_);
        return MatchesFoldedMask<QStringView>(ShownName(name).toCaseFolded(), text_);
    }

private:
    QString text_;
    std::optional<std::string> ascii_;
};

NameFilter MatchingMask(const std::string& mask)
{
    return [foldedMask = FoldedMask(mask)](const std::string& name) { return foldedMask.Matches(name); };
}

}  // namespace

FileListBox::FileListBox(QWidget* parent, int left, int top, int width, int height, std::string mask)
    : QListWidget(parent),
      mask_(std::move(mask)),
      directory_(platform::NormalisedFolder(".")),
      rows_(new UniformRows(this))
{
    setGeometry(left, top, width, height);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A start folder that cannot be read leaves the list empty.
    Show(VisibleEntriesIfReadable(directory_, EntryKind::File, MatchingMask(mask_)));
}

void FileListBox::SetFolder(const std::string& path)
{
    if (path.empty())
        return;
    const std::string folder = platform::NormalisedFolder(path);
    if (platform::SameFolder(folder, directory_)) {
        // Entries and selection stay; the folder's new name (another case where the
        // file system ignores case, a link) is the one the list's paths then start with.
        directory_ = folder;
        return;
    }

    // Raises before anything changed: folder, entries and selection stay.
    std::vector<EntryName> names = VisibleEntries(folder, EntryKind::File, MatchingMask(mask_));
    directory_ = folder;
    Show(std::move(names));
}

void FileListBox::SetItemHeight(int height)
{
    rows_->SetRowHeight(height);
}

std::string FileListBox::FileName() const
{
    const int row = SelectedRow();
    return row < 0 ? std::string() : platform::JoinPath(directory_, names_[static_cast<std::size_t>(row)]);
}

// All rows at once: a list told of each row on its own does work for every row
// already there, which grows with the square of a crowded folder.
void FileListBox::Show(std::vector<EntryName> entries)
{
    ListedRows rows = ListRowsOf(std::move(entries));
    clear();
    names_ = std::move(rows.names);
    addItems(rows.shown);
}

int FileListBox::SelectedRow() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void FileListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    rowAfterPress_ = SelectedRow();
    if (itemAt(event->position().toPoint()) != nullptr)
        emit Click();
}

void FileListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rowAfterPress_)
        return;
    // Dragging with the button held moves the selection: where it ends is the user's choice.
    const int row = SelectedRow();
    if (row >= 0 && row != *rowAfterPress_)
        emit Click();
    rowAfterPress_.reset();
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // On another item than the one the first click selected, Qt treats this as that
    // item's press, which raises its Click.
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr)
        emit DblClick();
}

void FileListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = SelectedRow();
    QListWidget::keyPressEvent(event);
    const int after = SelectedRow();
    if (after >= 0 && after != before)
        emit Click();
}

QItemSelectionModel::SelectionFlags FileListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // The user can move the one selection but never take it away (Ctrl+click, Ctrl+Space).
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    return command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)
               ? QItemSelectionModel::ClearAndSelect
               : command;
}

}  // namespace widgets
