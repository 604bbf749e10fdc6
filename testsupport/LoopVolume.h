#pragma once
// A second drive for tests: an ext4 image mounted by loop device, for as long as the
// object lives or until it is pulled out.

#include <string>

namespace testsupport {

// Why a test that needs a second drive is skipped where none can be mounted.
inline constexpr char NoLoopVolume[] = "cannot mount a loop volume here (needs root, mkfs.ext4 and loop devices)";

class LoopVolume {
public:
    // Makes the folder `at` and mounts a fresh volume on it; its image lies next to it.
    explicit LoopVolume(std::string at);
    ~LoopVolume();
    LoopVolume(const LoopVolume&) = delete;
    LoopVolume& operator=(const LoopVolume&) = delete;

    bool Mounted() const { return mounted_; }
    // As a removable drive pulled out: unmounted, and its mount point gone.
    void Unplug();

private:
    std::string at_;
    bool mounted_ = false;
};

}  // namespace testsupport
