#pragma once
// The faces the windows were designed with, compiled into the program (see
// vcl/CMakeLists.txt), so no platform needs them installed.

#include <QByteArray>

namespace vcl {

// Adds the carried faces to the application's fonts; needs a QGuiApplication.
void LoadCarriedFaces();

// The face file with its line metrics taken as Windows takes them: from its
// Windows ascent and descent, also where the file asks for its typographic ones.
// Anything that is no TrueType or OpenType file comes back as it was.
QByteArray WithWindowsLineMetrics(QByteArray face);

}  // namespace vcl
