#include "core/ID3Tag.h"

#include <cstdint>

#include "rtl/Cp1252.h"
#include "rtl/FileServices.h"

namespace core {

TID3Tag ID3TagFromRecord(std::string_view record)
{
    TID3Tag tag;
    tag.Marker = record.substr(0, 3);
    tag.Title = record.substr(3, 30);
    tag.Artist = record.substr(33, 30);
    tag.Album = record.substr(63, 30);
    tag.Year = record.substr(93, 4);
    tag.Comment = record.substr(97, 30);
    tag.Genre = static_cast<std::uint8_t>(record.at(127));
    return tag;
}

void ReadID3Tag(const std::string& fileName, TID3Tag& tag)
{
    tag = ID3TagFromRecord(rtl::ReadFileTail(fileName, ID3TagRecordBytes));
}

std::string TagFieldCaption(const std::string& field)
{
    const std::string caption = rtl::Cp1252ToUtf8(field.substr(0, field.find('\0')));
    return caption.empty() ? "Unknown" : caption;
}

}  // namespace core
