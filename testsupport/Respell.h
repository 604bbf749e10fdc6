#pragma once
// Track names in another case than the catalogue's, as a game copied from a Windows
// disc has them.

#include <string>

namespace testsupport {

// Gives a file its own name in another case (ezzo.mus to EZZO.MUS). Done through a
// third name: Wine takes a rename that changes only the case for a rename onto the
// file itself, reports success and keeps the old name. Throws
// std::filesystem::filesystem_error when a rename fails.
void Respell(const std::string& from, const std::string& to);

}  // namespace testsupport
