/*
 * Puts each field at a fixed offset by cutting or padding it in Slot: 3 + 30 + 30 + 30 + 4 + 30 +
 * 1 = 128 bytes.
 */
#include "tools/Id3v1Record.h"

namespace demo {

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
    return "TAG" + Slot(fields.title, 30) + Slot(fields.artist, 30) + Slot(fields.album, 30) + Slot(fields.year, 4) +
           Slot(fields.comment, 30) + static_cast<char>(fields.genre);
}

}  // namespace demo
