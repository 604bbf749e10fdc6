/*
 * Turns a text of nested keys and values into a tree and looks entries up in it. One token reader
 * moves forward through the text; ReadBlock takes keys and values from it and calls itself at an
 * opening brace with the same reader, so the inner call uses up the closing brace and the outer
 * one goes on right behind it. A failure at any depth travels up as false and the whole tree is
 * dropped.
 */
#include "core/SteamKeyValues.h"

#include <utility>

#include "core/AsciiCase.h"

namespace core {

namespace {

// End is the text running out between tokens, which ReadBlock accepts at depth 0 only; Damaged is
// a quote that never closes, which it accepts nowhere.
enum class TokenKind { Text, Open, Close, End, Damaged };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
};

class Tokens {
public:
    explicit Tokens(std::string_view text) : text_(text) {}

    Token Next()
    {
        SkipBlanksAndComments();
        if (at_ >= text_.size())
            return {TokenKind::End, {}};
        const char first = text_[at_];
        if (first == '{' || first == '}') {
            ++at_;
            return {first == '{' ? TokenKind::Open : TokenKind::Close, {}};
        }
        if (first == '"')
            return Quoted();
        return Bare();
    }

    // A condition such as [$WIN32 || $OSX] that follows a value or a key.
    void SkipCondition()
    {
        SkipBlanksAndComments();
        if (at_ >= text_.size() || text_[at_] != '[')
            return;
        const std::size_t end = text_.find(']', at_);
        // A condition that is never closed swallows the rest of the text, so a block still open
        // then fails at End.
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void SkipBlanksAndComments()
    {
        while (at_ < text_.size()) {
            if (IsBlank(text_[at_])) {
                ++at_;
            } else if (text_.compare(at_, 2, "//") == 0) {
                const std::size_t end = text_.find('\n', at_);
                at_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else {
                return;
            }
        }
    }

    Token Quoted()
    {
        std::string text;
        for (++at_; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return {TokenKind::Text, std::move(text)};
            }
            // Taking the escaped character here keeps \" from closing the quote. Apart from n and
            // t it stands for itself, so C:\\Games gives C:\Games. A backslash that ends the text
            // is kept as it is, and the quote then counts as unclosed.
            if (c == '\\' && at_ + 1 < text_.size()) {
                const char escaped = text_[++at_];
                text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            } else {
                text += c;
            }
        }
        return {TokenKind::Damaged, {}};
    }

    Token Bare()
    {
        // Next comes here only on a character that ends no bare word, so at least one is taken and
        // the reader always advances. A // inside the word does not end it.
        const std::size_t start = at_;
        while (at_ < text_.size() && !IsBlank(text_[at_]) && text_[at_] != '"' && text_[at_] != '{' &&
               text_[at_] != '}')
            ++at_;
        return {TokenKind::Text, std::string(text_.substr(start, at_ - start))};
    }

    // A view, not a copy: the text must outlive the reader. at_ never passes the text's size.
    std::string_view text_;
    std::size_t at_ = 0;
};

// Reads keys until the block's closing brace (depth > 0) or the text's end (depth 0).
// The recursion goes no deeper than DeepestKeyValuesBlock.
bool ReadBlock(Tokens& tokens, int depth, std::vector<KeyValue>& keys)
{
    for (;;) {
        Token key = tokens.Next();
        if (key.kind == TokenKind::End)
            return depth == 0;
        if (key.kind == TokenKind::Close)
            return depth > 0;
        if (key.kind != TokenKind::Text)
            return false;
        tokens.SkipCondition();
        Token value = tokens.Next();
        KeyValue entry;
        entry.key = std::move(key.text);
        if (value.kind == TokenKind::Text) {
            entry.value = std::move(value.text);
            tokens.SkipCondition();
        } else if (value.kind == TokenKind::Open) {
            // The depth is tested before the call, so a block at depth 32 is still read and one at
            // 33 fails the whole text.
            if (depth + 1 > DeepestKeyValuesBlock || !ReadBlock(tokens, depth + 1, entry.children))
                return false;
            entry.isBlock = true;
        } else {
            return false;
        }
        keys.push_back(std::move(entry));
    }
}

}  // namespace

std::optional<std::vector<KeyValue>> ReadKeyValues(std::string_view text)
{
    if (text.size() > LongestKeyValuesText)
        return std::nullopt;
    Tokens tokens(text);
    std::vector<KeyValue> keys;
    if (!ReadBlock(tokens, 0, keys))
        return std::nullopt;
    return keys;
}

const std::string* ValueOf(const std::vector<KeyValue>& block, std::string_view key)
{
    for (const KeyValue& entry : block) {
        // A block of the same name is passed over and the search goes on. The pointer returned
        // points into the block, so it lasts only as long as that vector stays unchanged.
        if (!entry.isBlock && EqualIgnoringAsciiCase(entry.key, key))
            return &entry.value;
    }
    return nullptr;
}

const KeyValue* BlockOf(const std::vector<KeyValue>& block, std::string_view key)
{
    for (const KeyValue& entry : block) {
        if (entry.isBlock && EqualIgnoringAsciiCase(entry.key, key))
            return &entry;
    }
    return nullptr;
}

}  // namespace core
