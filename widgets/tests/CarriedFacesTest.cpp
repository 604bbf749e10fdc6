// The carried faces' line metrics as Windows takes them: the request for the
// typographic ones is dropped, the file stays a sound face file, and anything that
// is no such file, or makes no such request, passes unchanged.

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "widgets/CarriedFaces.h"

namespace {

QByteArray Carried(const char* name)
{
    QFile file(QStringLiteral(":/fonts/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

std::uint32_t Word(const QByteArray& bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::uint32_t Sum(const QByteArray& bytes, qsizetype at, qsizetype length)
{
    QByteArray padded = bytes.mid(at, length);
    padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += Word(padded, i, 4);
    return sum;
}

// Where a table's entry in the directory and the table itself start.
struct Table {
    qsizetype record = -1;
    qsizetype offset = -1;
};

Table Find(const QByteArray& face, const char* tag)
{
    for (qsizetype i = 0; i < Word(face, 4, 2); ++i) {
        const qsizetype record = 12 + 16 * i;
        if (face.mid(record, 4) == tag)
            return {record, Word(face, record + 8, 4)};
    }
    return {};
}

bool AsksForTypographicMetrics(const QByteArray& face)
{
    return (Word(face, Find(face, "OS/2").offset + 62, 2) & 0x80) != 0;
}

TEST(CarriedFacesTest, TheScalableFaceGetsItsWindowsLinesAndStaysASoundFile)
{
    const QByteArray original = Carried("tahoma.ttf");
    ASSERT_TRUE(AsksForTypographicMetrics(original));
    const QByteArray changed = widgets::WithWindowsLineMetrics(original);
    ASSERT_EQ(changed.size(), original.size());
    EXPECT_FALSE(AsksForTypographicMetrics(changed));

    // Every table's checksum holds, the head's without its whole-file adjustment,
    // and the whole file sums to the format's constant.
    for (qsizetype i = 0; i < Word(changed, 4, 2); ++i) {
        const qsizetype record = 12 + 16 * i;
        const std::string tag = changed.mid(record, 4).toStdString();
        SCOPED_TRACE(tag);
        QByteArray table = changed.mid(Word(changed, record + 8, 4), Word(changed, record + 12, 4));
        if (tag == "head")
            table.replace(8, 4, QByteArray(4, '\0'));
        EXPECT_EQ(Sum(table, 0, table.size()), Word(changed, record + 4, 4));
    }
    EXPECT_EQ(Sum(changed, 0, changed.size()), 0xB1B0AFBAu);

    // Nothing else moved: only the flag and the checksums that cover it differ.
    const Table os2 = Find(original, "OS/2");
    const Table head = Find(original, "head");
    const auto within = [](qsizetype at, qsizetype from, int size) { return at >= from && at < from + size; };
    for (qsizetype at = 0; at < original.size(); ++at) {
        if (within(at, os2.offset + 62, 2) || within(at, os2.record + 4, 4) || within(at, head.offset + 8, 4))
            continue;
        ASSERT_EQ(changed[at], original[at]) << "at byte " << at;
    }
}

TEST(CarriedFacesTest, FilesWithoutTheRequestOrNoFaceFilePassUnchanged)
{
    const QByteArray scalableFace = Carried("tahoma.ttf");
    const struct {
        const char* what;
        QByteArray face;
    } cases[] = {
        {"the bitmap face", Carried("ms_sans_serif.ttf")},
        {"an empty file", QByteArray()},
        {"a bare header", QByteArray("\0\1\0\0\0\x7f", 6)},
        {"a file cut short in its OS/2 table", scalableFace.left(Find(scalableFace, "OS/2").offset + 40)},
        {"text", QByteArray("Xft.dpi: 192\n")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(widgets::WithWindowsLineMetrics(test.face), test.face);
    }
}

}  // namespace
