// Whatever is typed as a folder normalises to an absolute folder in its simplest
// spelling, and normalising that again changes nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Paths.h"

namespace {

// "/" alone, or "/" followed by segments that are neither empty, "." nor "..".
bool IsSimplestAbsoluteSpelling(std::string_view folder)
{
    if (folder == "/")
        return true;
    if (folder.empty() || folder.front() != '/')
        return false;
    for (std::size_t start = 1; start <= folder.size();) {
        std::size_t end = folder.find('/', start);
        if (end == std::string_view::npos)
            end = folder.size();
        const std::string_view segment = folder.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string typed(reinterpret_cast<const char*>(data), size);
    const std::string folder = platform::NormalisedFolder(typed);
    if (!IsSimplestAbsoluteSpelling(folder) || platform::NormalisedFolder(folder) != folder)
        std::abort();
    return 0;
}
