// What the program names itself: the same reason and code on every system.

#include "platform/FileError.h"

#include <gtest/gtest.h>

namespace {

using platform::FileError;
using platform::InOutCode;

// The code alone does not tell these reasons apart: a file that is not regular, an immutable file
// and an immutable folder all give AccessDenied, so a table row has to pin the words as well.
TEST(FileErrorTest, NamedReasonsGiveTheirWordsAndTheCodesOfTheSystemsForTheSameTrouble)
{
    const struct {
        FileError::Named named;
        const char* reason;
        InOutCode code;
    } cases[] = {
        {FileError::Named::NotRegularFile, "not a regular file", InOutCode::AccessDenied},
        {FileError::Named::BrokenLink, "broken link", InOutCode::FileNotFound},
        {FileError::Named::ImmutableFile, "file is immutable", InOutCode::AccessDenied},
        {FileError::Named::ImmutableFolder, "folder is immutable", InOutCode::AccessDenied},
        {FileError::Named::MissingFolder, "path not found", InOutCode::PathNotFound},
    };
    for (const auto& c : cases) {
        const FileError error = FileError::Because(c.named);
        EXPECT_EQ(error.Reason(), c.reason);
        EXPECT_EQ(error.Code(), c.code) << c.reason;
    }
}

// A named reason is never mistaken for the system error that shares its number.
TEST(FileErrorTest, EqualOnlyForTheSameSourceAndNumber)
{
    // The two checks that follow cover equal and unequal numbers within one source.
    const FileError named = FileError::Because(FileError::Named::NotRegularFile);
    EXPECT_EQ(named, FileError::Because(FileError::Named::NotRegularFile));
    EXPECT_NE(named, FileError::Because(FileError::Named::BrokenLink));
    // The enumerator's own number is passed in as a system error, so the numbers agree and only
    // the source can make the two values differ.
    EXPECT_NE(named, FileError::FromSystem(static_cast<int>(FileError::Named::NotRegularFile)));
    EXPECT_EQ(FileError::FileNotFound(), FileError::FileNotFound());
}

TEST(FileErrorTest, AMissingFileReadsAsFileNotFoundInBothWays)
{
    // BrokenLink gives the same code under other words, so both halves are pinned here.
    EXPECT_EQ(FileError::FileNotFound().Reason(), "file not found");
    EXPECT_EQ(FileError::FileNotFound().Code(), InOutCode::FileNotFound);
}

}  // namespace
