#include "testsupport/ScratchFolder.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace testsupport {

ScratchFolder::ScratchFolder()
{
    // The temporary folder may itself be reached through a link (as /tmp is on some
    // systems): tests compare paths with those the code resolves.
    const fs::path temp = fs::canonical(fs::temp_directory_path());
    std::random_device entropy;
    for (;;) {
        const fs::path candidate = temp / ("zmc-" + std::to_string(entropy()));
        if (fs::create_directory(candidate)) {
            path_ = candidate.u8string();
            return;
        }
    }
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // A test may leave a folder it made unreadable or unwritable; give it back first.
    for (auto item = fs::recursive_directory_iterator(fs::u8path(path_), ignored);
         item != fs::recursive_directory_iterator(); item.increment(ignored)) {
        if (item->is_directory(ignored) && !item->is_symlink(ignored))
            fs::permissions(item->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(fs::u8path(path_), ignored);
}

std::string ScratchFolder::In(const std::string& name) const
{
    return path_ + "/" + name;
}

}  // namespace testsupport
