#include "vcl/FolderEntries.h"

#include "rtl/InOutError.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vcl {
namespace {

bool IsOfKind(const fs::directory_entry& entry, EntryKind kind)
{
    std::error_code unreadable;  // a dangling link or an entry that vanished is simply not shown
    return kind == EntryKind::File ? entry.is_regular_file(unreadable) : entry.is_directory(unreadable);
}

bool CaseBlindLess(const TEntryName& left, const TEntryName& right)
{
    const int blind = left.shown.compare(right.shown, Qt::CaseInsensitive);
    return blind != 0 ? blind < 0 : left.name < right.name;
}

}  // namespace

QString ShownName(const std::string& name)
{
    return QString::fromStdString(name);
}

std::vector<TEntryName> VisibleEntries(const std::string& folder, EntryKind kind, std::error_code& error,
                                       const NameFilter& accept)
{
    fs::directory_iterator entry(fs::u8path(folder), error);
    if (error)
        return {};

    std::vector<TEntryName> names;
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().u8string();
        if (name.front() == '.')
            continue;
        // Turned down by name before anything else: a crowded folder costs no text,
        // no sorting and no look at the kind of the entries that no one will see.
        if ((!accept || accept(name)) && IsOfKind(*entry, kind)) {
            QString shown = ShownName(name);
            names.push_back({std::move(name), std::move(shown)});
        }
    }
    if (error)
        return {};

    std::sort(names.begin(), names.end(), CaseBlindLess);
    return names;
}

void RaiseInOutError(const std::error_code& error)
{
    throw rtl::EInOutError(rtl::InOutCodeOf(error));
}

bool SameFolder(const std::string& left, const std::string& right)
{
    std::error_code unknown;  // a name that leads nowhere is the same folder as none
    return left == right || fs::equivalent(fs::u8path(left), fs::u8path(right), unknown);
}

}  // namespace vcl
