#pragma once
// The drives the folder picker offers.

#include <string>
#include <vector>

namespace platform {

// The root folders of the machine's drives that are there to be opened, sorted: the
// drive letters whose volume answers on Windows ("C:\"); elsewhere "/" first, then
// the volumes of this process's mount table that a user would call drives. Names are
// the system's bytes.
std::vector<std::string> Drives();

}  // namespace platform
