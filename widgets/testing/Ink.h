#pragma once
// How much a text darkens the picture it is drawn on, for tests of how faces draw.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

namespace widgets::testing {

// How much darker than white a picture is within an area, summed over its pixels.
double Ink(const QImage& picture, const QRect& area);

// The ink of a text drawn in black in a font on a white picture of the screen
// scale given, with room to spare on every side.
double InkOfText(const QString& text, const QFont& font, double scale);

}  // namespace widgets::testing
