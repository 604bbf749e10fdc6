#pragma once
// Whether this process holds a file open, for tests of code that must let go of a
// file before the program writes it.

#include <string>

namespace testsupport {

// Linux: a descriptor of this process leads to the file. Windows: the file cannot be
// opened without sharing, which any handle still open to it, shared or not, refuses.
bool HeldOpen(const std::string& path);

}  // namespace testsupport
