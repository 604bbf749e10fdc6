#pragma once
// A folder of its own for each test, so tests that run at the same time never meet.

#include <string>

namespace testsupport {

// A fresh empty folder under the system's temporary folder, removed with its
// contents when the object goes. Its path holds no link, no "." or ".." and no
// trailing separator, so it compares equal to any folder the code under test
// resolves from it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Path() joined with a name (or a relative path) below it.
    std::string In(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace testsupport
