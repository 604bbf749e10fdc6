/*
 * Cuts a file's last 128 bytes into fixed slots by offset alone, whatever they hold, and makes
 * label text of a slot's raw bytes; only the marker test tells whether the slots mean anything.
 */
#include "core/ID3Tag.h"

#include <cstdint>

#include "platform/Cp1252.h"
#include "platform/FileServices.h"

namespace core {

Id3v1Tag ID3TagFromRecord(std::string_view record)
{
    Id3v1Tag tag;
    tag.Marker = record.substr(0, 3);
    tag.Title = record.substr(3, 30);
    tag.Artist = record.substr(33, 30);
    tag.Album = record.substr(63, 30);
    tag.Year = record.substr(93, 4);
    tag.Comment = record.substr(97, 30);
    // A 127-byte record passes the cuts above; at() stops it here with std::out_of_range.
    tag.Genre = static_cast<std::uint8_t>(record.at(127));
    return tag;
}

void ReadID3Tag(const std::string& fileName, Id3v1Tag& tag)
{
    tag = ID3TagFromRecord(platform::ReadFileTail(fileName, ID3TagRecordBytes));
}

bool IsId3v1Tag(const Id3v1Tag& tag)
{
    return tag.Marker == "TAG";
}

std::string TagFieldCaption(const std::string& field)
{
    // Without a NUL, find gives npos and the whole slot is kept.
    return TagTextCaption(platform::Cp1252ToUtf8(field.substr(0, field.find('\0'))));
}

std::string TagTextCaption(const std::string& text)
{
    return text.empty() ? "Unknown" : text;
}

}  // namespace core
