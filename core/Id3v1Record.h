#pragma once
// The 128-byte ID3 version 1 record that ends a tagged MP3 file, built from bytes.

#include <cstdint>
#include <string>

namespace core {

// The record's fields as stored, with no conversion; each text is cut or NUL padded
// to its slot. Fields left out are empty.
struct Id3v1Fields {
    std::string title{};    // 30 bytes
    std::string artist{};   // 30 bytes
    std::string album{};    // 30 bytes
    std::string year{};     // 4 bytes
    std::string comment{};  // 30 bytes
    std::uint8_t genre = 0;
};

// "TAG", then the fields in the order above: always 128 bytes.
std::string Id3v1Record(const Id3v1Fields& fields);

// The genre byte that names none.
inline constexpr std::uint8_t NoGenre = 255;

// The record of a song's UTF-8 title and artist, as Windows-1252 with '?' for what it
// cannot hold, the rest empty and no genre: what the program writes after a song it
// converted.
std::string Id3v1RecordOf(const std::string& title, const std::string& artist);

}  // namespace core
