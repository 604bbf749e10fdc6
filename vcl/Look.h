#pragma once
// The classic look the layouts were drawn for: 3-D controls, "MS Sans Serif" 8 pt,
// colours from the platform palette.

#include <QColor>
#include <QWidget>

namespace vcl {

// Needs a QApplication; call once, before the first window is created. Loads the
// faces the program carries.
void ApplyClassicLook();

// The system colour of scroll bars (clScrollBar).
QColor ScrollBarColor();

// Paints the control's whole background in color instead of its parent's.
void SetBackgroundColor(QWidget* control, const QColor& color);

}  // namespace vcl
