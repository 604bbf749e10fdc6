// A tag record of any bytes: each field takes its own slot, and each caption is
// the field's text up to its first NUL in UTF-8 that turns back into the very
// same Windows-1252 bytes, or "Unknown" where that text is empty.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Id3v1Tag.h"
#include "platform/Cp1252.h"

namespace {

constexpr std::size_t RecordBytes = core::Id3v1RecordBytes;

void CheckCaption(const std::string& field, std::size_t slotBytes)
{
    if (field.size() != slotBytes)
        std::abort();
    const std::string text = field.substr(0, field.find('\0'));
    const std::string caption = core::TagFieldCaption(field);
    const bool expected = text.empty()
                              ? caption == "Unknown"
                              : caption.find('\0') == std::string::npos && platform::Utf8ToCp1252(caption) == text;
    if (!expected)
        std::abort();
}

}  // namespace

// Inputs shorter than a record are taken as its first bytes, the rest NUL.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string record(reinterpret_cast<const char*>(data), std::min(size, RecordBytes));
    record.resize(RecordBytes, '\0');
    const core::Id3v1Tag tag = core::Id3v1TagFromRecord(record);
    CheckCaption(tag.marker, 3);
    CheckCaption(tag.title, 30);
    CheckCaption(tag.artist, 30);
    CheckCaption(tag.album, 30);
    CheckCaption(tag.year, 4);
    CheckCaption(tag.comment, 30);
    return 0;
}
