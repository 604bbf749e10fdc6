#include "vcl/FolderEntries.h"

#include "rtl/InOutError.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vcl {
namespace {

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
    // Turned down by name before anything else: a crowded folder costs no text, no
    // sorting and no look at the kind of the entries that no one will see.
    const auto visible = [&accept](const std::string& name) {
        return name.front() != '.' && (!accept || accept(name));
    };
    std::vector<TEntryName> names;
    for (std::string& name : rtl::FolderNames(folder, kind, visible, error)) {
        QString shown = ShownName(name);
        names.push_back({std::move(name), std::move(shown)});
    }
    std::sort(names.begin(), names.end(), CaseBlindLess);
    return names;
}

TListRows ListRowsOf(std::vector<TEntryName> entries)
{
    TListRows rows;
    rows.shown.reserve(static_cast<qsizetype>(entries.size()));
    rows.names.reserve(entries.size());
    for (TEntryName& entry : entries) {
        rows.shown.append(std::move(entry.shown));
        rows.names.push_back(std::move(entry.name));
    }
    return rows;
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
