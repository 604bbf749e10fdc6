#pragma once
// Relative paths in a test resolve against a folder of its own.

#include <filesystem>
#include <string>

namespace testsupport {

// Puts the process into a folder (UTF-8) for as long as the object lives, then back
// where it was.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path saved_;
};

}  // namespace testsupport
