/*
 * Shared helpers for the networking tests: a log capture, a session builder and a REST client
 * joined to a fake backend. RestFixture starts the backend, derives its config from the port and
 * builds the manager and client; the test then sets a session, sends through post or get, and
 * reads what the backend recorded.
 */
#pragma once

#include "core/networking/rest_client_dio.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_network_session.h"
#include "support/fake_backend/loopback_network.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace tavrin::testing {

// Captures the lines of one logging category (warnings, or debug lines too) while alive.
class WarningCapture {
public:
    explicit WarningCapture(const char* category, bool includeDebug = false)
        : m_category(category), m_includeDebug(includeDebug)
    {
        s_current = this;
        // Lines that arrive during a capture are not passed on to the previous handler, which is
        // kept so that the destructor can put it back.
        m_previous = qInstallMessageHandler(&WarningCapture::handler);
    }
    ~WarningCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    [[nodiscard]] const QStringList& lines() const { return m_lines; }
    // The prefix is escaped and tied to the start of the line, so a "." in it matches a dot and
    // nothing else.
    [[nodiscard]] QStringList matching(const QString& prefix) const { return m_lines.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix))); }

private:
    static void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
    {
        if (s_current && (type == QtWarningMsg || (s_current->m_includeDebug && type == QtDebugMsg)) && ctx.category && qstrcmp(ctx.category, s_current->m_category) == 0)
            s_current->m_lines.append(msg);
    }
    // Qt's message handler is a plain function and carries no state, so this pointer tells it
    // which capture to fill. There is one slot: two captures must not overlap.
    inline static WarningCapture* s_current = nullptr;
    const char* m_category;
    bool m_includeDebug = false;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

inline SessionView sessionView(std::optional<QString> tenant, std::optional<qint64> location,
                                           DeviceMode mode = DeviceMode::personal, qint64 userId = 7,
                                           std::optional<qint64> tenantUserId = 70)
{
    SessionView v;
    v.userId = userId;
    v.activeTenantId = std::move(tenant);
    // Moving from a std::optional leaves it engaged, so this test still tells whether a tenant was
    // given, though its string is gone.
    v.activeTenantUserId = tenant ? tenantUserId : std::nullopt;
    v.boundLocationId = location;
    v.deviceMode = mode;
    return v;
}

// A REST client wired to a fake backend: "central.test" and "*.tenant.test" both map to it.
struct RestFixture {
    FakeBackend backend;
    FakeNetworkSession session;
    net::NetworkConfig config;
    std::shared_ptr<net::DioManager> dio;
    std::shared_ptr<net::RestClientDio> client;
    net::AuthFailureStream failures;

    explicit RestFixture(int timeoutMs = 30000)
    {
        EXPECT_TRUE(backend.listen());
        // The port is known once listen() has run, so the config comes after it.
        config = tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test"));
        config.transferTimeoutMs = timeoutMs;
        build();
    }

    // A test that changes config calls this again before it sets tokens, since dio is replaced
    // here.
    void build()
    {
        dio = std::make_shared<net::DioManager>(config, std::make_shared<QNetworkAccessManager>(), failures);
        // The provider keeps the address of this fixture's session: a later session.set() is seen
        // without a rebuild, and the client must not be used after the fixture is gone.
        auto* s = &session;
        net::SessionProvider provider = [s]() -> net::NetworkSession* { return s; };
        client = std::make_shared<net::RestClientDio>(
            dio, std::make_shared<net::BaseUrlResolver>(config, provider), provider);
    }
};

// The REST client's one call, by method.
inline QCoro::Task<Result<net::RestResponse>> post(net::RestClientDio& client, QString url, net::RequestOptions o = {})
{
    return client.sendRequest(QStringLiteral("POST"), std::move(url), std::move(o));
}
inline QCoro::Task<Result<net::RestResponse>> get(net::RestClientDio& client, QString url, net::RequestOptions o = {})
{
    return client.sendRequest(QStringLiteral("GET"), std::move(url), std::move(o));
}

} // namespace tavrin::testing
