/*
 * Builds the fixed-size record by forcing each text to its slot's length, so that every field
 * lands at its offset whatever its input.
 */
#include "core/Id3v1Record.h"

#include "platform/Cp1252.h"

namespace core {

namespace {

std::string Slot(const std::string& bytes, std::size_t length)
{
    std::string slot = bytes.substr(0, length);
    slot.resize(length, '\0');
    return slot;
}

}  // namespace

std::string Id3v1Record(const Id3v1Fields& fields)
{
    // 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes.
    return "TAG" + Slot(fields.title, 30) + Slot(fields.artist, 30) + Slot(fields.album, 30) + Slot(fields.year, 4) +
           Slot(fields.comment, 30) + static_cast<char>(fields.genre);
}

std::string Id3v1RecordOf(const std::string& title, const std::string& artist)
{
    return Id3v1Record({platform::Utf8ToCp1252(title), platform::Utf8ToCp1252(artist), "", "", "", NoGenre});
}

}  // namespace core
