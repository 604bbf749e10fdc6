#include "widgets/Look.h"

#include "widgets/CarriedFaces.h"
#include "widgets/ClassicStyle.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QtGlobal>
#include <algorithm>
#include <cstring>

namespace widgets {

namespace {

constexpr int ClassicPointSize = 8;  // 11 px characters in 13 px lines at 96 dpi

// The designed face holds bitmaps only, and its one size for 8 pt is 13 px lines.
// Qt draws those bitmaps unscaled on a scaled screen while it spaces the glyphs as
// scaled, so there the scalable face takes over at the same 8 pt. Its small letters
// run about a tenth wider than the designed face's, so it is narrowed by as much:
// every caption then fits the control drawn for it.
constexpr char BitmapFamily[] = "MS Sans Serif";
constexpr char ScalableFamily[] = "Tahoma";
constexpr int ScalableStretch = 92;  // percent

// One font for all windows: a window may move to any screen, and a caption must
// never change its width on the way.
bool EveryScreenUnscaled()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::all_of(screens.begin(), screens.end(),
                       [](const QScreen* screen) { return screen->devicePixelRatio() == 1.0; });
}

QFont ClassicFont()
{
    const bool bitmap = EveryScreenUnscaled();
    LoadCarriedFace(bitmap ? CarriedFace::Bitmap : CarriedFace::Scalable);
    QFont font(bitmap ? BitmapFamily : ScalableFamily);
    if (!bitmap)
        font.setStretch(ScalableStretch);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(ClassicPointSize);
    return font;
}

void ChooseFont()
{
    const QFont font = ClassicFont();
    if (font != QApplication::font())
        QApplication::setFont(font);
}

// A screen's scale changes along with its dots per inch (X resources, compositors).
void FollowScale(QScreen* screen)
{
    QObject::connect(screen, &QScreen::physicalDotsPerInchChanged, qApp, ChooseFont);
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, qApp, ChooseFont);
}

void FollowScreens()
{
    for (QScreen* const screen : QGuiApplication::screens())
        FollowScale(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, [](QScreen* screen) {
        FollowScale(screen);
        ChooseFont();
    });
    // Queued: the screen may still be listed while it goes.
    QObject::connect(qApp, &QGuiApplication::screenRemoved, qApp, ChooseFont, Qt::QueuedConnection);
}

// Each pixel of a 32-bit picture repeated times by times. By hand, not through
// Qt's scaling, which would load the painting machinery before any window is drawn.
QImage Enlarged(const QImage& picture, int times)
{
    QImage large(picture.size() * times, picture.format());
    for (int y = 0; y < picture.height(); ++y) {
        const auto* const from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* const row = reinterpret_cast<QRgb*>(large.scanLine(y * times));
        for (int x = 0; x < large.width(); ++x)
            row[x] = from[x / times];
        for (int again = 1; again < times; ++again)
            std::memcpy(large.scanLine(y * times + again), row, large.bytesPerLine());
    }
    return large;
}

}  // namespace

void ChooseFontEngine()
{
#ifdef _WIN32
    // The designed face is a bitmap face in a TrueType file. Qt's default engine on
    // Windows hands faces to GDI, which under Wine drew a serif face in its place and
    // no text at all in edit fields; Qt's FreeType engine draws it as on Linux.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

void ApplyClassicLook()
{
    QApplication::setStyle(new ClassicStyle);
    QApplication::setFont(ClassicFont());
    FollowScreens();
}

QIcon PixelArtIcon(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    // Kept straight, not premultiplied: the window system takes an icon's pixels so,
    // and each size then goes to it without a conversion.
    QIcon icon(QPixmap::fromImage(pixels, Qt::NoFormatConversion));
    for (const int times : {2, 3, 4})
        icon.addPixmap(QPixmap::fromImage(Enlarged(pixels, times), Qt::NoFormatConversion));
    return icon;
}

// The platform palette has no role for scroll bars; Midlight is the shade between
// face and shadow where the platforms' own scroll bar colour lies.
QColor ScrollBarColor()
{
    return QApplication::palette().color(QPalette::Midlight);
}

void SetBackgroundColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

}  // namespace widgets
