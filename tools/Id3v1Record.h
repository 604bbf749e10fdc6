#pragma once
// The 128-byte ID3 version 1 record that ends a tagged MP3 file, built from bytes.

#include <cstdint>
#include <string>

namespace demo {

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

}  // namespace demo
