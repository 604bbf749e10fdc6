#pragma once
// Reading one folder for the file and folder lists: what a user may see of it,
// in the order the lists show it.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/FolderNames.h"

namespace widgets {

using platform::EntryKind;
using platform::NameFilter;

// A name as the system stores it, byte for byte, and the text a list shows for it.
struct EntryName {
    std::string name;
    QString shown;
};

// What a list shows for a name from the system: the name itself where it is UTF-8,
// with a stand-in character where its bytes are not. Only ever shown, never used to
// reach a file: names on Linux may hold any bytes.
QString ShownName(const std::string& name);

// The folder's regular files or its sub-folders (symbolic links count as what they
// point to), leaving out hidden (dot) entries and those that accept (where given)
// turns down, sorted by what the lists show without regard to case. A folder that
// cannot be read raises platform::InOutError, as platform::FolderNames does.
std::vector<EntryName> VisibleEntries(const std::string& folder, EntryKind kind, const NameFilter& accept = {});

// The same for a list that shows what it can without a report: a folder that cannot
// be read shows nothing.
std::vector<EntryName> VisibleEntriesIfReadable(const std::string& folder, EntryKind kind,
                                                const NameFilter& accept = {});

// Entries split for a list that adds all its rows at once: the texts it shows and,
// row for row, the names on disk it keeps beside them.
struct ListedRows {
    QStringList shown;
    std::vector<std::string> names;
};
ListedRows ListRowsOf(std::vector<EntryName> entries);

}  // namespace widgets
