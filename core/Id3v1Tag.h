#pragma once
// The ID3 version 1 tag at the end of an audio file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Each text field holds the raw bytes of its slot, NULs and blanks included;
// all fields are empty and Genre 0 until the first successful read.
struct Id3v1Tag {
    std::string marker;      // 3 bytes at offset 0
    std::string title;       // 30 bytes at offset 3
    std::string artist;      // 30 bytes at offset 33
    std::string album;       // 30 bytes at offset 63
    std::string year;        // 4 bytes at offset 93
    std::string comment;     // 30 bytes at offset 97
    std::uint8_t genre = 0;  // byte at offset 127
};

// The bytes of a tag at a file's end.
inline constexpr std::size_t Id3v1RecordBytes = 128;

// The tag in a record of exactly Id3v1RecordBytes bytes, whatever they are.
Id3v1Tag Id3v1TagFromRecord(std::string_view record);

// Fills tag from the last 128 bytes of the named file. On failure raises
// platform::InOutError with the codes platform::ReadFileTail gives, and leaves tag untouched.
void ReadId3v1Tag(const std::string& fileName, Id3v1Tag& tag);

// Whether the record was an ID3v1 tag: one that starts with "TAG".
bool IsId3v1Tag(const Id3v1Tag& tag);

// The UTF-8 text a label shows for a tag field: its bytes up to the first NUL,
// decoded as Windows-1252, or "Unknown" when that leaves nothing.
std::string TagFieldCaption(const std::string& field);

// The text a label shows for a tag's UTF-8 text: the text, or "Unknown" when empty.
std::string TagTextCaption(const std::string& text);

}  // namespace core
