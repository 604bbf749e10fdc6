#pragma once
// Bad input through the real windows, one case per row of a table: what the user
// gives and where, what the user is told, and which files may change. Every case
// also proves that no file was lost or cut short (each file is hashed before and
// after), that whatever changed is a whole copy of a file that was there before, and
// that no message tells of a success that did not happen. Each BadInput*Test.cpp
// holds the rows of one place where input enters; this is the table's machinery.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "testsupport/ScratchFolder.h"
#include "ui/tests/Fixture.h"
#include "widgets/testing/Modal.h"

namespace badinput {

// Where the user gives the input.
enum class Where { FolderField, Picker, OpenDialog, TrackList, FilesOnDisk };

const char* NameOf(Where where);

// The scratch folder of one case. The program starts in it, with a demo game in
// "game" and a tagged MP3 "chosen.mp3" beside it; a case's preparation then changes
// what it needs.
struct Scene {
    std::string root;
    std::string game;
    std::string music;
    std::string chosen;
    // Why the case cannot run here; empty when it can.
    std::string skip;
    // What the case needs for its whole run: mounts, attributes, helpers.
    std::vector<std::shared_ptr<void>> held;

    std::string In(const std::string& name) const { return root + "/" + name; }
    std::string Music(const std::string& name) const { return music + "/" + name; }

    template <class Held, class... Arguments>
    Held& Hold(Arguments&&... arguments)
    {
        auto held_ = std::make_shared<Held>(std::forward<Arguments>(arguments)...);
        held.push_back(held_);
        return *held_;
    }
};

// The user at the windows. Each action does what the user does and keeps the text
// of every message and report that opens on the way, each closed as the user
// closes it.
class User {
public:
    // Types the folder into the folder field and presses OK!.
    void PressOk(const std::string& folder);

    // Browse: reads the picker's folder again, opens the last sub-folder listed (the
    // scratch folder's only one), uses it, and presses OK!.
    void PickLastFolderAndPressOk();

    void BackUp();
    void Restore();

    // A click on the listed track with this path.
    void Select(const std::string& track);

    // Opens the switch window for the listed track with a double-click, chooses the
    // file with "Open Your MP3!", lets the world change (between), presses "INSERT
    // YOUR MP3 !!!" and closes the window if it is still open.
    void Insert(const std::string& track, const std::string& chosen, const std::function<void()>& between = {});

    // Opens the switch window for the track, presses "Open Your MP3!", cancels the
    // open dialog and presses "INSERT YOUR MP3 !!!".
    void CancelChoiceAndInsert(const std::string& track);

    // Opens the switch window for the track, chooses the file and closes the window
    // with CANCEL.
    void ChooseAndCancel(const std::string& track, const std::string& chosen);

    const std::vector<std::string>& Messages() const { return messages_; }

private:
    // The file the switch window would copy, and what it holds at that moment.
    struct Source {
        std::string path;
        bool isFile = false;
        std::uint64_t hash = 0;
    };

    // Runs the trigger, hands every modal window it opens to act, and keeps the text
    // of each message among them.
    void Run(const std::function<void()>& trigger,
             const widgets::testing::ModalAct& act = widgets::testing::PressEscape);

    void SwitchWindow(const std::string& track, const std::function<void()>& inside);

    // Presses Insert. A window that closes without a word has reported success: the
    // track must then hold what the chosen file held when it was chosen.
    void PressInsert(const std::string& track, const Source& source);

    static Source ChosenNow();

    std::vector<std::string> messages_;
};

using Prepare = std::function<void(Scene&)>;
using Act = std::function<void(const Scene&, User&)>;

struct Case {
    const char* name;
    Where where;
    const char* input;
    Prepare prepare;
    Act act;
    // What the user is told, in order; "{root}", "{game}" and "{music}" stand for the
    // scene's folders.
    std::vector<std::string> messages;
    // Paths below the scratch folder that may change, be made or go; '*' stands for
    // any run of bytes, separators included.
    std::vector<std::string> mayChange;
    // Runs the act as user nobody, who cannot override permission bits.
    bool asNobody = false;
    // A check of its own, after the others.
    std::function<void(const Scene&)> check = {};
};

std::ostream& operator<<(std::ostream& out, const Case& c);

// The test name of a row.
std::string RowName(const ::testing::TestParamInfo<Case>& info);

// ---- Helpers for the preparations ----------------------------------------------

void MakeFolder(const std::string& path);

// Removes whatever is at path and lets make put something else there.
void Replace(const std::string& path, const std::function<void()>& make);

void MakeFifo(const std::string& path);

// "<stem>.mus - <reason>" for every row in table order, with the reason this map
// gives for its stem, or `otherwise`.
std::string RowLines(const std::map<std::string, std::string>& reasons, const std::string& otherwise);

// ---- Messages --------------------------------------------------------------------

inline const std::string NotFound = "Zorvan3 not found ! Wrong directory?";
inline const std::string FilesNotFound = "FILES NOT FOUND !! Wrong directory? ";
inline const std::string BackupComplete = "BACKUP COMPLETE";
inline const std::string RestoreComplete = "RESTORE COMPLETE";
inline const std::string BackupIncomplete = "BACKUP INCOMPLETE !! No backup copy for:";
inline const std::string RestoreIncomplete = "RESTORE INCOMPLETE !! Not restored:";
inline const std::string SelectFirst = "SELECT YOUR MP3 FIRST!";

std::string SwitchFailed(const std::string& file, const std::string& reason);
// The question before Insert copies a file its check could not read, which the user
// answers with Cancel.
std::string AskedAsUnreadable(const std::string& file, const std::string& reason);

inline const std::string AllBackups = "game/data/music/*.bak";

// ---- The test --------------------------------------------------------------------

// Each file of rows instantiates it with its own rows.
class BadInputTest : public ProgramFixture, public ::testing::WithParamInterface<Case> {
protected:
    // The program starts in the scratch folder, which holds the demo game and the file
    // to choose.
    BadInputTest();

    testsupport::ScratchFolder scratch_;
    Scene scene_;
};

}  // namespace badinput
