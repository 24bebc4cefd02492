#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// One QApplication for a view test program, so widget, timer and coroutine tests share an
// event loop; files go to the test locations, never the user's.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("TAVRIN_PLUGIN_DIR"))
        qputenv("TAVRIN_PLUGIN_DIR", TAVRIN_TEST_PLUGIN_DIR);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("tavrin-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-tests"));
    // The kit runs on no clock of its own. A test that drives time hands it its fake time, as the
    // root hands it the app's (a test through the root gets the seams' one); the rest of a
    // program's screens run on the wall clock, as the kit's timed pieces did before a root stood.
    static const tavrin::SystemClock wallClock;
    static tavrin::QtTimerFactory wallTimers;
    tavrin::ui::defaultKitEnv()->setTimeSource(&wallClock, &wallTimers);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
