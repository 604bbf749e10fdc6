#pragma once
// The stamp of a file open on Windows, alike for a name looked at and a file read.

#include <windows.h>

#include <optional>

#include "platform/FileServices.h"

namespace platform::native {

// Nothing when the system will not tell.
std::optional<FileStamp> StampOfHandle(HANDLE file);

}  // namespace platform::native
