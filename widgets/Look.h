#pragma once
// The classic look the layouts were drawn for: 3-D controls, "MS Sans Serif" 8 pt,
// colours from the platform palette, at every screen scale.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QWidget>

namespace widgets {

// Call before the QApplication exists: picks the font engine that draws the faces
// the program carries, where the platform's own would not. A platform named in
// QT_QPA_PLATFORM or on the command line is left as it is.
void ChooseFontEngine();

// Needs a QApplication; call once, before the first window is created. Loads the
// faces the program carries and keeps the font suited to the screens' scale as
// screens come, go or change their scale.
void ApplyClassicLook();

// A picture drawn pixel by pixel, as an icon whose larger sizes repeat each pixel
// instead of blurring it, for title bars and task bars of scaled screens.
QIcon PixelArtIcon(const QImage& picture);

// The system colour of scroll bars (clScrollBar).
QColor ScrollBarColor();

// Paints the control's whole background in color instead of its parent's.
void SetBackgroundColor(QWidget* control, const QColor& color);

}  // namespace widgets
