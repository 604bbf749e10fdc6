#include "core/ID3Tag.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rtl/Cp1252.h"
#include "rtl/FileServices.h"

namespace core {

namespace {

constexpr std::size_t TagBytes = 128;

}  // namespace

void ReadID3Tag(const std::string& fileName, TID3Tag& tag)
{
    const std::string bytes = rtl::ReadFileTail(fileName, TagBytes);
    const std::string_view text(bytes);
    tag.Marker = text.substr(0, 3);
    tag.Title = text.substr(3, 30);
    tag.Artist = text.substr(33, 30);
    tag.Album = text.substr(63, 30);
    tag.Year = text.substr(93, 4);
    tag.Comment = text.substr(97, 30);
    tag.Genre = static_cast<std::uint8_t>(bytes[127]);
}

std::string TagFieldCaption(const std::string& field)
{
    const std::string caption = rtl::Cp1252ToUtf8(field.substr(0, field.find('\0')));
    return caption.empty() ? "Unknown" : caption;
}

}  // namespace core
