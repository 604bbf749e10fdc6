#include "widgets/CarriedFaces.h"

#include <QFontDatabase>
#include <QResource>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace widgets {

namespace {

// The scalable face's file asks for its typographic line metrics, whose ascent at
// 8 pt is two pixels short of its accented capitals and whose lines are 11 pixels
// apart. Windows, where the layouts were drawn, ignores that request: there the
// face has the designed face's 11 pixel ascent and 13 pixel lines. The bitmap face
// makes no such request. Bold is the regular face with thickened strokes, in the
// spacing the designed face gives its bold: the carried bold file is bold only in
// its small bitmaps, its outlines are the regular's set wider apart.
constexpr const char* FaceFile(CarriedFace face)
{
    return face == CarriedFace::Bitmap ? ":/fonts/ms_sans_serif.ttf" : ":/fonts/tahoma.ttf";
}

constexpr int TableCountAt = 4;
constexpr int TableRecordsAt = 12;
constexpr int TableRecordSize = 16;
constexpr int SelectionFlagsAt = 62;  // within the OS/2 table
constexpr std::uint16_t UseTypographicMetrics = 1u << 7;
constexpr int ChecksumAdjustmentAt = 8;  // within the head table
constexpr std::uint32_t WholeFileChecksum = 0xB1B0AFBA;

std::uint32_t ReadBigEndian(const QByteArray& bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

void WriteBigEndian(QByteArray& bytes, qsizetype at, int size, std::uint32_t value)
{
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        bytes[at + i] = static_cast<char>(value & 0xFF);
}

// The sum of the big-endian words of bytes[at, at + length), padded with zeros.
std::uint32_t Checksum(const QByteArray& bytes, qsizetype at, qsizetype length)
{
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < length; ++i)
        sum += static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * (3 - i % 4));
    return sum;
}

struct TableRecord {
    qsizetype record = -1;  // where the table's entry in the directory starts
    qsizetype offset = 0;
    qsizetype length = 0;
};

TableRecord FindTable(const QByteArray& face, const char (&tag)[5])
{
    if (face.size() < TableRecordsAt)
        return {};
    const auto count = static_cast<qsizetype>(ReadBigEndian(face, TableCountAt, 2));
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype record = TableRecordsAt + i * TableRecordSize;
        if (record + TableRecordSize > face.size())
            return {};
        if (face.mid(record, 4) != QByteArray(tag, 4))
            continue;
        const TableRecord table{record, ReadBigEndian(face, record + 8, 4), ReadBigEndian(face, record + 12, 4)};
        if (table.offset > face.size() || table.length > face.size() - table.offset)
            return {};
        return table;
    }
    return {};
}

}  // namespace

QByteArray WithWindowsLineMetrics(QByteArray face)
{
    const TableRecord os2 = FindTable(face, "OS/2");
    if (os2.record < 0 || os2.length < SelectionFlagsAt + 2)
        return face;
    const auto flags = static_cast<std::uint16_t>(ReadBigEndian(face, os2.offset + SelectionFlagsAt, 2));
    if ((flags & UseTypographicMetrics) == 0)
        return face;
    WriteBigEndian(face, os2.offset + SelectionFlagsAt, 2, flags & ~UseTypographicMetrics);

    // Checksums as the file format keeps them, for loaders that check them.
    WriteBigEndian(face, os2.record + 4, 4, Checksum(face, os2.offset, os2.length));
    const TableRecord head = FindTable(face, "head");
    if (head.record >= 0 && head.length >= ChecksumAdjustmentAt + 4) {
        WriteBigEndian(face, head.offset + ChecksumAdjustmentAt, 4, 0);
        WriteBigEndian(face, head.offset + ChecksumAdjustmentAt, 4, WholeFileChecksum - Checksum(face, 0, face.size()));
    }
    return face;
}

void LoadCarriedFace(CarriedFace face)
{
    static std::array<bool, 2> loaded{};
    bool& done = loaded[static_cast<std::size_t>(face)];
    if (done)
        return;
    done = true;
    // The bytes stay where the program keeps them (stored uncompressed); only a face
    // whose line metrics change is copied.
    const QResource file(QString::fromLatin1(FaceFile(face)));
    QFontDatabase::addApplicationFontFromData(WithWindowsLineMetrics(file.uncompressedData()));
}

}  // namespace widgets
