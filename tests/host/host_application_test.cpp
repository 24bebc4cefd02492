/*
 * Checks that an exception thrown while Qt delivers an event reaches the handler set on the host's
 * application object, and that events are still delivered afterwards. The first two tests record
 * what the handler is given; the third passes it on through HostProgram to the application logger.
 * The tests share the one application object made in main, so each takes its handler off again
 * before its local variables go away.
 */
#include "core/logging/error_plumbing.h"
#include "core/logging/logger.h"
#include "core/logging/zone.h"
#include "host_application.h"
#include "host_program.h"

#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrin;
using namespace tavrin::host;

namespace {

// The cast is unchecked and holds because main below creates a HostApplication.
HostApplication* hostApp() { return static_cast<HostApplication*>(QCoreApplication::instance()); }

struct Caught {
    QString error, where;
};

} // namespace

TEST(HostApplication, AnExceptionEscapingASlotGoesToTheHandlerAndTheLoopGoesOn)
{
    std::vector<Caught> caught;
    hostApp()->setFrameworkErrorHandler([&](const QString& e, const QString& w) { caught.push_back({e, w}); });
    QTimer failing;
    failing.setObjectName(QStringLiteral("refreshTimer"));
    // A repeating timer at 0 ms would throw on each pass of the loop and spoil the count of one.
    failing.setSingleShot(true);
    QObject::connect(&failing, &QTimer::timeout, [] { throw std::runtime_error("stock row missing"); });
    failing.start(0);
    bool after = false;
    // Due after the failing timer, so its arrival shows that the loop outlived the exception.
    QTimer::singleShot(5, [&] { after = true; });

    EXPECT_TRUE(QTest::qWaitFor([&] { return after; }, 2000)); // later events still arrive
    // Done before the first ASSERT, which may return early and leave a handler that refers to a
    // destroyed vector.
    hostApp()->setFrameworkErrorHandler({});
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0].error, QStringLiteral("stock row missing"));
    EXPECT_EQ(caught[0].where, QStringLiteral("while delivering Timer to QTimer \"refreshTimer\""));
}

TEST(HostApplication, AnEventHandlerThrowingSomethingElseIsCaughtToo)
{
    struct Widget : QWidget {
        // An int has no what(), so the handler gets the fixed text "unknown error".
        void mousePressEvent(QMouseEvent*) override { throw 7; }
    };
    std::vector<Caught> caught;
    hostApp()->setFrameworkErrorHandler([&](const QString& e, const QString& w) { caught.push_back({e, w}); });
    Widget w;
    w.resize(40, 40);
    w.show();
    QTest::mouseClick(&w, Qt::LeftButton);
    hostApp()->setFrameworkErrorHandler({});
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0].error, QStringLiteral("unknown error"));
    EXPECT_TRUE(caught[0].where.startsWith(QStringLiteral("while delivering MouseButtonPress to "))) << caught[0].where.toStdString();
}

// The program as it runs: the host's handler, the bridge, and the application library's plumbing.
TEST(HostApplication, AClickWhoseSlotThrowsReachesTheApplicationLoggerAsAFrameworkError)
{
    HostProgram program(QStringLiteral("en"));
    program.setUp();
    hostApp()->setFrameworkErrorHandler(
        [&program](const QString& e, const QString& w) { program.frameworkError(e, w); });
    installErrorPlumbing(logger(), &program.bridge());
    logger().setConsole({});
    std::vector<LogMessage> records;
    // The lambda refers to records and has no receiver object that would end the connection, so it
    // is cut by hand below.
    auto connection =
        QObject::connect(&logger(), &Logger::logged, [&](const LogMessage& m) { records.push_back(m); });

    QPushButton button(QStringLiteral("Pay"));
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("tender total mismatch"); });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton); // the button still answers

    QObject::disconnect(connection);
    hostApp()->setFrameworkErrorHandler({});
    setZoneErrorHandler({});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, LoggerLevel::error);
    EXPECT_EQ(records[0].message, QStringLiteral("Framework error: tender total mismatch"));
    // A missing stack trace becomes an empty text here and fails the check, rather than an empty
    // optional being read.
    EXPECT_TRUE(records[0].stackTrace.value_or(QString()).contains(QStringLiteral("QPushButton")));
}

// This program's application object is the host's, the one under test.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is built, so this comes first; a
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Moves the standard paths to test locations, away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    HostApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
