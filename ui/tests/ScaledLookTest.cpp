// The windows on scaled screens: their text is drawn at the scaled size, never as
// the unscaled bitmaps spaced apart, and their layout keeps its size in
// device-independent pixels. Each scale runs in a program of its own, as a screen's
// scale is fixed when a program starts; the pictures stay in the build folder.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int MainWindowWidth = 518;  // device-independent pixels, as designed

QString PicturesFolder(double scale)
{
    return QStringLiteral(WINDOW_PICTURES_FOLDER "/scale-") + QString::number(scale);
}

// Pictures of the windows on an offscreen screen of that scale.
void TakePictures(double scale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_SCALE_FACTOR", QString::number(scale));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(WINDOW_PICTURES_PROGRAM), {PicturesFolder(scale)});
    ASSERT_TRUE(program.waitForFinished(120000)) << "the picture program did not end";
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(program.exitCode(), 0);
}

bool IsInk(const QImage& picture, int x, int y)
{
    return qGray(picture.pixel(x, y)) < 96;
}

// The heights of the patches of dark ink, joined at edges and corners, that are
// small enough to be letters; the style's black frame lines make far larger ones.
std::vector<int> GlyphHeights(const QImage& picture, double scale)
{
    const int largestGlyph = static_cast<int>(20 * scale);
    std::vector<bool> seen(static_cast<std::size_t>(picture.width()) * picture.height(), false);
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * picture.width() + x; };
    std::vector<int> heights;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (seen[index(x, y)] || !IsInk(picture, x, y))
                continue;
            QRect patch(x, y, 1, 1);
            std::vector<QPoint> open{{x, y}};
            seen[index(x, y)] = true;
            while (!open.empty()) {
                const QPoint point = open.back();
                open.pop_back();
                patch |= QRect(point, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = point.x() + dx;
                        const int ny = point.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= picture.width() || ny >= picture.height() ||
                            seen[index(nx, ny)] || !IsInk(picture, nx, ny))
                            continue;
                        seen[index(nx, ny)] = true;
                        open.emplace_back(nx, ny);
                    }
                }
            }
            if (patch.width() <= largestGlyph && patch.height() <= largestGlyph)
                heights.push_back(patch.height());
        }
    }
    return heights;
}

double MedianGlyphHeight(const QImage& picture, double scale)
{
    std::vector<int> heights = GlyphHeights(picture, scale);
    if (heights.empty())
        return 0;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return heights[heights.size() / 2];
}

TEST(ScaledLookTest, TextGrowsWithTheScreensScaleWhileTheLayoutKeepsItsSize)
{
    const double scales[] = {1, 1.5, 2};
    for (const double scale : scales) {
        SCOPED_TRACE(scale);
        TakePictures(scale);
    }
    std::cout << "window pictures in " << WINDOW_PICTURES_FOLDER << "\n";

    const QImage unscaled(PicturesFolder(1) + "/main.png");
    ASSERT_FALSE(unscaled.isNull());
    const double unscaledHeight = MedianGlyphHeight(unscaled, 1);
    ASSERT_GT(unscaledHeight, 0);
    for (const double scale : scales) {
        SCOPED_TRACE(scale);
        const QImage picture(PicturesFolder(scale) + "/main.png");
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width(), qRound(MainWindowWidth * scale));
        const double ratio = MedianGlyphHeight(picture, scale) / unscaledHeight;
        EXPECT_NEAR(ratio, scale, 0.2 * scale) << "the letters' ink is " << ratio << " times as tall";
    }
}

}  // namespace
