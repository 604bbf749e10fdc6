// The reference for start-up: a bare Qt Widgets program, one window of the tool's
// main window's client size holding a label, built with the same flags as the tool.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(518, 438);
    QLabel label(QStringLiteral("A bare Qt window"), &window);
    window.show();
    return QApplication::exec();
}
