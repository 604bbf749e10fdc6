#pragma once
// Steam's text files of keys and values (libraryfolders.vdf, appmanifest_*.acf):
// quoted or bare keys, each followed by a quoted or bare value or by a braced block
// of its own keys. They come from another program and may be damaged or hostile, so
// the reader is bounded in size and depth and turns down anything it cannot read
// whole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct KeyValue {
    std::string key;
    std::string value;               // empty for a block
    std::vector<KeyValue> children;  // the block's keys, in the file's order
    bool isBlock = false;
};

// The larger files are turned down unread: Steam's own stay far below it.
inline constexpr std::size_t LongestKeyValuesText = 4 * 1024 * 1024;
// Steam nests a few levels deep; a deeper file is damaged or made to exhaust a stack.
inline constexpr int DeepestKeyValuesBlock = 32;

// The file's top-level keys, or nothing when the text is not whole: an unclosed
// quote or block, a key without a value, a stray brace, nesting deeper than
// DeepestKeyValuesBlock, or more than LongestKeyValuesText bytes. Escapes in quoted
// text (\\ \" \n \t) are taken as Steam writes them; `//` starts a comment; a
// condition such as [$WIN32] after a value is passed over.
std::optional<std::vector<KeyValue>> ReadKeyValues(std::string_view text);

// The value of the first key of that name among `block`'s keys, compared without
// regard to ASCII case as Steam does; nothing where there is no such value.
const std::string* ValueOf(const std::vector<KeyValue>& block, std::string_view key);
// The first block of that name among `block`'s keys.
const KeyValue* BlockOf(const std::vector<KeyValue>& block, std::string_view key);

}  // namespace core
