/*
 * Compares the Env accessors with the JSON defaults in the source tree, scans the generated source
 * in the build tree for clear-text values, and feeds hand-written lists to the host parsers. The
 * first two tests need TAVRIN_SOURCE_DIR and TAVRIN_BINARY_DIR to be string literals, because the
 * compiler joins them to the rest of the path. The tests share no state and can run in any order.
 */
#include "core/config/env.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(Env, EveryKeyReadsBackTheConfiguredValue)
{
    QFile f(QStringLiteral(TAVRIN_SOURCE_DIR "/config/env.default.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(f.readAll()).object();
    int checked = 0;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().isString())
            continue;
        EXPECT_EQ(Env::value(it.key().toLatin1().constData()), it.value().toString()) << it.key().toStdString();
        ++checked;
    }
    // A malformed file would leave the loop with nothing to compare, so the exact count keeps the
    // test from passing emptily. Adding or removing a string key in the JSON means changing this
    // number.
    EXPECT_EQ(checked, 22);
    EXPECT_EQ(Env::central_host(), QStringLiteral("https://api.tavrin.test"));
    EXPECT_EQ(Env::tenant_host_suffex(), QStringLiteral("tavrin.test"));
    EXPECT_EQ(Config::enableSentry(), !Env::sentryDSN().isEmpty());
    EXPECT_EQ(toString(Config::environment()), QStringLiteral("Environment.prod"));
    EXPECT_EQ(environmentName(Config::environment()), QStringLiteral("production"));
}

TEST(Env, GeneratedSourceHoldsNoValueInClearText)
{
    QFile f(QStringLiteral(TAVRIN_BINARY_DIR "/generated/core/config/env_values.cpp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    for (const char* value : {"api.tavrin.test", "tavrin.test", "/api/auth/login", "presence-tenant", "127.0.0.1"})
        EXPECT_FALSE(text.contains(value)) << value;
}

TEST(Env, HostMapSendsConfiguredHostsToLoopbackOnly)
{
    const auto central = Env::mappedTarget(QStringLiteral("api.tavrin.test"));
    ASSERT_TRUE(central);
    EXPECT_EQ(central->address, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(central->port, 8787);
    const auto tenant = Env::mappedTarget(QStringLiteral("ACME.tavrin.test"));
    ASSERT_TRUE(tenant);
    EXPECT_EQ(tenant->port, 8787);
    // The name ends in tavrin.test but has no dot before it, so a bare suffix comparison would
    // wrongly map it.
    EXPECT_FALSE(Env::mappedTarget(QStringLiteral("eviltavrin.test")));
    EXPECT_FALSE(Env::mappedTarget(QStringLiteral("example.com")));

    QStringList rejected;
    const auto map = Env::parseHostMap(
        QStringLiteral("a.test=127.0.0.1:1;b.test=10.0.0.5:443;c.test=[::1]:2;d.test=localhost:x;sub.a.test=127.0.0.2:3"),
        &rejected);
    // The b entry is refused for an address outside loopback and the d entry for a port that is
    // not a number; the other three still load.
    EXPECT_EQ(rejected, (QStringList{"b.test=10.0.0.5:443", "d.test=localhost:x"}));
    ASSERT_EQ(map.size(), 3);
    EXPECT_EQ(Env::match(map, QStringLiteral("x.sub.a.test"))->port, 3); // the most specific key wins
    EXPECT_EQ(Env::match(map, QStringLiteral("x.a.test"))->port, 1);
}

TEST(Env, FileStorageHostsArePlainHostNames)
{
    // The default configuration lists the local demo backend's file host, and only that.
    EXPECT_EQ(Env::fileStorageHosts(), QStringList{"files.tavrin.test"});

    QStringList rejected;
    const QStringList hosts = Env::parseHostList(
        QStringLiteral("files.example.com; CDN.Example.net;;https://x.test;*.wild.test;a.test:443;a.test/b;files.example.com;"),
        &rejected);
    // Entries are trimmed and lower-cased, empty ones vanish without being reported, and the
    // repeated files.example.com is kept once.
    EXPECT_EQ(hosts, (QStringList{"files.example.com", "cdn.example.net"}));
    EXPECT_EQ(rejected, (QStringList{"https://x.test", "*.wild.test", "a.test:443", "a.test/b"}));
}
