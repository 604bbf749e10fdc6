// What GetLastError() numbers mean to the user and to the exception report on Windows.

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "platform/FileError.h"
#include "platform/WideText.h"

namespace platform {

namespace {

// The run-time codes are Windows' error numbers themselves; only the reasons need a
// table.
struct Meaning {
    DWORD number;
    const char* reason;
};

constexpr Meaning Meanings[] = {
    {ERROR_FILE_NOT_FOUND, "file not found"},
    {ERROR_PATH_NOT_FOUND, "path not found"},
    {ERROR_ACCESS_DENIED, "access denied"},
    {ERROR_WRITE_PROTECT, "access denied"},
    {ERROR_SHARING_VIOLATION, "access denied"},
    {ERROR_LOCK_VIOLATION, "access denied"},
    {ERROR_DISK_FULL, "disk full"},
    {ERROR_HANDLE_DISK_FULL, "disk full"},
    {ERROR_FILE_EXISTS, "file exists"},
    {ERROR_ALREADY_EXISTS, "file exists"},
};

struct LocalFreer {
    void operator()(wchar_t* memory) const noexcept { LocalFree(memory); }
};

// The system's own wording, in the user's language; the wide call, because the
// narrow one answers in the ANSI code page rather than UTF-8.
std::string SystemWording(DWORD number)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, number, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const std::unique_ptr<wchar_t, LocalFreer> owned(text);
    if (length == 0)
        return "error " + std::to_string(number);
    std::string wording = native::Utf8(std::wstring_view(text, length));
    while (!wording.empty() && (wording.back() == '\n' || wording.back() == '\r' || wording.back() == '.'))
        wording.pop_back();
    return wording;
}

}  // namespace

FileError FileError::FileNotFound() noexcept
{
    return FromSystem(ERROR_FILE_NOT_FOUND);
}

std::string FileError::SystemReason() const
{
    const DWORD number = static_cast<DWORD>(number_);
    const auto found = std::find_if(std::begin(Meanings), std::end(Meanings),
                                    [number](const Meaning& meaning) { return meaning.number == number; });
    return found != std::end(Meanings) ? found->reason : SystemWording(number);
}

InOutCode FileError::SystemCode() const noexcept
{
    return InOutCode{number_};
}

}  // namespace platform
