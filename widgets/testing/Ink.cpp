/*
 * Measures how dark a text comes out by painting it black on white and summing the darkness of the
 * pixels.
 */
#include "widgets/testing/Ink.h"

#include <QFontMetricsF>
#include <QPainter>

namespace widgets::testing {

double Ink(const QImage& picture, const QRect& area)
{
    double ink = 0;
    // bottom() and right() are the last pixels inside, hence the inclusive bounds. Black adds 1,
    // white 0.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += (255 - qGray(picture.pixel(x, y))) / 255.0;
    return ink;
}

double InkOfText(const QString& text, const QFont& font, double scale)
{
    const QFontMetricsF metrics(font);
    QImage picture((QSizeF(metrics.horizontalAdvance(text), metrics.height()) * scale * 2).toSize(),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The point is the baseline's start, one line height down.
    painter.drawText(QPointF(metrics.height() / 2, metrics.height()), text);
    painter.end();
    return Ink(picture, picture.rect());
}

}  // namespace widgets::testing
