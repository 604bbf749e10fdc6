/*
 * Compares two names byte by byte, folding A to Z to lower case on both sides and using no locale.
 */
#include "core/AsciiCase.h"

#include <algorithm>

namespace core {

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many bytes of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace core
