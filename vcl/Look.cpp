#include "vcl/Look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

namespace vcl {

namespace {

constexpr char ClassicFamily[] = "MS Sans Serif";
constexpr int ClassicPointSize = 8;  // 11 px characters in 13 px lines at 96 dpi

// Compiled into the program (see vcl/CMakeLists.txt), so no platform needs them installed.
constexpr const char* CarriedFaces[] = {":/fonts/ms_sans_serif.ttf", ":/fonts/tahoma.ttf", ":/fonts/tahomabd.ttf"};

void LoadCarriedFaces()
{
    for (const char* const face : CarriedFaces)
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
}

QFont ClassicFont()
{
    QFont font;
    font.setFamily(ClassicFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(ClassicPointSize);
    return font;
}

}  // namespace

void ApplyClassicLook()
{
    LoadCarriedFaces();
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
