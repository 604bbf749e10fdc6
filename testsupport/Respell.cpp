/*
 * Renames a file in two steps, through a name in the same folder.
 */
#include "testsupport/Respell.h"

#include <filesystem>

namespace testsupport {

void Respell(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    const fs::path between = fs::u8path(from + ".respelt");
    fs::rename(fs::u8path(from), between);
    // If this fails, the file keeps the .respelt name.
    fs::rename(between, fs::u8path(to));
}

}  // namespace testsupport
