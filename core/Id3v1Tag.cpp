/*
 * Splits a 128-byte record into raw slots and decodes a slot only when a label needs it, so the
 * stored fields stay byte for byte as read.
 */
#include "core/Id3v1Tag.h"

#include <cstdint>

#include "platform/Cp1252.h"
#include "platform/FileServices.h"

namespace core {

Id3v1Tag Id3v1TagFromRecord(std::string_view record)
{
    Id3v1Tag tag;
    tag.marker = record.substr(0, 3);
    tag.title = record.substr(3, 30);
    tag.artist = record.substr(33, 30);
    tag.album = record.substr(63, 30);
    tag.year = record.substr(93, 4);
    tag.comment = record.substr(97, 30);
    tag.genre = static_cast<std::uint8_t>(record.at(127));
    return tag;
}

void ReadId3v1Tag(const std::string& fileName, Id3v1Tag& tag)
{
    // Reading and cutting finish before the assignment, so an exception from either leaves the
    // caller's old tag in place.
    tag = Id3v1TagFromRecord(platform::ReadFileTail(fileName, Id3v1RecordBytes));
}

bool IsId3v1Tag(const Id3v1Tag& tag)
{
    return tag.marker == "TAG";
}

std::string TagFieldCaption(const std::string& field)
{
    // Cut before decoding, so bytes left behind the NUL never show.
    return TagTextCaption(platform::Cp1252ToUtf8(field.substr(0, field.find('\0'))));
}

std::string TagTextCaption(const std::string& text)
{
    return text.empty() ? "Unknown" : text;
}

}  // namespace core
