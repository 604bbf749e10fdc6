#pragma once
// Names on their way to and from Windows' wide (W) calls, which take every name whole
// whatever the ANSI code page; the program itself keeps names in UTF-8.

#include <string>
#include <string_view>

namespace platform::native {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace platform::native
