// The entry point of the test programs that drive widgets: the application object
// and the look the windows are made for, around all tests.

#include <QApplication>
#include <gtest/gtest.h>

#include "vcl/Look.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vcl::ApplyClassicLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
