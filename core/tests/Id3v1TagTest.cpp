/*
 * Checks the reading of the ID3v1 record in the last 128 bytes of a file, and the captions made
 * from its fields. The tests write files of known bytes into a scratch folder, read them with
 * core::ReadId3v1Tag and compare the raw fields, padding included, or the text TagFieldCaption
 * makes of them. A failed read must raise its run-time code and leave the tag untouched, so those
 * tests start from EarlierTag and compare through Fields. Parts that need FIFOs, sockets, mounts
 * or file attributes are compiled only for systems that have them, and some skip when the system
 * refuses the setup.
 */
#include "core/Id3v1Tag.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/Id3v1Record.h"
#include "core/TrackCatalogue.h"
#include "testsupport/CodeRaisedBy.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "tools/DemoGame.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include "testsupport/Immutable.h"
#include "testsupport/Tmpfs.h"
#endif

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;
using core::Id3v1Record;
using testsupport::WriteBytes;

// Brings a text to the width of its slot: a shorter one is filled up with pad, a longer one is
// cut. Field("Kite", ' ') is the four letters and 26 blanks.
std::string Field(const std::string& text, char pad, std::size_t length = 30)
{
    std::string field = text;
    field.resize(length, pad);
    return field;
}

// Bundles the seven fields for a single comparison. The tuple holds references and no copies, so
// the tag must live until the comparison is done; a temporary inside the same EXPECT_EQ does.
auto Fields(const core::Id3v1Tag& tag)
{
    return std::tie(tag.marker, tag.title, tag.artist, tag.album, tag.year, tag.comment, tag.genre);
}

// A record holding what an earlier, successful read left there.
core::Id3v1Tag EarlierTag()
{
    core::Id3v1Tag tag;
    tag.marker = "TAG";
    tag.title = Field("Earlier title", '\0');
    tag.artist = Field("Earlier artist", '\0');
    tag.album = Field("Earlier album", ' ');
    tag.year = "1999";
    tag.comment = Field("", '\0');
    // A genre and texts that no fixture file contains, so a field overwritten by a failed read
    // would stand out.
    tag.genre = 17;
    return tag;
}

using platform::InOutCode;

// The run-time code that reading the file raises; InOutCode{0} when the read succeeds.
InOutCode ErrorCodeOfReading(const std::string& path, core::Id3v1Tag& tag)
{
    // The reading runs inside the lambda, so that the helper can catch what it raises and hand
    // back the code alone.
    return testsupport::CodeRaisedBy([&] { core::ReadId3v1Tag(path, tag); });
}

class Id3v1TagTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (fs::u8path(scratch_.Path()) / name).u8string(); }

    testsupport::ScratchFolder scratch_;
};

TEST_F(Id3v1TagTest, ReadsEveryFieldOfTheLast128Bytes)
{
    const std::string path = PathOf("song.mp3");
    // The filler in front makes the position count: a read from any earlier offset would bring
    // 0x55, the letter U, into the fields.
    WriteBytes(path, std::string(5000, '\x55') + Id3v1Record({"Copper Sky", "Salt Orchard Pilots", "Demo Album", "2003",
                                                              "a comment that fills its slot", '\x0C'}));
    core::Id3v1Tag tag;
    core::ReadId3v1Tag(path, tag);

    EXPECT_EQ(tag.marker, "TAG");
    // The raw field keeps its 30 bytes, NULs included; only the caption further down is cut.
    EXPECT_EQ(tag.title, Field("Copper Sky", '\0'));
    EXPECT_EQ(tag.artist, Field("Salt Orchard Pilots", '\0'));
    EXPECT_EQ(tag.album, Field("Demo Album", '\0'));
    EXPECT_EQ(tag.year, "2003");
    // The text has 29 characters, so a single NUL is left in the slot of 30.
    EXPECT_EQ(tag.comment, Field("a comment that fills its slot", '\0'));
    // The byte 0x0C written above, read as a number.
    EXPECT_EQ(tag.genre, 12);
    EXPECT_EQ(core::TagFieldCaption(tag.title), "Copper Sky");
    EXPECT_EQ(core::TagFieldCaption(tag.artist), "Salt Orchard Pilots");
}

// A converted song's record reads back as the song's title and artist, with '?' for
// what Windows-1252 cannot hold and long texts cut to their slots.
TEST_F(Id3v1TagTest, RecordOfASongsTagsReadsBackAsItsTitleAndArtist)
{
    // The first word is four Cyrillic letters in eight UTF-8 bytes. It must give four question
    // marks, one for each character and not for each byte, while the é survives the way to
    // Windows-1252 and back.
    const std::string record = core::Id3v1RecordOf("Ночь in the Café", "A band whose name runs past thirty bytes");
    ASSERT_EQ(record.size(), core::Id3v1RecordBytes);
    const core::Id3v1Tag tag = core::Id3v1TagFromRecord(record);
    EXPECT_TRUE(core::IsId3v1Tag(tag));
    EXPECT_EQ(core::TagFieldCaption(tag.title), "???? in the Café");
    // Exactly 30 characters: "A band whose name runs past " takes 28, and two letters of "thirty"
    // still fit.
    EXPECT_EQ(core::TagFieldCaption(tag.artist), "A band whose name runs past th");
    // The call passes no album, and an empty field gets the caption "Unknown".
    EXPECT_EQ(core::TagFieldCaption(tag.album), "Unknown");
    EXPECT_EQ(tag.genre, core::NoGenre);
}

TEST_F(Id3v1TagTest, ReadsTheTagsOfTheDemoGame)
{
    const std::string music = demo::MakeDemoGame(PathOf("game"));
    for (const core::TrackEntry& row : core::TrackTable) {
        core::Id3v1Tag tag;
        // A forward slash is accepted as a separator on Windows too, so this path needs no
        // platform constant.
        core::ReadId3v1Tag(music + "/" + std::string(row.stem) + ".mus", tag);
        EXPECT_EQ(tag.marker, "TAG");
        // Ties the demo files to the catalogue: a row whose song differs from the tag in its file
        // fails here.
        EXPECT_EQ(core::TagFieldCaption(tag.title), row.mainSong);
        EXPECT_EQ(core::TagFieldCaption(tag.artist), row.mainArtist);
        EXPECT_EQ(tag.genre, 12);
    }
}

TEST_F(Id3v1TagTest, AFileOfExactly128BytesIsAllTag)
{
    const std::string path = PathOf("tag-only.mp3");
    // The smallest file that can be read: 128 - 128 puts the start of the record at offset 0. One
    // byte less is the NegativeSeek case further down.
    WriteBytes(path, Id3v1Record({"Kite", "Hollow Kettle"}));
    core::Id3v1Tag tag;
    core::ReadId3v1Tag(path, tag);
    EXPECT_EQ(tag.marker, "TAG");
    EXPECT_EQ(core::TagFieldCaption(tag.title), "Kite");
}

TEST_F(Id3v1TagTest, FieldsKeepTheirPaddingAndCaptionsStopAtTheFirstNul)
{
    const std::string nulPadded = PathOf("nul-padded.mp3");  // "nul" alone names a device on Windows
    WriteBytes(nulPadded, Id3v1Record({"Kite", "Wix"}));
    const std::string blankPadded = PathOf("blank.mp3");
    // The texts already fill their 30 bytes with blanks, so the record has no NUL in the title or
    // the artist.
    WriteBytes(blankPadded, Id3v1Record({Field("Kite", ' '), Field("Wix", ' ')}));

    core::Id3v1Tag tag;
    core::ReadId3v1Tag(nulPadded, tag);
    // Four letters and 26 NULs make up the slot of 30.
    EXPECT_EQ(tag.title, "Kite" + std::string(26, '\0'));
    EXPECT_EQ(core::TagFieldCaption(tag.title), "Kite");

    core::ReadId3v1Tag(blankPadded, tag);
    EXPECT_EQ(tag.title, "Kite" + std::string(26, ' '));
    // Blanks are text to the caption, and only a NUL ends it; trimming them would change what is
    // shown for such files.
    EXPECT_EQ(core::TagFieldCaption(tag.title), "Kite" + std::string(26, ' '));
    EXPECT_EQ(core::TagFieldCaption(tag.artist), "Wix" + std::string(27, ' '));
}

TEST_F(Id3v1TagTest, AFileWithoutATagGivesItsLastAudioBytes)
{
    // The last 128 bytes of an MPEG stream: a frame header, then payload.
    const std::string tail = "\xFF\xFB\x90" +
                             Field(
                                 "\x64"
                                 "Ab\0q"s,
                                 '\x11') +
                             Field("\0xyz"s, '\x22') + std::string(64, '\x33') + "\x7F";
    // The parts add up as 3 + 30 + 30 + 64 + 1, where the 64 bytes cover album 30, year 4 and
    // comment 30. The literal "\x64" is closed before "Ab", because the escape would otherwise
    // take A and b as further hex digits.
    ASSERT_EQ(tail.size(), 128u);
    const std::string path = PathOf("untagged.mp3");
    WriteBytes(path, std::string(1000, '\xAA') + tail);

    core::Id3v1Tag tag;
    core::ReadId3v1Tag(path, tag);
    // The read succeeds without the letters TAG. Whether the bytes are a tag is a separate
    // question, which a caller can put to IsId3v1Tag.
    EXPECT_EQ(tag.marker, "\xFF\xFB\x90");
    // The title starts after the three marker bytes, and the artist 30 bytes later at 33.
    EXPECT_EQ(tag.title, tail.substr(3, 30));
    EXPECT_EQ(tag.artist, tail.substr(33, 30));
    EXPECT_EQ(tag.genre, 0x7F);
    // 0x64 is the letter d, then come A and b, and the NUL after them ends the caption although
    // more bytes follow.
    EXPECT_EQ(core::TagFieldCaption(tag.title), "dAb");
    // The artist field opens with a NUL, so nothing of "xyz" is shown.
    EXPECT_EQ(core::TagFieldCaption(tag.artist), "Unknown");
}

TEST_F(Id3v1TagTest, ASecondReadReplacesEveryField)
{
    const std::string full = PathOf("full.mp3");
    // The long fields are filled to their last byte with letters, so any byte left over from this
    // read would be visible after the next one.
    WriteBytes(full, Id3v1Record({Field("T", 't'), Field("A", 'a'), Field("L", 'l'), "1999", Field("C", 'c'), '\x05'}));
    const std::string zeros = PathOf("zeros.mp3");
    WriteBytes(zeros, std::string(300, '\0'));

    core::Id3v1Tag tag;
    core::ReadId3v1Tag(full, tag);
    // Reads into the same tag on purpose; a fresh one would hide fields that the reader fails to
    // replace.
    core::ReadId3v1Tag(zeros, tag);
    // Zero bytes are stored as they are, so the marker is three NULs and not an empty string.
    EXPECT_EQ(tag.marker, std::string(3, '\0'));
    for (const std::string* field : {&tag.title, &tag.artist, &tag.album, &tag.comment})
        EXPECT_EQ(*field, std::string(30, '\0'));
    EXPECT_EQ(tag.year, std::string(4, '\0'));
    EXPECT_EQ(tag.genre, 0);
    EXPECT_EQ(core::TagFieldCaption(tag.title), "Unknown");
}

TEST_F(Id3v1TagTest, DecodesWindows1252)
{
    const std::string path = PathOf("euro.mp3");
    // 0x80, 0x93 and 0x94 are the euro sign and the curly quotes in Windows-1252 but control
    // characters in ISO 8859-1, so they tell the two apart. 0xFC is ü in both.
    WriteBytes(path, Id3v1Record({"\x80 5 f\xFCr Gr\xFCn", "\x93Quoted\x94"}));
    core::Id3v1Tag tag;
    core::ReadId3v1Tag(path, tag);
    // The caption is UTF-8, so the single byte 0x80 has become the three bytes of the euro sign.
    EXPECT_EQ(core::TagFieldCaption(tag.title), "€ 5 für Grün");
    EXPECT_EQ(core::TagFieldCaption(tag.artist), "“Quoted”");
}

TEST_F(Id3v1TagTest, LongAndNonAsciiNamesAreReadWhole)
{
    fs::path folder = fs::u8path(scratch_.Path());
    // Goes on until the path has at least 300 bytes, more than the 260 characters of Windows'
    // classic limit, while each folder name stays at 40, well below the usual limit of 255 for one
    // name.
    while (folder.u8string().size() < 300)
        folder /= std::string(40, 'f');
    fs::create_directories(folder);
    const std::string path = (folder / fs::u8path("Grün – ein Lied.mp3")).u8string();
    ASSERT_GT(path.size(), 300u);
    WriteBytes(path, Id3v1Record({"Long", "Name"}));

    core::Id3v1Tag tag;
    core::ReadId3v1Tag(path, tag);
    EXPECT_EQ(core::TagFieldCaption(tag.title), "Long");
}

// Each failure has its own code, and none may touch the tag the caller passed in, so that an
// earlier reading stays usable.
TEST_F(Id3v1TagTest, FailuresRaiseTheRunTimeCodeAndKeepTheRecord)
{
    WriteBytes(PathOf("empty.mp3"), "");
    WriteBytes(PathOf("short.mp3"), std::string(127, 'x'));
    WriteBytes(PathOf("plain.mp3"), Id3v1Record({"Plain", "File"}));
    fs::create_directory(PathOf("folder.mp3"));

    // A short file fails on the seek to its size less 128: 127 bytes give -1, an empty file -128.
    // A missing folder and a file used as a folder both give PathNotFound. The two devices can be
    // opened but are refused, /dev/zero having no end to read from.
    const std::pair<std::string, InOutCode> cases[] = {
        {PathOf("missing.mp3"), InOutCode::FileNotFound},
        {PathOf("no-folder/missing.mp3"), InOutCode::PathNotFound},
        {PathOf("plain.mp3/inside.mp3"), InOutCode::PathNotFound},
        {"", InOutCode::InvalidHandle},
        {PathOf("folder.mp3"), InOutCode::AccessDenied},
        {PathOf("empty.mp3"), InOutCode::NegativeSeek},
        {PathOf("short.mp3"), InOutCode::NegativeSeek},
#ifndef _WIN32
        {"/dev/null", InOutCode::AccessDenied},
        {"/dev/zero", InOutCode::AccessDenied},
#endif
    };
    for (const auto& [path, code] : cases) {
        // Made afresh for each case, so that damage done by one failure cannot show up in the
        // next.
        core::Id3v1Tag tag = EarlierTag();
        EXPECT_EQ(ErrorCodeOfReading(path, tag), code) << '"' << path << '"';
        EXPECT_EQ(Fields(tag), Fields(EarlierTag())) << '"' << path << '"';
    }
}

#ifndef _WIN32
TEST_F(Id3v1TagTest, AFifoIsRefusedWithoutWaitingForAWriter)
{
    const std::string fifo = PathOf("pipe.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    // Opening a FIFO for reading normally blocks until somebody opens it for writing, so the
    // reading runs on a thread of its own and the test can watch the time.
    auto reading = std::async(std::launch::async, [&fifo] {
        core::Id3v1Tag tag;
        return ErrorCodeOfReading(fifo, tag);
    });
    if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // Let the blocked reader go, so that the test fails instead of hanging.
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK the open returns at once and fails if no reader is waiting. If it
        // succeeds, the reader wakes up, and closing the writer gives it the end of the file.
        if (writer >= 0)
            close(writer);
        ADD_FAILURE() << "reading a FIFO waited for a writer";
    }
    // Waits for the thread to finish, which is why a blocked reader has to be released first.
    EXPECT_EQ(reading.get(), InOutCode::AccessDenied);
}

// A socket, or a device whose driver is not there, refuses even to be opened; it is
// refused as every other special file is, not as an invalid handle.
TEST_F(Id3v1TagTest, SpecialFilesThatCannotBeOpenedAreRefusedAsAccessDenied)
{
    const std::string socketPath = PathOf("socket.mp3");
    const int socketFile = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFile, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address holds the path in a short fixed array, 108 bytes on Linux. The strict comparison
    // leaves room for the closing NUL that strcpy writes.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding is what creates the socket file at the path.
    ASSERT_EQ(bind(socketFile, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    std::vector<std::string> paths{socketPath};

    // A major number no driver takes.
    const std::string devicePath = PathOf("device.mp3");
    // Making a device node takes a privilege that ordinary users lack, so a refusal here is
    // reported and the test goes on with the socket.
    if (mknod(devicePath.c_str(), S_IFCHR | 0600, makedev(240, 7)) == 0)
        paths.push_back(devicePath);
    else
        std::cerr << "no device node (" << std::strerror(errno) << "); the socket alone is tried\n";

    for (const std::string& path : paths) {
        // Starts from a filled tag, so that a refusal which cleared or half filled it would be
        // noticed.
        core::Id3v1Tag tag = EarlierTag();
        EXPECT_EQ(ErrorCodeOfReading(path, tag), InOutCode::AccessDenied) << path;
        EXPECT_EQ(Fields(tag), Fields(EarlierTag())) << path;
    }
    // The socket stays open up to here, so its file belongs to a live socket during the reads.
    close(socketFile);
}

TEST_F(Id3v1TagTest, AFileWithoutWritePermissionIsRead)
{
    const std::string path = PathOf("read-only.mp3");
    WriteBytes(path, Id3v1Record({"Protected", "Artist"}));
    // Leaves read permission alone, so an ordinary user who asked for write access as well would
    // be refused. Root is not held back by these bits, which is why the Linux tests below use
    // stronger means.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    core::Id3v1Tag tag;
    core::ReadId3v1Tag(path, tag);
    EXPECT_EQ(core::TagFieldCaption(tag.title), "Protected");
}

TEST_F(Id3v1TagTest, ALargeSparseFileIsReadFromItsEnd)
{
    const std::string path = PathOf("large.mp3");
    // The file has to exist before resize_file can stretch it.
    WriteBytes(path, "");
    // 4 GiB + 1000 bytes is 4294968296, which cut to 32 bits is 1000. A reader with 32-bit offsets
    // would land at 872 instead of 4294968168, inside the hole, and find zeros instead of the tag.
    const std::uintmax_t size = (std::uintmax_t{4} << 30) + 1000;
    std::error_code error;
    fs::resize_file(path, size, error);
    // File systems without such large files refuse the size; that says nothing about the reader,
    // so the test is skipped.
    if (error)
        GTEST_SKIP() << "cannot make a 4 GiB sparse file here: " << error.message();
    {
        // Opened for reading too, because opening for output alone would cut the file to nothing.
        // The inner block closes the stream, and so writes its buffer out, before the reader opens
        // the file.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(size - 128));
        file << Id3v1Record({"Far Away", "At The End"});
        ASSERT_TRUE(file.good());
    }

    core::Id3v1Tag tag;
    core::ReadId3v1Tag(path, tag);
    EXPECT_EQ(core::TagFieldCaption(tag.title), "Far Away");
    EXPECT_EQ(core::TagFieldCaption(tag.artist), "At The End");
}
#endif

#ifdef __linux__
// The reader must not ask for write access: these fixtures refuse it even to root.

TEST_F(Id3v1TagTest, AFileOnAReadOnlyMountIsRead)
{
    const std::string mountPoint = PathOf("medium");
    testsupport::TmpfsMount medium(mountPoint, "1m");
    // Mounting needs rights that a test run often lacks, so a refusal skips the test and does not
    // fail it.
    if (!medium.Mounted())
        GTEST_SKIP() << testsupport::NoTmpfs << ": " << medium.Error();

    const std::string path = mountPoint + "/song.mp3";
    // Has to be written before the medium is made read-only in the next step.
    WriteBytes(path, Id3v1Record({"On Read-Only Medium", "Artist"}));
    ASSERT_TRUE(medium.MakeReadOnly()) << medium.Error();
    // Proves that the fixture works: were the file still writable, a reader that asks for write
    // access would pass unnoticed.
    ASSERT_LT(open(path.c_str(), O_RDWR), 0) << "the medium still takes writes";
    // EROFS shows that the read-only mount refused the open, not a missing permission.
    ASSERT_EQ(errno, EROFS);

    core::Id3v1Tag tag;
    core::ReadId3v1Tag(path, tag);
    EXPECT_EQ(core::TagFieldCaption(tag.title), "On Read-Only Medium");
}

TEST_F(Id3v1TagTest, AnImmutableFileIsRead)
{
    const std::string path = PathOf("immutable.mp3");
    WriteBytes(path, Id3v1Record({"Immutable", "Artist"}));

    // Locked only after the file has its contents, since an immutable file takes no more writes.
    const testsupport::Immutable locked(path);
    if (!locked.Set())
        GTEST_SKIP() << testsupport::NoImmutable << ": " << locked.Error();
    // The same check on the fixture as on the read-only mount: the refusal must be in force before
    // the read can prove anything.
    ASSERT_LT(open(path.c_str(), O_RDWR), 0) << "the file still takes writes";

    core::Id3v1Tag tag;
    core::ReadId3v1Tag(path, tag);
    EXPECT_EQ(core::TagFieldCaption(tag.title), "Immutable");
}
#endif

TEST(TagFieldCaptionTest, TextUpToTheFirstNulOrUnknown)
{
    // A NUL in the first place hides whatever follows, blanks count as text, and a field without a
    // NUL is taken whole. The suffix s keeps the bytes behind an inner NUL; a plain literal would
    // end there and the case would test nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Unknown"},
        {std::string(30, '\0'), "Unknown"},
        {"\0Hidden title"s + std::string(17, '\0'), "Unknown"},
        {"Kite" + std::string(26, '\0'), "Kite"},
        {"Kite\0Tail"s, "Kite"},
        {std::string(30, ' '), std::string(30, ' ')},
        {"Rock & Roll", "Rock & Roll"},
        {"\x80\x99", "€™"},
    };
    // Captions are made from the field's text alone, so these cases need no file.
    for (const auto& [field, caption] : cases)
        EXPECT_EQ(core::TagFieldCaption(field), caption);
}

}  // namespace
