#include <QCoreApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// One QCoreApplication for a logic test program: timers, coroutines and queued signals share its
// event loop, and no widget can be made. Files go to the test locations, never the user's.
int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("tavrin-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
