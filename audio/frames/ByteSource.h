#pragma once
// Bytes read by position, from memory or from a file, for the frame walk: it looks
// at a few bytes here and there, never at all of them at once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/InputFile.h"

namespace audio {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies the bytes from `offset` on, as many as there are up to `count`; how many
    // it copied. Fewer than asked for only at the end, or when reading failed.
    virtual std::size_t CopyAt(std::uint64_t offset, unsigned char* to, std::size_t count) = 0;
    // Whether any read failed; a walk then saw an end where there was none.
    virtual bool ReadFailed() const { return false; }
};

class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(const std::string& bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::size_t CopyAt(std::uint64_t offset, unsigned char* to, std::size_t count) override;

private:
    const std::string& bytes_;
};

// A file read a window at a time: the walk moves forward through it, so each byte
// is read from the system about once.
class FileBytes final : public ByteSource {
public:
    explicit FileBytes(const std::string& path);
    bool IsOpen() const { return file_.IsOpen(); }
    const std::string& Problem() const { return file_.Problem(); }
    bool ReadFailed() const override { return readFailed_; }
    // The file as it was when it was opened, before a byte of it was read.
    const std::optional<platform::FileStamp>& OpenedStamp() const { return openedStamp_; }
    std::optional<platform::FileStamp> CurrentStamp() const { return file_.Stamp(); }

    std::uint64_t Size() const override { return size_; }
    std::size_t CopyAt(std::uint64_t offset, unsigned char* to, std::size_t count) override;

private:
    bool Load(std::uint64_t offset);

    platform::InputFile file_;
    std::optional<platform::FileStamp> openedStamp_;
    std::uint64_t size_ = 0;
    std::vector<unsigned char> window_;
    std::uint64_t windowStart_ = 0;
    std::size_t windowBytes_ = 0;
    bool readFailed_ = false;
};

}  // namespace audio
