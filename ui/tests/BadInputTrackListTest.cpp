// Bad input chosen in the track list: extra tracks with names of unusual bytes and
// lengths, selected and replaced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/FileBytes.h"
#include "tools/DemoGame.h"
#include "ui/tests/BadInput.h"

namespace badinput {
namespace {

// Lists rows of bad input for the track list, run through the parameterised BadInputTest. A row
// holds two functions: the first puts an odd file into the scene's music folder, and the second
// drives the user's steps, OK on the game folder first and Insert of the chosen file last. After
// them stand the messages expected, none for tracks that are merely oddly named, and the path
// expected to be touched. Both functions build the track's path anew, so its spelling must stay
// the same in each.
std::vector<Case> Rows()
{
    return {
        // The click that comes first reads the tag and reports it; the double-click
        // only opens the switch window, which shows the tag as that read left it.
        {"DoubleClickOnATrackTooShortForATag",
         Where::TrackList,
         "a double-click on hume.mus of 100 bytes, not selected before",
         [](Scene& scene) { testsupport::WriteBytes(scene.Music("hume.mus"), std::string(100, '\x55')); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             // Select is left out on purpose: 100 bytes cannot hold the 128 of an ID3v1 tag, and a
             // Select would already meet that fault before the double-click.
             user.Insert(scene.Music("hume.mus"), scene.chosen);
         },
         {"E/A-Fehler 131."},
         {"game/data/music/hume.mus"}},
        {"TrackNameWithNewline",
         Where::TrackList,
         "an extra track named \"two\\nlines.mus\"",
         [](Scene& scene) { demo::WriteTaggedFile(scene.Music("two\nlines.mus"), "Two", "Lines"); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Select(scene.Music("two\nlines.mus"));
             user.Insert(scene.Music("two\nlines.mus"), scene.chosen);
         },
         {},
         {"game/data/music/two\nlines.mus"}},
        {"TrackNameWithLeadingDash",
         Where::TrackList,
         "an extra track named \"-rf.mus\"",
         [](Scene& scene) { demo::WriteTaggedFile(scene.Music("-rf.mus"), "Dash", "Leading"); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Select(scene.Music("-rf.mus"));
             user.Insert(scene.Music("-rf.mus"), scene.chosen);
         },
         {},
         {"game/data/music/-rf.mus"}},
        {"TrackNameOf255Bytes",
         Where::TrackList,
         "an extra track whose name is 255 bytes long",
         [](Scene& scene) { demo::WriteTaggedFile(scene.Music(std::string(251, 'l') + ".mus"), "Long", "Name"); },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             // 251 letters and the 4 of ".mus" make 255 bytes, the longest file name common Linux
             // file systems take; one more and the file could not be created.
             user.Select(scene.Music(std::string(251, 'l') + ".mus"));
             user.Insert(scene.Music(std::string(251, 'l') + ".mus"), scene.chosen);
         },
         {},
         {"game/data/music/lll*.mus"},
         false},
        {"TrackNameNotUtf8",
         Where::TrackList,
         "an extra track whose name is not UTF-8, beside its stand-in",
         [](Scene& scene) {
             // A lone E4 followed by "r" is no valid UTF-8, since E4 must be followed by
             // continuation bytes.
             demo::WriteTaggedFile(scene.Music("b\xE4r.mus"), "Latin", "One");
             // EF BF BD is U+FFFD, which a lossy decoding puts in place of E4. With this file
             // present, a name that went through such a decoding would reach a real but wrong
             // track.
             demo::WriteTaggedFile(scene.Music("b\xEF\xBF\xBDr.mus"), "Stand", "In");
         },
         [](const Scene& scene, User& user) {
             user.PressOk(scene.game);
             user.Select(scene.Music("b\xE4r.mus"));
             user.Insert(scene.Music("b\xE4r.mus"), scene.chosen);
         },
         {},
         {"game/data/music/b\xE4r.mus"},
         false},
    };
}

}  // namespace

// ValuesIn copies the rows, so the temporary vector need not outlive this statement.
INSTANTIATE_TEST_SUITE_P(TrackList, BadInputTest, ::testing::ValuesIn(Rows()), RowName);

}  // namespace badinput
