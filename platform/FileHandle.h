#pragma once
// Owns one open file of the operating system and closes it when it goes.

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <utility>

namespace platform {

class FileHandle {
public:
#ifdef _WIN32
    using Native = HANDLE;
    static Native Invalid() noexcept
    {
        return INVALID_HANDLE_VALUE;
    }
#else
    using Native = int;
    static constexpr Native Invalid() noexcept
    {
        return -1;
    }
#endif

    explicit FileHandle(Native handle = Invalid()) noexcept : handle_(handle) {}
    ~FileHandle()
    {
        if (IsOpen())
            CloseNative(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    Native Get() const noexcept
    {
        return handle_;
    }
    bool IsOpen() const noexcept
    {
        return handle_ != Invalid();
    }

    // Closes now, so that a late write error (network file systems, quotas) is seen;
    // false when closing failed, with the system's error set.
    bool Close() noexcept
    {
        return CloseNative(std::exchange(handle_, Invalid()));
    }

private:
    static bool CloseNative(Native handle) noexcept
    {
#ifdef _WIN32
        return CloseHandle(handle) != 0;
#else
        return ::close(handle) == 0;
#endif
    }

    Native handle_;
};

}  // namespace platform
