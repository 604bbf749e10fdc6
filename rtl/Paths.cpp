#include "rtl/Paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace rtl {

namespace {

bool IsSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

}  // namespace

std::string NormalisedFolder(const std::string& folder)
{
    // An empty name is the current folder, as for any other relative name.
    const fs::path given = folder.empty() ? fs::path(".") : fs::u8path(folder);
    std::error_code noCurrentFolder;
    const fs::path absolute = fs::absolute(given, noCurrentFolder);
    // Without a current folder a relative name cannot be resolved; keep it relative
    // rather than fail, so that it simply names nothing that exists.
    const fs::path normal = (noCurrentFolder ? given : absolute).lexically_normal();

    std::string text = normal.u8string();
    const std::string root = normal.root_path().u8string();
    while (text.size() > root.size() && IsSeparator(text.back()))
        text.pop_back();
    return text;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && IsSeparator(folder.back()))
        return folder + name;
    return folder + PathDelim + name;
}

}  // namespace rtl
