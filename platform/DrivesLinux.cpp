#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Drives.h"
#include "platform/MountTable.h"

namespace platform {
namespace {

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// A field of the mount table, where a blank, tab, line break or backslash in a name
// is written as a backslash and three octal digits; every other byte is the name's own.
std::string Unescaped(const std::string& field)
{
    std::string name;
    for (std::size_t at = 0; at < field.size(); ++at) {
        const bool escaped = field[at] == '\\' && at + 3 < field.size() && IsOctalDigit(field[at + 1]) &&
                             IsOctalDigit(field[at + 2]) && IsOctalDigit(field[at + 3]);
        if (escaped) {
            name += static_cast<char>((field[at + 1] - '0') * 64 + (field[at + 2] - '0') * 8 + (field[at + 3] - '0'));
            at += 3;
        } else {
            name += field[at];
        }
    }
    return name;
}

bool IsDriveSource(const std::string& source)
{
    return source.rfind("/dev/", 0) == 0 || source.rfind("//", 0) == 0 || source.find(":/") != std::string::npos;
}

bool IsFolder(const std::string& path)
{
    struct stat state {};
    return ::stat(path.c_str(), &state) == 0 && S_ISDIR(state.st_mode);
}

}  // namespace

std::vector<std::string> DrivesInMountTable(std::istream& mountTable)
{
    std::vector<std::string> roots = {"/"};
    std::string line;
    while (std::getline(mountTable, line)) {
        // ID, parent ID, device, root, mount point, options, optional fields up to
        // "-", then the file system type and the source.
        std::istringstream fields(line);
        std::string skipped;
        std::string mountPoint;
        fields >> skipped >> skipped >> skipped >> skipped >> mountPoint;
        while (fields >> skipped && skipped != "-") {
        }
        std::string type;
        std::string source;
        if (fields >> type >> source && IsDriveSource(Unescaped(source)))
            roots.push_back(Unescaped(mountPoint));
    }
    // "/" sorts before every other absolute name.
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    return roots;
}

std::vector<std::string> Drives()
{
    std::ifstream mountTable("/proc/self/mountinfo");
    std::vector<std::string> roots = DrivesInMountTable(mountTable);
    // A drive whose folder cannot be reached (a network share that went away) is no
    // drive to offer; the root always is.
    roots.erase(std::remove_if(roots.begin() + 1, roots.end(), [](const std::string& root) { return !IsFolder(root); }),
                roots.end());
    return roots;
}

}  // namespace platform
