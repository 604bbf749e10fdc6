#pragma once
// A second drive for tests and benchmarks: a file system image mounted by loop
// device, for as long as the object lives or until it is pulled out.

#include <string>

namespace testsupport {

// Why a test that needs a second drive is skipped where none can be mounted.
inline constexpr char NoLoopVolume[] =
    "cannot mount a loop volume here (needs root, mkfs.ext4 or mkfs.xfs and loop devices)";

// ext4, or XFS with shared blocks (reflink), as the copies find them on a desktop.
enum class VolumeFormat { Ext4, XfsWithReflink };

class LoopVolume {
public:
    // Makes the folder `at` and mounts a fresh volume of the given size (as truncate
    // takes it: "4M", "1G") on it; its image lies next to it.
    explicit LoopVolume(std::string at, VolumeFormat format = VolumeFormat::Ext4, const std::string& size = "4M");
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
