// The finder's rules on places handed to it, on any system.

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameFinder.h"
#include "platform/GamePlaces.h"
#include "testsupport/GameStores.h"
#include "testsupport/ScratchFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::MakeGameFolder;

// Limits shorten the result and raise nothing. Both are tried separately on the same two folders,
// so an empty list can be put down to the limit in question.
TEST(GameFinderTest, GivesWhatItFoundOnceAbandonedOrPastItsDeadline)
{
    testsupport::ScratchFolder scratch;
    MakeGameFolder(scratch.In("first/Zorvan 3"));
    MakeGameFolder(scratch.In("second/Zorvan 3"));
    const std::vector<platform::GamePlace> places = {{platform::PlaceKind::GameHome, scratch.In("first")},
                                                     {platform::PlaceKind::GameHome, scratch.In("second")}};
    // Already set before the call, so the search must look at the flag before it takes its first
    // place.
    const std::atomic<bool> abandoned{true};
    EXPECT_TRUE(core::FindGameFolders(places, {std::chrono::steady_clock::now() + 60s, &abandoned}).empty());
    EXPECT_TRUE(core::FindGameFolders(places, {std::chrono::steady_clock::now() - 1s, nullptr}).empty());
    // The counter-check: with neither limit in force the same places give both games, so the empty
    // lists above were not caused by the folders.
    EXPECT_EQ(core::FindGameFolders(places, {std::chrono::steady_clock::now() + 60s, nullptr}).size(), 2u);
}

struct NameCase {
    const char* name;
    bool isTheGame;
};

// GoogleTest finds this function through the type's namespace. Without it a failing case would be
// printed as raw bytes, the pointer's value among them.
void PrintTo(const NameCase& row, std::ostream* out)
{
    *out << '"' << row.name << '"';
}

class NamesTheGameTest : public testing::TestWithParam<NameCase> {};

TEST_P(NamesTheGameTest, ByItsNameInAnySpelling)
{
    EXPECT_EQ(core::NamesTheGame(GetParam().name), GetParam().isTheGame) << GetParam().name;
}

// The name must begin the text, so "The Zorvan 3 Fan Kit" fails, and the 3 must not run on into
// another digit, so "Zorvan 30" fails; words after it do no harm.
INSTANTIATE_TEST_SUITE_P(Names, NamesTheGameTest,
                         testing::Values(NameCase{"Zorvan 3", true}, NameCase{"ZORVAN3", true},
                                         NameCase{"Zorvan 3 Gold Edition", true}, NameCase{"zorvan-3", true},
                                         NameCase{"Zorvan 30", false}, NameCase{"Zorvan 2", false},
                                         NameCase{"The Zorvan 3 Fan Kit", false}, NameCase{"", false}),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             // Builds the case's test name, which may not contain blanks or
                             // hyphens: "Zorvan 3 Gold Edition" becomes Zorvan3GoldEdition. The
                             // results must differ from one another, or GoogleTest refuses the
                             // suite.
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 // The cast is needed because isalnum is undefined for a negative
                                 // char.
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             }
                             // A test name may not be empty, so the case "" needs a word.
                             return name.empty() ? std::string("Empty") : name;
                         });

}  // namespace
