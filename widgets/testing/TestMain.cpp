// The entry point of the test programs that drive widgets: the application object
// and the look the windows are made for, around all tests.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>

#include "widgets/Look.h"

#ifdef __linux__
#include "testsupport/OwnMounts.h"
#endif

namespace {

QtMessageHandler platformHandler = nullptr;

// The offscreen platform says on every fixed-size window that it cannot pass size
// hints on; that is what headless means, not a fault, and it would bury real warnings.
void QuietHeadlessHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints()")))
        return;
    platformHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef __linux__
    // Before Qt starts its threads, which would otherwise stay where other tests'
    // mounts reach them and this program's do not.
    testsupport::OwnMounts();
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder and warns without one, as under CI or sudo.
    QTemporaryDir runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeFolder.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
    platformHandler = qInstallMessageHandler(QuietHeadlessHandler);

    QApplication app(argc, argv);
    widgets::ApplyClassicLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
