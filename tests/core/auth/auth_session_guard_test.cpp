/*
 * Checks how the guard reacts to refused requests, depending on the device mode, the token used
 * and the state of the app. A test sets a context, emits a failure on the stream, and reads the
 * effects the guard asked for from a recorder. The guard reads the context through a callback, so
 * changes made between two events count for the second. Time is faked to test the limit on
 * repeated runs, and the last test feeds the stream from a real client talking to a local backend.
 */
#include "core/auth/auth_session_guard.h"
#include "core/networking/dio_manager.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_time.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::auth;
using tavrin::net::AuthFailureStream;

namespace {

// Writes the actions into one list, so a comparison also checks their order, such as unbinding
// before signing out. Flashes and reports are kept apart because they can occur without an action;
// the level of a report is not recorded.
struct RecordingEffects final : AuthGuardEffects {
    QStringList calls;
    QStringList flashes;
    QList<std::pair<QString, QJsonObject>> reports;
    void logoutRequest(bool expired) override { calls << (expired ? "logout(expired)" : "logout"); }
    void endAdminSession() override { calls << "endAdmin"; }
    void downgradeToPersonalMode() override { calls << "downgrade"; }
    void unbindDevice() override { calls << "unbind"; }
    void showErrorFlash(const QString& text) override { flashes << text; }
    void report(const QString& message, Level, const QJsonObject& context) override { reports.append({message, context}); }
};

// Builds a context that passes the guard's checks, so a test can change one field and know that
// this field caused the difference. An empty mode means that none has been chosen.
GuardContext signedIn(std::optional<DeviceMode> mode)
{
    GuardContext c;
    c.hasNavigatorContext = true;
    c.hasOverlay = true;
    c.status = AuthStatus::authenticated;
    c.routeRequiresMode = true;
    c.matchedLocation = QStringLiteral("/landing");
    c.deviceMode = mode;
    return c;
}

// The guard is declared last, so it is built after the stream, context, effects and clock it uses
// and destroyed before them. Its callback captures this fixture, which must therefore not be moved
// or copied.
struct GuardFixture {
    AuthFailureStream stream;
    tavrin::testing::FakeTime time;
    std::shared_ptr<RecordingEffects> effects = std::make_shared<RecordingEffects>();
    GuardContext context;
    AuthSessionGuard guard{stream, [this] { return context; }, effects, time};

    void fire(TokenSource used) { stream.emitFailure({QStringLiteral("https://t1.tenant.test/api/me"), used}); }
};

} // namespace

TEST(AuthSessionGuard, ActsByModeAndToken)
{
    struct Case {
        DeviceMode mode;
        TokenSource token;
        QStringList calls;
        QString flash;
        bool reported;
    };
    const QString expired = GuardTexts::sessionExpired().en;
    const QString deactivated = GuardTexts::deviceDeactivated().en;
    // In personal mode the token makes no difference. With locationPersonal, a refused location
    // token only downgrades the device and the user stays signed in; on a store device it unbinds
    // first and then signs out. A refused pat ends just the admin session. The combinations marked
    // true are unexpected: they still sign out, but are reported as well.
    const std::vector<Case> cases = {
        {DeviceMode::personal, TokenSource::user, {"logout(expired)"}, expired, false},
        {DeviceMode::personal, TokenSource::location, {"logout(expired)"}, expired, false},
        {DeviceMode::personal, TokenSource::none, {"logout(expired)"}, expired, false},
        {DeviceMode::locationPersonal, TokenSource::user, {"logout(expired)"}, expired, false},
        {DeviceMode::locationPersonal, TokenSource::location, {"downgrade"}, deactivated, false},
        {DeviceMode::locationPersonal, TokenSource::none, {"logout(expired)"}, expired, true},
        {DeviceMode::store, TokenSource::location, {"unbind", "logout(expired)"}, deactivated, false},
        {DeviceMode::store, TokenSource::user, {"logout(expired)"}, expired, true},
        {DeviceMode::store, TokenSource::none, {"logout(expired)"}, expired, true},
        {DeviceMode::store, TokenSource::pat, {"endAdmin"}, GuardTexts::adminExpired().en, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((deviceModeName(c.mode) + QLatin1Char('/') + net::tokenSourceName(c.token)).toStdString());
        GuardFixture f;
        f.context = signedIn(c.mode);
        f.fire(c.token);
        EXPECT_EQ(f.effects->calls, c.calls);
        // Compares the whole list, so a second flash for one event would fail too.
        EXPECT_EQ(f.effects->flashes, QStringList{c.flash});
        EXPECT_EQ(!f.effects->reports.isEmpty(), c.reported);
        if (c.reported) {
            EXPECT_EQ(f.effects->reports[0].first, QStringLiteral("Unexpected 401 mode/token combination"));
            // A missing key in a QJsonObject yields an empty string here, so a report without the
            // nested object fails the comparison instead of crashing.
            EXPECT_EQ(f.effects->reports[0].second.value("auth.guard").toObject().value("usedToken").toString(),
                      net::tokenSourceName(c.token));
        }
    }
}

TEST(AuthSessionGuard, StopsWhereNothingShouldHappen)
{
    struct Case {
        const char* name;
        std::function<void(GuardContext&)> change;
    };
    const std::vector<Case> cases = {
        {"no navigator", [](GuardContext& c) { c.hasNavigatorContext = false; }},
        {"sign-in under way", [](GuardContext& c) { c.signInLoading = true; }},
        {"admin authenticating", [](GuardContext& c) { c.adminAuthenticating = true; }},
        {"nobody signed in", [](GuardContext& c) { c.status = AuthStatus::guest; }},
        {"mode-choice page", [](GuardContext& c) { c.routeRequiresMode = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardFixture f;
        f.context = signedIn(DeviceMode::personal);
        // Applied to a context that would otherwise sign the user out, so silence can only come
        // from the changed field.
        c.change(f.context);
        f.fire(TokenSource::user);
        EXPECT_TRUE(f.effects->calls.isEmpty());
        EXPECT_TRUE(f.effects->flashes.isEmpty());
    }

    // An unknown route goes on.
    GuardFixture unknownRoute;
    unknownRoute.context = signedIn(DeviceMode::personal);
    // The field has three states: false stops the guard, while true and empty both let it go on.
    unknownRoute.context.routeRequiresMode = std::nullopt;
    unknownRoute.fire(TokenSource::user);
    EXPECT_EQ(unknownRoute.effects->calls, QStringList{"logout(expired)"});
}

TEST(AuthSessionGuard, BeforeAModeIsChosenItOnlyReports)
{
    // No mode and unClaimed are handled alike, but the report tells them apart as "null" and
    // "unClaimed".
    for (const auto mode : {std::optional<DeviceMode>{}, std::optional<DeviceMode>{DeviceMode::unClaimed}}) {
        GuardFixture f;
        f.context = signedIn(mode);
        f.fire(TokenSource::user);
        EXPECT_TRUE(f.effects->calls.isEmpty());
        // Must be an ASSERT, since the lines below index the first report.
        ASSERT_EQ(f.effects->reports.size(), 1);
        EXPECT_EQ(f.effects->reports[0].first, QStringLiteral("401 received before device mode was chosen — skipping policy"));
        const QJsonObject ctx = f.effects->reports[0].second.value("auth.guard").toObject();
        EXPECT_EQ(ctx.value("mode").toString(), mode ? QStringLiteral("unClaimed") : QStringLiteral("null"));
        EXPECT_EQ(ctx.value("route").toString(), QStringLiteral("/landing"));
        EXPECT_EQ(ctx.value("endpoint").toString(), QStringLiteral("https://t1.tenant.test/api/me"));
    }
}

TEST(AuthSessionGuard, RunsAtMostOncePerTwoSeconds)
{
    GuardFixture f;
    f.context = signedIn(DeviceMode::personal);
    // Events at 0, 400 and 800 ms all fall within one window, so only the first one acts.
    f.fire(TokenSource::user);
    f.time.advance(400);
    f.fire(TokenSource::user);
    f.time.advance(400);
    f.fire(TokenSource::user);
    EXPECT_EQ(f.effects->calls.size(), 1);
    EXPECT_EQ(f.effects->flashes.size(), 1);

    // The window counts from the run, not from the dropped events: 1.5 s dropped, 2.2 s runs.
    GuardFixture g;
    g.context = signedIn(DeviceMode::personal);
    g.fire(TokenSource::user);
    g.time.advance(1500);
    g.fire(TokenSource::user);
    // Had the dropped event restarted the window, this one would come only 700 ms into it and be
    // dropped as well.
    g.time.advance(700);
    g.fire(TokenSource::user);
    EXPECT_EQ(g.effects->calls.size(), 2);

    // After the first sign-out the next run normally stops at the signed-in check.
    GuardFixture h;
    h.context = signedIn(DeviceMode::personal);
    h.fire(TokenSource::user);
    h.context.status = AuthStatus::guest;
    // 2500 ms is beyond the window, so it is the guest status and not the time limit that stops
    // this event.
    h.time.advance(2500);
    h.fire(TokenSource::user);
    EXPECT_EQ(h.effects->calls.size(), 1);
}

TEST(AuthSessionGuard, ShowsTheActiveLanguageAndNothingWithoutAnOverlay)
{
    GuardFixture f;
    f.context = signedIn(DeviceMode::store);
    f.context.languageCode = QStringLiteral("ar");
    f.fire(TokenSource::location);
    EXPECT_EQ(f.effects->flashes, QStringList{GuardTexts::deviceDeactivated().ar});

    GuardFixture g;
    g.context = signedIn(DeviceMode::personal);
    // Without an overlay only the message is left out; the sign-out must still happen.
    g.context.hasOverlay = false;
    g.fire(TokenSource::user);
    EXPECT_EQ(g.effects->calls, QStringList{"logout(expired)"});
    EXPECT_TRUE(g.effects->flashes.isEmpty());
}

TEST(AuthSessionGuard, StopsListeningWhenDisposed)
{
    GuardFixture f;
    f.context = signedIn(DeviceMode::personal);
    // The stream outlives the guard's subscription here, so emitting afterwards shows that the
    // guard really detached.
    f.guard.dispose();
    f.fire(TokenSource::user);
    EXPECT_TRUE(f.effects->calls.isEmpty());
}

TEST(AuthSessionGuard, RefusalOfTheOldLocationTokenAfterARebindLeavesTheNewBinding)
{
    // A store till rebound from location 5 to 6 of the same tenant: a request sent with the
    // old location token is refused after the new token is in the client.
    tavrin::testing::FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    // The answer depends on the token the request carried, not on the one the client holds later.
    // The 300 ms delay keeps the request in flight long enough for the token to be swapped.
    backend.route("GET", "/api/products", [](const tavrin::testing::RecordedRequest& r) {
        tavrin::testing::FakeResponse out = tavrin::testing::FakeResponse::json(QJsonObject{}, r.bearer() == "LOC-5" ? 401 : 200);
        out.delayMs = 300;
        return out;
    });
    GuardFixture f;
    f.context = signedIn(DeviceMode::store);
    // The client reports refusals to the fixture's stream, which links a real 401 to the guard.
    // The fixture is declared first because the client refers to its stream.
    net::DioManager dio(tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test")),
                        std::make_shared<QNetworkAccessManager>(), f.stream);
    dio.setDeviceMode(DeviceMode::store);
    dio.setLocationToken(QStringLiteral("LOC-5"));
    QObject context;
    // Swaps the token once the backend has the request, so the refusal of LOC-5 arrives while the
    // client already holds LOC-6. The context object serves as receiver, which lets this
    // connection be cut on its own later.
    QObject::connect(&backend, &tavrin::testing::FakeBackend::requestReceived, &context,
                     [&] { dio.setLocationToken(QStringLiteral("LOC-6")); });
    net::EngineRequest request;
    request.method = QStringLiteral("GET");
    request.url = QUrl(QStringLiteral("https://t1.tenant.test/api/products"));
    // The caller still gets the exception; only the guard's reaction is held back.
    EXPECT_THROW(tavrin::testing::runTask(dio.fetch(request)), net::DioException);
    EXPECT_TRUE(f.effects->calls.isEmpty()) << f.effects->calls.join(", ").toStdString();

    // The same refusal of the token still held unbinds.
    QObject::disconnect(&backend, nullptr, &context, nullptr);
    // The clock has not moved since the first request, so if that refusal had run the guard, this
    // one would fall within the two-second window and leave no calls.
    dio.setLocationToken(QStringLiteral("LOC-5"));
    EXPECT_THROW(tavrin::testing::runTask(dio.fetch(request)), net::DioException);
    EXPECT_EQ(f.effects->calls, (QStringList{"unbind", "logout(expired)"}));
}
