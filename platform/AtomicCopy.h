#pragma once
// The copy behind CopyFileNoReplace, CopyFileReplace and MakeFileReplace, which each
// system makes its own way (AtomicCopyLinux.cpp, AtomicCopyWindows.cpp).

#include <optional>
#include <string>

#include "platform/FileError.h"
#include "platform/FileServices.h"

namespace platform::native {

// Whether a copy may take the place of an existing file.
enum class Placement { NoReplace, Replace };

// Copies source to a fresh temporary file beside target, flushes it and puts it in
// place as placement allows; nothing partial stays behind.
std::optional<FileError> CopyThroughTemporary(const std::string& source, const std::string& target,
                                              Placement placement);

// Has `make` write to a fresh temporary file beside target, flushes it and puts it in
// place over target, as CopyThroughTemporary does with Placement::Replace; when
// `make` gives up the temporary file goes and target stays.
MadeFile MakeThroughTemporary(const ContentMaker& make, const std::string& target);

}  // namespace platform::native
