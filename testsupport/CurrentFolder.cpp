/*
 * Switches the whole process's current folder and restores the saved one on destruction, so nested
 * objects must unwind in reverse.
 */
#include "testsupport/CurrentFolder.h"

namespace testsupport {

CurrentFolder::CurrentFolder(const std::string& folder) : saved_(std::filesystem::current_path())
{
    std::filesystem::current_path(std::filesystem::u8path(folder));
}

CurrentFolder::~CurrentFolder()
{
    std::filesystem::current_path(saved_);
}

}  // namespace testsupport
