// The look on screens of any scale: the faces the program carries, the face each
// scale gets, and the program icon at its larger sizes. The test program runs once
// per scale (see vcl/CMakeLists.txt).

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

#include "vcl/Look.h"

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

// Nothing of these faces is installed on the system the tests run on.
TEST(LookTest, TheProgramCarriesBothFacesWithTheScalableOneInBold)
{
    EXPECT_TRUE(QFontDatabase::families().contains("MS Sans Serif"));
    EXPECT_FALSE(QFontDatabase::isSmoothlyScalable("MS Sans Serif"));
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable("Tahoma"));
    QFont bold("Tahoma");
    bold.setBold(true);
    EXPECT_TRUE(QFontInfo(bold).bold());
    EXPECT_EQ(QFontInfo(bold).family().toStdString(), "Tahoma");
}

TEST(LookTest, IconRepeatsEachPixelAtTwiceAndThreeTimesItsSize)
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, (x + y) % 2 != 0 ? qRgb(0, 0, 0) : qRgb(255, 210, 63));
    const QIcon icon = vcl::PixelArtIcon(QPixmap::fromImage(picture));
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
