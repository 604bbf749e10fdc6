/*
 * Reads, writes and compares whole files in binary mode, so that no line ending is translated. A
 * failed read yields an empty string, a failed write an exception.
 */
#include "testsupport/FileBytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testsupport {

std::string ReadBytes(const std::string& path)
{
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return {};  // a folder would open, but tell no size
    // Read in one piece: the tests compare tracks of megabytes, many times over.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    // The stream was opened at its end, so the position is the file's size.
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read sets the fail state and gives nothing, not a half-filled buffer.
    return in ? bytes : std::string();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    file << bytes;
    // Closing flushes the buffer, so the check below also catches errors that surface only then.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write the test file " + path);
}

void Touch(const std::string& path)
{
    WriteBytes(path, "x");
}

::testing::AssertionResult HoldsBytes(const std::string& path, const std::string& bytes)
{
    const std::string content = ReadBytes(path);
    if (content == bytes)
        return ::testing::AssertionSuccess();
    // Stops at the shorter end: "abc" against "abcd" differs at byte 3.
    const auto difference = std::mismatch(content.begin(), content.end(), bytes.begin(), bytes.end());
    return ::testing::AssertionFailure() << path << " holds " << content.size() << " bytes where " << bytes.size()
                                         << " were expected; the first difference is at byte "
                                         << (difference.first - content.begin());
}

}  // namespace testsupport
