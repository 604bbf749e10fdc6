#pragma once
// ID3v1 text is Windows-1252; everything else in the program is UTF-8.

#include <string>
#include <string_view>

namespace platform {

std::string Cp1252ToUtf8(std::string_view bytes);

// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace platform
