/*
 * Walks a folder tree depth first and fills one map, passed down the recursion by reference.
 * Regular files are read through and hashed, links are recorded by their target text, and folders
 * by kind alone. Keys are relative to the root, so snapshots taken at two times can be compared
 * entry by entry.
 */
#include "testsupport/FolderSnapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// Mixes 64-bit words; equal contents give equal hashes, and any change of a byte or
// of the length changes the hash with near certainty.
class Hasher {
public:
    void Add(const unsigned char* bytes, std::size_t count)
    {
        std::size_t i = 0;
        // memcpy reads a word without asking for alignment. 20 bytes mix as two words and then
        // four single bytes.
        for (; i + 8 <= count; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        // Bit 8 is set on each leftover byte, so a zero byte mixes as 0x100 and not as 0.
        for (; i < count; ++i)
            Mix(bytes[i] | 0x100u);
        length_ += count;
    }
    std::uint64_t Value() const
    {
        std::uint64_t h = state_ ^ length_;
        h ^= h >> 31;
        return h * 0x9E3779B97F4A7C15ull;
    }

private:
    void Mix(std::uint64_t word)
    {
        // Both multipliers are odd, so no step loses bits: from the same state, two different
        // words lead to different states.
        state_ = (state_ ^ (word * 0xBF58476D1CE4E5B9ull)) * 0x94D049BB133111EBull;
        state_ ^= state_ >> 29;
    }
    std::uint64_t state_ = 0x84222325CBF29CE4ull;
    std::uint64_t length_ = 0;
};

EntryState StateOf(const fs::path& path)
{
    EntryState state;
    // Looks at the link itself, so Walk never enters a linked folder and a cycle of links cannot
    // trap it.
    const fs::file_status status = fs::symlink_status(path);
    switch (status.type()) {
    case fs::file_type::regular:
        state.kind = EntryState::Kind::File;
        state.size = fs::file_size(path);
        state.hash = ContentHash(path.string());
        break;
    case fs::file_type::directory: state.kind = EntryState::Kind::Folder; break;
    case fs::file_type::symlink:
        state.kind = EntryState::Kind::Link;
        state.target = fs::read_symlink(path).string();
        break;
    default: break;
    }
    return state;
}

void Walk(const fs::path& root, const fs::path& folder, FolderSnapshot& snapshot)
{
    std::error_code unreadable;
    fs::directory_iterator entries(folder, unreadable);
    // The caller has already recorded this folder. A root that cannot be opened gives an empty
    // snapshot, not an exception.
    if (unreadable)
        return;
    for (const fs::directory_entry& entry : entries) {
        const EntryState state = StateOf(entry.path());
        snapshot[entry.path().lexically_relative(root).string()] = state;
        if (state.kind == EntryState::Kind::Folder)
            Walk(root, entry.path(), snapshot);
    }
}

}  // namespace

std::uint64_t ContentHash(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting should the path be a pipe without a writer.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    Hasher hasher;
    std::vector<unsigned char> buffer(4u << 20);
    ssize_t got = 0;
    while ((got = ::read(file, buffer.data(), buffer.size())) > 0)
        hasher.Add(buffer.data(), static_cast<std::size_t>(got));
    ::close(file);
    // 0 means the end of the file, -1 a failed read; the descriptor is closed by now in both
    // cases.
    if (got < 0)
        throw std::runtime_error("cannot read " + path);
    return hasher.Value();
}

FolderSnapshot TakeSnapshot(const std::string& folder)
{
    FolderSnapshot snapshot;
    Walk(fs::path(folder), fs::path(folder), snapshot);
    return snapshot;
}

}  // namespace testsupport
