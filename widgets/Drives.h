#pragma once
// The drives the directory picker offers.

#include <istream>
#include <string>
#include <vector>

namespace widgets {

// The root folders of the machine's drives that are there to be opened, sorted: the
// drive letters on Windows; elsewhere "/" first, then the volumes of this process's
// mount table that a user would call drives. Names are the system's bytes.
std::vector<std::string> Drives();

// The drives of a mount table in the form of Linux's /proc/self/mountinfo, sorted:
// "/" first, whether or not it is a mount point of its own (it is not in a chroot),
// then every mount point of a block device or a network share, not of the memory and
// kernel file systems mounted everywhere. Does not look whether they are ready.
std::vector<std::string> DrivesInMountTable(std::istream& mountTable);

}  // namespace widgets
