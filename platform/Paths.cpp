#include "platform/Paths.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace platform {

namespace {

bool IsSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

#ifdef _WIN32
// The system's own resolution, which knows UNC names ("\\server\share") that the
// MinGW std::filesystem takes for a folder on the current drive. It also turns '/'
// into '\' and drops "." and ".." segments and doubled separators. A name it cannot
// resolve stays as it is, so that it simply names nothing that exists.
fs::path Resolved(const fs::path& given)
{
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return given;
        const bool fitted = length < full.size();
        full.resize(length);
        if (fitted)
            return full;
    }
}
#else
fs::path Resolved(const fs::path& given)
{
    std::error_code noCurrentFolder;
    const fs::path absolute = fs::absolute(given, noCurrentFolder);
    // Without a current folder a relative name cannot be resolved; keep it relative
    // rather than fail, so that it simply names nothing that exists.
    return (noCurrentFolder ? given : absolute).lexically_normal();
}
#endif

#ifdef _WIN32
// Windows itself drops ".." by text, before it looks at any link.
fs::path AsTheSystemResolves(const fs::path& given)
{
    return Resolved(given);
}
#else
// Linux takes ".." from the folder that the links before it lead to. Links that no
// ".." follows stay as written; where nothing is there yet, ".." is taken by text.
fs::path AsTheSystemResolves(const fs::path& given)
{
    std::error_code noCurrentFolder;
    const fs::path absolute = fs::absolute(given, noCurrentFolder);
    if (noCurrentFolder)
        return given.lexically_normal();
    fs::path resolved = absolute.root_path();
    for (const fs::path& part : absolute.relative_path()) {
        if (part.empty() || part == ".")
            continue;
        if (part != "..") {
            resolved /= part;
            continue;
        }
        std::error_code notThere;
        const fs::path real = fs::canonical(resolved, notThere);
        resolved = (notThere ? resolved : real).parent_path();
    }
    return resolved;
}
#endif

// An empty name is the current folder, as for any other relative name.
fs::path Given(const std::string& folder)
{
    return folder.empty() ? fs::path(".") : fs::u8path(folder);
}

// Without its trailing separators; a root keeps its own.
std::string WithoutTrailingSeparators(const fs::path& folder)
{
    std::string text = folder.u8string();
    const std::string root = folder.root_path().u8string();
    while (text.size() > root.size() && IsSeparator(text.back()))
        text.pop_back();
    return text;
}

}  // namespace

std::string NormalisedFolder(const std::string& folder)
{
    return WithoutTrailingSeparators(Resolved(Given(folder)));
}

std::string ResolvedFolder(const std::string& folder)
{
    return WithoutTrailingSeparators(AsTheSystemResolves(Given(folder)));
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && IsSeparator(folder.back()))
        return folder + name;
    return folder + PathDelim + name;
}

namespace {

std::size_t LastSeparator(const std::string& path)
{
    for (std::size_t at = path.size(); at > 0; --at)
        if (IsSeparator(path[at - 1]))
            return at - 1;
    return std::string::npos;
}

}  // namespace

std::string FolderOf(const std::string& path)
{
    const std::size_t separator = LastSeparator(path);
    if (separator == std::string::npos)
        return ".";
    return path.substr(0, separator == 0 ? 1 : separator);
}

std::string NameOf(const std::string& path)
{
    const std::size_t separator = LastSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace platform
