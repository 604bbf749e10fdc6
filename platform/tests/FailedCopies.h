#pragma once
// The copies that must fail, on either system, and what each must leave behind.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileError.h"
#include "testsupport/CopyOutcome.h"
#include "testsupport/FileBytes.h"

namespace platform::testing {

// A copy from source to target that returns its error.
using Copy = std::function<std::optional<platform::FileError>(const std::string& source, const std::string& target)>;

// In a scratch folder that holds only the sub-folder "folder": writes "target", then
// each failed copy, either way, gives its reason and leaves "target" as it was and no temporary file beside it.
// in names an entry of that folder; names lists it. Where the target's folder is not
// there, the systems say different things: Linux finds no file, Windows no path.
inline void ExpectFailedCopiesLeaveTheTargetAsItWas(const Copy& copyReplace, const Copy& copyNoReplace,
                                                    const std::function<std::string(const std::string&)>& in,
                                                    const std::function<std::set<std::string>()>& names,
                                                    const std::string& separator,
                                                    const std::string& missingFolderReason)
{
    testsupport::WriteBytes(in("target"), "old");
    struct Case {
        std::string source;
        std::string target;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {in("missing"), in("target"), "file not found"},                            // source not there
        {in("folder"), in("target"), "not a regular file"},                         // source is a folder
        {in("target"), in("nowhere" + separator + "target"), missingFolderReason},  // target folder not there
        {in("target" + separator + "inside"), in("copy"), "path not found"},        // a file used as a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " -> " + c.target);
        EXPECT_EQ(testsupport::ReasonOf(copyReplace(c.source, c.target)), c.reason);
        EXPECT_EQ(testsupport::ReasonOf(copyNoReplace(c.source, c.target + ".new")), c.reason);
        EXPECT_EQ(testsupport::ReadBytes(in("target")), "old");
        EXPECT_EQ(names(), (std::set<std::string>{"target", "folder"}));
    }
}

}  // namespace platform::testing
