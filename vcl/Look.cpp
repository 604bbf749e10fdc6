#include "vcl/Look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QStyleFactory>

namespace vcl {

namespace {

constexpr char ClassicFamily[] = "MS Sans Serif";
constexpr int ClassicPointSize = 8;  // 11 px characters in 13 px lines at 96 dpi

// Debian's fonts-wine installs the face outside fontconfig's folders.
constexpr char WineFontFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";

QStringList ClassicFamilies()
{
    if (!QFontDatabase::hasFamily(ClassicFamily)) {
        const int id = QFontDatabase::addApplicationFont(WineFontFile);
        if (id >= 0)
            return QFontDatabase::applicationFontFamilies(id);
    }
    // Where the face is missing, sans faces of about its width at the same size.
    return {ClassicFamily, "Liberation Sans", "Arial", "DejaVu Sans"};
}

QFont ClassicFont()
{
    QFont font;
    font.setFamilies(ClassicFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(ClassicPointSize);
    return font;
}

}  // namespace

void ApplyClassicLook()
{
    QApplication::setStyle(QStyleFactory::create("Windows"));
    QApplication::setFont(ClassicFont());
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

}  // namespace vcl
