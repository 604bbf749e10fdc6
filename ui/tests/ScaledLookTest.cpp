// The windows on scaled screens: their text is drawn at the scaled size, never as
// the unscaled bitmaps spaced apart, and their layout keeps its size in
// device-independent pixels, whether the scale comes from Qt's scale factor or from
// the X server's Xft.dpi. Each scale runs in a program of its own, as a screen's
// scale is fixed when a program starts; the pictures stay in the build folder.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "testsupport/ScratchFolder.h"

namespace {

constexpr int MainWindowWidth = 518;  // device-independent pixels, as designed

QString PicturesFolder(double scale)
{
    return QStringLiteral(WINDOW_PICTURES_FOLDER "/scale-") + QString::number(scale);
}

// The environment without anything that sets a screen's scale.
QProcessEnvironment UnscaledEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* const variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                                       "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI"})
        environment.remove(variable);
    return environment;
}

void RunPictureProgram(const QProcessEnvironment& environment, const QString& folder)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(WINDOW_PICTURES_PROGRAM), {folder});
    ASSERT_TRUE(program.waitForFinished(120000)) << "the picture program did not end";
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(program.exitCode(), 0);
}

// Pictures of the windows on an offscreen screen of that scale.
void TakePictures(double scale, const QString& folder)
{
    QProcessEnvironment environment = UnscaledEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_SCALE_FACTOR", QString::number(scale));
    RunPictureProgram(environment, folder);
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
        TakePictures(scale, PicturesFolder(scale));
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

// An X server of its own on a free display, whose resources give it Xft.dpi, as a
// desktop set to a scale does; it ends with the object.
class VirtualXServer {
public:
    explicit VirtualXServer(int dotsPerInch)
    {
        // -displayfd: the server picks a free display and writes its number to stdout.
        server_.start(QStandardPaths::findExecutable("Xvfb"),
                      {"-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                       // Kept as they are when the last client leaves, so the resources stay.
                       "-noreset"});
        if (!server_.waitForReadyRead(30000))
            return;
        display_ = ":" + QString::fromLatin1(server_.readLine()).trimmed();
        QProcess resources;
        resources.setProcessEnvironment(Environment());
        resources.start(QStandardPaths::findExecutable("xrdb"), {"-nocpp", "-merge"});
        resources.write(QStringLiteral("Xft.dpi: %1\n").arg(dotsPerInch).toLatin1());
        resources.closeWriteChannel();
        if (!resources.waitForFinished(30000) || resources.exitCode() != 0)
            display_.clear();
    }
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;
    ~VirtualXServer()
    {
        server_.terminate();
        server_.waitForFinished(30000);
    }

    bool Running() const { return !display_.isEmpty(); }

    // For a Qt program on this server: the X11 platform and nothing else scaling it.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = UnscaledEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", display_);
        return environment;
    }

private:
    QProcess server_;
    QString display_;
};

// The rows of pixels in which two pictures differ, or an empty range where they do not.
std::pair<int, int> DifferingRows(const QImage& one, const QImage& other)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y)) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// A desktop at 200 % on X11 tells its programs so by Xft.dpi 192 (and Qt's scale
// factor only where the user sets one): the windows look as at scale factor 2. The
// demo game's folder is a new one on every run, so the pictures may differ in the
// one line that shows its name; a font or a layout of another scale differs all over.
TEST(ScaledLookTest, XftDpiGivesTheLookOfTheSameScaleFactor)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xrdb").isEmpty())
        GTEST_SKIP() << "Xvfb or xrdb is missing (scripts/install-deps.sh test installs both)";
    const VirtualXServer server(192);
    ASSERT_TRUE(server.Running()) << "the virtual X server did not start or took no resources";
    const testsupport::ScratchFolder pictures;
    const QString xftFolder = QString::fromStdString(pictures.In("xft"));
    const QString factorFolder = QString::fromStdString(pictures.In("factor"));
    RunPictureProgram(server.Environment(), xftFolder);
    TakePictures(2, factorFolder);

    constexpr int FolderLineHeight = 21;  // device-independent pixels: a folder field
    for (const char* const window : {"main", "switch", "picker"}) {
        SCOPED_TRACE(window);
        const QImage fromXft(xftFolder + "/" + window + ".png");
        const QImage fromFactor(factorFolder + "/" + window + ".png");
        ASSERT_FALSE(fromXft.isNull());
        ASSERT_FALSE(fromFactor.isNull());
        ASSERT_EQ(fromXft.width(), fromFactor.width());
        ASSERT_EQ(fromXft.height(), fromFactor.height());
        const auto [first, last] = DifferingRows(fromXft.convertToFormat(QImage::Format_RGB32),
                                                 fromFactor.convertToFormat(QImage::Format_RGB32));
        if (first >= 0) {
            EXPECT_LE(last - first + 1, 2 * FolderLineHeight)
                << "the pictures differ from row " << first << " to " << last;
        }
    }
}

}  // namespace
