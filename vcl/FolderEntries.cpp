#include "vcl/FolderEntries.h"

#include "rtl/InOutError.h"

#include <QString>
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

bool CaseBlindLess(const QString& left, const QString& right)
{
    const int blind = left.compare(right, Qt::CaseInsensitive);
    return blind != 0 ? blind < 0 : left < right;
}

}  // namespace

QStringList VisibleEntries(const std::string& folder, EntryKind kind, std::error_code& error)
{
    fs::directory_iterator entry(fs::u8path(folder), error);
    if (error)
        return {};

    QStringList names;
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().u8string();
        if (name.front() != '.' && IsOfKind(*entry, kind))
            names.append(QString::fromStdString(name));
    }
    if (error)
        return {};

    std::sort(names.begin(), names.end(), CaseBlindLess);
    return names;
}

void RaiseInOutError(const std::error_code& error)
{
    throw rtl::EInOutError(rtl::InOutCodeFromSystemError(error.value()));
}

bool SameFolderIgnoringCase(const std::string& left, const std::string& right)
{
    return QString::fromStdString(left).compare(QString::fromStdString(right), Qt::CaseInsensitive) == 0;
}

}  // namespace vcl
