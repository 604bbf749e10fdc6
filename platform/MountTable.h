#pragma once
// Which mounts of a Linux mount table are drives (DrivesLinux.cpp).

#include <istream>
#include <string>
#include <vector>

namespace platform {

// The drives of a mount table in the form of Linux's /proc/self/mountinfo, sorted:
// "/" first, whether or not it is a mount point of its own (it is not in a chroot),
// then every mount point of a block device or a network share, not of the memory and
// kernel file systems mounted everywhere. Does not look whether they are ready.
std::vector<std::string> DrivesInMountTable(std::istream& mountTable);

}  // namespace platform
