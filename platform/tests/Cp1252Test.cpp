/*
 * Pins the Windows-1252 and UTF-8 conversions with a table for each direction and a round trip
 * through both.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(Cp1252Test, DecodesEveryByte)
{
    // The s suffix keeps the NUL, where a plain literal would end. Bytes without a character of
    // their own become the control of the same number: 0x81 is U+0081, C2 81 in UTF-8.
    const std::pair<std::string, std::string> cases[] = {
        {"Copper Sky", "Copper Sky"},
        {"\0"s, "\0"s},
        {"\x80", "€"},
        {"\x82\x83\x84\x85", "‚ƒ„…"},
        {"\x8A\x8C\x8E", "ŠŒŽ"},
        {"\x91\x92\x93\x94", "‘’“”"},
        {"\x96\x97\x99", "–—™"},
        {"\x9A\x9C\x9E\x9F", "šœžŸ"},
        {"\x81", "\xC2\x81"},
        {"\x8D\x8F\x90\x9D", "\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"\xA0", "\xC2\xA0"},
        {"Gr\xFCn \xE4\xF6\xDF", "Grün äöß"},
        {"\xFF", "ÿ"},
    };
    for (const auto& [bytes, utf8] : cases)
        EXPECT_EQ(platform::Cp1252ToUtf8(bytes), utf8);
}

TEST(Cp1252Test, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(platform::Utf8ToCp1252(platform::Cp1252ToUtf8(all)), all);
}

TEST(Cp1252Test, EncodesWhatItCanAndMarksTheRest)
{
    // The number of marks matters: a four-byte emoji gives one, E2 82 cut short gives one and
    // keeps the x, but C0 AF gives two.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Turnin it up !", "Turnin it up !"},
        {"€ 5", "\x80 5"},
        {"Grün", "Gr\xFCn"},
        {"日本", "??"},
        {"a😀b", "a?b"},
        {"\xC2\x80", "?"},          // C1 control that Windows-1252 shows as €
        {"\xFF", "?"},              // never valid in UTF-8
        {"\xC3", "?"},              // cut short at the end
        {"\xE2\x82x", "?x"},        // cut short before an ASCII letter
        {"\xC0\xAF", "??"},         // overlong '/'
        {"\xED\xA0\x80", "?"},      // a surrogate
        {"\xF4\x90\x80\x80", "?"},  // beyond U+10FFFF
    };
    for (const auto& [utf8, bytes] : cases)
        EXPECT_EQ(platform::Utf8ToCp1252(utf8), bytes) << utf8;
}

}  // namespace
