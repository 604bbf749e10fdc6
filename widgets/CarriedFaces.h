#pragma once
// The faces the windows were designed with, compiled into the program (see
// widgets/CMakeLists.txt), so no platform needs them installed.

#include <QByteArray>

namespace widgets {

enum class CarriedFace {
    Bitmap,    // the designed face, for screens that draw it at its own pixels
    Scalable,  // for scaled screens
};

// Adds the face to the application's fonts the first time it is asked for, so a
// run loads only the faces its screens need; needs a QGuiApplication.
void LoadCarriedFace(CarriedFace face);

// The face file with its line metrics taken as Windows takes them: from its
// Windows ascent and descent, also where the file asks for its typographic ones.
// Anything that is no TrueType or OpenType file comes back as it was.
QByteArray WithWindowsLineMetrics(QByteArray face);

}  // namespace widgets
