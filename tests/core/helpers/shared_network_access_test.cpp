#include "core/di/service_locator.h"
#include "core/helpers/app_updater.h"
#include "core/helpers/image_cache_managers.h"
#include "core/networking/networking_registrations.h"
#include "core/platform/shared_network_access.h"
#include "loopback_http.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace tavrin;
using tavrin::testing::LoopbackHttp;
using tavrin::testing::waitUntil;

namespace {

// Qt names each network manager's thread after its class (cut to 15 characters).
int networkThreads()
{
    int n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("QNetworkAccess"))
            ++n;
    }
    return n;
}

} // namespace

// Each network manager that sends starts a thread and keeps connections of its own: the REST
// client, the update check and the two image caches send through one. In a process of its own,
// since the caches and the updater are made once for the process.
TEST(SharedNetworkAccessDeathTest, TheRestClientTheUpdateCheckAndTheImageCachesSendOnOneNetworkThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QStandardPaths::setTestModeEnabled(true); // the caches' folders
            LoopbackHttp server;
            server.serve(QStringLiteral("/ping"), {200, QByteArrayLiteral("ok")});
            server.serve(QStringLiteral("/feed.xml"), {200, QByteArrayLiteral("<rss version=\"2.0\"><channel/></rss>")});
            server.serve(QStringLiteral("/logo.png"), {200, QByteArrayLiteral("png")});

            ServiceLocator locator;
            net::registerNetworking(locator, {}, {}, {});
            std::unique_ptr<QNetworkReply> rest(
                locator.get<QNetworkAccessManager>()->get(QNetworkRequest(QUrl(server.url(QStringLiteral("/ping"))))));
            bool checked = false;
            if (!AppUpdater::instance().setFeedURL(QUrl(server.url(QStringLiteral("/feed.xml")))))
                std::_Exit(20);
            AppUpdater::instance().checkForUpdates(AppUpdater::CheckKind::Background,
                                                   [&checked](const auto&) { checked = true; });
            const auto logo = QCoro::waitFor(TenantLogoCacheManager::instance().getFile(server.url(QStringLiteral("/logo.png"))));
            const auto item = QCoro::waitFor(ItemImageCacheManager::instance().store().downloadFile(
                QUrl(server.url(QStringLiteral("/logo.png"))), ItemImageCacheManager::cacheKey(1)));
            if (!waitUntil([&] { return checked && rest->isFinished(); }) || !logo || !item)
                std::_Exit(21);
            std::_Exit(networkThreads());
        },
        ::testing::ExitedWithCode(1), "");
}

// Its users send from the application's thread: the manager lives there even when a worker
// thread is the first to ask for it. In a process of its own: the manager is made once.
TEST(SharedNetworkAccessDeathTest, AManagerFirstAskedForOnAWorkerLivesOnTheApplicationsThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QThread* made = nullptr;
            std::thread worker([&made] { made = sharedNetworkAccess()->thread(); });
            worker.join();
            std::_Exit(made == QCoreApplication::instance()->thread() && sharedNetworkAccess()->thread() == made ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The manager outlives the application object, but its thread must not: a kept-alive connection
// the server closes while the application is taken down was heard on that thread and ended the
// process in a crash. In a process of its own: the application is ended inside it.
TEST(SharedNetworkAccessDeathTest, TheManagersThreadAndConnectionsEndWithTheApplication)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LoopbackHttp server;
            server.serve(QStringLiteral("/ping"), {200, QByteArrayLiteral("ok")});
            std::unique_ptr<QNetworkReply> reply(
                sharedNetworkAccess()->get(QNetworkRequest(QUrl(server.url(QStringLiteral("/ping"))))));
            if (!waitUntil([&] { return reply->isFinished(); }) || networkThreads() != 1)
                std::_Exit(20);
            reply.reset();
            // Ends the application as leaving main does; the process leaves at once after.
            QCoreApplication::instance()->~QCoreApplication();
            std::_Exit(networkThreads());
        },
        ::testing::ExitedWithCode(0), "");
}
