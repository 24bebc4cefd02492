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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
