#pragma once
// Names compared as Windows, Wine and Steam compare them: ASCII letters in any case.

#include <string_view>

namespace core {

// Only ASCII letters are folded: every name the tool looks for is ASCII, and a byte
// beyond ASCII never equals one of them, whatever it means in the name's encoding.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace core
