// The look on screens of any scale: the faces the program carries, the face each
// scale gets, and the program icon at its larger sizes. The test program runs once
// per scale (see widgets/CMakeLists.txt).

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

#include "widgets/CarriedFaces.h"
#include "widgets/Look.h"
#include "widgets/testing/Ink.h"

namespace {

double ScreenScale()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// The bitmap face only where its 13 px lines are drawn as they are; a scalable face
// anywhere else, at the designed size in device-independent pixels.
TEST(LookTest, EveryScaleGetsAFaceDrawnAtItsOwnSize)
{
    const QFont font = QApplication::font();
    const QFontInfo face(font);
    EXPECT_EQ(font.pointSize(), 8);
    if (ScreenScale() == 1.0) {
        EXPECT_EQ(face.family().toStdString(), "MS Sans Serif");
        EXPECT_EQ(QFontMetrics(font).height(), 13);
    } else {
        EXPECT_EQ(face.family().toStdString(), "Tahoma");
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(face.family(), face.styleName()));
    }
}

// Nothing of these faces is installed on the system the tests run on. A run loads
// only the face its screens need; the other comes when a screen's scale changes.
TEST(LookTest, TheProgramCarriesBothFacesWithTheScalableOneInBold)
{
#ifndef _WIN32
    // Windows has faces of these names of its own.
    EXPECT_EQ(QFontDatabase::families().contains("MS Sans Serif"), ScreenScale() == 1.0);
    EXPECT_EQ(QFontDatabase::families().contains("Tahoma"), ScreenScale() != 1.0);
#endif
    widgets::LoadCarriedFace(widgets::CarriedFace::Bitmap);
    widgets::LoadCarriedFace(widgets::CarriedFace::Scalable);

    EXPECT_TRUE(QFontDatabase::families().contains("MS Sans Serif"));
#ifndef _WIN32
    // Qt's font database on Windows lists the bitmap face as scalable, as it comes
    // in a TrueType file; there its 13 px lines at scale 1 (above) tell it apart.
    EXPECT_FALSE(QFontDatabase::isSmoothlyScalable("MS Sans Serif"));
#endif
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable("Tahoma"));
    QFont bold("Tahoma");
    bold.setBold(true);
    EXPECT_TRUE(QFontInfo(bold).bold());
    EXPECT_EQ(QFontInfo(bold).family().toStdString(), "Tahoma");
}

// Lines as the designed face sets them, so labels, menus and lists of text keep
// their designed height: 11 pixels above the baseline, accented capitals included,
// and 13 pixels from one line to the next.
TEST(LookTest, EveryScalesFaceHasTheDesignedFacesLines)
{
    const QFontMetrics metrics(QApplication::font());
    EXPECT_EQ(metrics.ascent(), 11);
    EXPECT_EQ(metrics.lineSpacing(), 13);
}

constexpr char Caption[] = "selected Artist  : The WALL OF STATIC !";

// The ink of the caption drawn on a picture of the screen's scale, and how wide it
// is in device-independent pixels.
struct DrawnCaption {
    double ink = 0;
    double width = 0;
};

DrawnCaption Draw(const QFont& font)
{
    const QString caption = QString::fromLatin1(Caption);
    return {widgets::testing::InkOfText(caption, font, ScreenScale()), QFontMetricsF(font).horizontalAdvance(caption)};
}

// Bold on scaled screens: thicker strokes in the spacing the designed face gives
// its bold, never thin letters set wide apart.
TEST(LookTest, BoldThickensTheStrokesAndKeepsTheDesignedSpacing)
{
    if (ScreenScale() == 1.0)
        GTEST_SKIP() << "the bitmap face draws its bitmaps as they are, bold or not";
    QFont bold = QApplication::font();
    bold.setBold(true);
    const DrawnCaption regular = Draw(QApplication::font());
    const DrawnCaption heavy = Draw(bold);
    EXPECT_GT(heavy.ink, 1.12 * regular.ink) << "bold has " << heavy.ink / regular.ink << " times the ink";

    widgets::LoadCarriedFace(widgets::CarriedFace::Bitmap);
    QFont designed("MS Sans Serif");
    designed.setPointSize(8);
    QFont designedBold = designed;
    designedBold.setBold(true);
    const double designedWidening =
        QFontMetricsF(designedBold).horizontalAdvance(Caption) / QFontMetricsF(designed).horizontalAdvance(Caption);
    EXPECT_NEAR(heavy.width / regular.width, designedWidening, 0.03);
}

TEST(LookTest, IconRepeatsEachPixelAndItsTransparencyAtTwiceAndThreeTimesItsSize)
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, (x + y) % 2 != 0 ? qRgba(0, 0, 0, 0) : qRgb(255, 210, 63));
    const QIcon icon = widgets::PixelArtIcon(picture);
    for (const int times : {2, 3}) {
        SCOPED_TRACE(times);
        const QImage large = icon.pixmap(QSize(4, 4) * times, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(large.size(), QSize(4, 4) * times);
        for (int y = 0; y < large.height(); ++y)
            for (int x = 0; x < large.width(); ++x)
                ASSERT_EQ(large.pixel(x, y), picture.pixel(x / times, y / times)) << x << "," << y;
    }
}

}  // namespace
