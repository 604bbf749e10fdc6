#pragma once
// A file that refuses every change, even to root, for as long as a test needs it.

#include <string>

namespace testsupport {

// Why a test that needs an immutable file is skipped where there is none.
inline constexpr char NoImmutable[] =
    "cannot mark a file immutable here (needs root and a file system that keeps the attribute)";

// Sets the immutable attribute (chattr +i) on a file for as long as the object
// lives. Set() is false where the process or the filesystem does not allow it;
// Error() then says why.
class Immutable {
public:
    explicit Immutable(const std::string& path);
    ~Immutable();
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    bool Set() const { return set_; }
    const std::string& Error() const { return error_; }

private:
    int file_;
    bool set_ = false;
    std::string error_;
};

}  // namespace testsupport
