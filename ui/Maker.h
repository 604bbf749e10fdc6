#pragma once
// The maker's addresses, shown by About and in the help text.

#include <string_view>

namespace maker {
inline constexpr std::string_view WebDomain = "zorvan-music.example";
inline constexpr std::string_view WebAddress = "www.zorvan-music.example";
inline constexpr std::string_view WebAddressCapitals = "WWW.ZORVAN-MUSIC.EXAMPLE";
inline constexpr std::string_view SupportEmail = "support@zorvan-music.example";
}  // namespace maker
