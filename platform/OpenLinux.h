#pragma once
// Opening a file to read on Linux, alike for the tag read, the sound code and the
// copies, and what the system tells of a file opened.

#include <sys/stat.h>

#include <string>

#include "platform/FileServices.h"

namespace platform::native {

// The stamp of a file from what stat or fstat told of it.
FileStamp StampFrom(const struct stat& state);

// Non-blocking, so that a FIFO without a writer opens at once instead of holding
// the window until one comes. -1 with errno set when it cannot be opened.
int OpenForReadingAtOnce(const std::string& path);

// A socket, or a device without its driver, refuses the open itself; it is a
// special file like any other.
bool IsSpecialFileRefusal(int systemError);

}  // namespace platform::native
