#include "widgets/FolderEntries.h"

#include "platform/InOutError.h"

#include <algorithm>

namespace widgets {
namespace {

bool CaseBlindLess(const EntryName& left, const EntryName& right)
{
    const int blind = left.shown.compare(right.shown, Qt::CaseInsensitive);
    return blind != 0 ? blind < 0 : left.name < right.name;
}

}  // namespace

QString ShownName(const std::string& name)
{
    return QString::fromStdString(name);
}

std::vector<EntryName> VisibleEntries(const std::string& folder, EntryKind kind, const NameFilter& accept)
{
    // Turned down by name before anything else: a crowded folder costs no text, no
    // sorting and no look at the kind of the entries that no one will see.
    const auto visible = [&accept](const std::string& name) {
        return name.front() != '.' && (!accept || accept(name));
    };
    std::vector<EntryName> names;
    for (std::string& name : platform::FolderNames(folder, kind, visible)) {
        QString shown = ShownName(name);
        names.push_back({std::move(name), std::move(shown)});
    }
    std::sort(names.begin(), names.end(), CaseBlindLess);
    return names;
}

std::vector<EntryName> VisibleEntriesIfReadable(const std::string& folder, EntryKind kind, const NameFilter& accept)
{
    try {
        return VisibleEntries(folder, kind, accept);
    } catch (const platform::InOutError&) {
        return {};
    }
}

ListedRows ListRowsOf(std::vector<EntryName> entries)
{
    ListedRows rows;
    rows.shown.reserve(static_cast<qsizetype>(entries.size()));
    rows.names.reserve(entries.size());
    for (EntryName& entry : entries) {
        rows.shown.append(std::move(entry.shown));
        rows.names.push_back(std::move(entry.name));
    }
    return rows;
}

}  // namespace widgets
