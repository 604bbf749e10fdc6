#pragma once
// A small tmpfs of its own for a test: room that runs out, or a medium that turns
// read-only, which even root cannot write to.

#include <string>

namespace testsupport {

// Why a test that needs a tmpfs of its own is skipped where none can be mounted.
inline constexpr char NoTmpfs[] = "cannot mount a tmpfs here (needs root)";

// A tmpfs mounted over a folder (made if missing) for as long as the object lives.
// Mounted() is false where the process may not mount; Error() then says why.
class TmpfsMount {
public:
    // size as mount takes it: "1m", "3000k".
    TmpfsMount(const std::string& folder, const std::string& size);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    // Remounts it read-only, files and all; false with Error() set when that fails.
    bool MakeReadOnly();

private:
    std::string folder_;
    std::string options_;
    bool mounted_ = false;
    std::string error_;
};

}  // namespace testsupport
