// The version report: the container's states, the repository's failures and the request the
// data source makes for each device mode.
#include "features/landing/data/datasources/landing_data_source.h"
#include "features/landing/data/repositories/landing_repository_impl.h"
#include "features/landing/view/state/landing_bloc.h"
#include "support/bloc_recorder.h"
#include "support/fake_dio.h"
#include "support/session/session_fixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::landing;
using tavrin::session::AppSessionSnapshot;
using tavrin::session::SnapshotPtr;
using tavrin::testing::FakeDio;
using tavrin::testing::BlocRecorder;
using tavrin::testing::expectStates;
using tavrin::testing::waitUntil;

namespace {

// Scripted answers, one per call, the last repeating; counts the calls.
class ScriptedRepository final : public LandingRepository {
public:
    // Must hold at least one entry: with an empty list, size() - 1 would wrap round and the index
    // would fall outside the vector.
    std::vector<Result<ApiResponse>> answers{ApiResponse{}};
    int calls = 0;
    QCoro::Task<Result<ApiResponse>> updateVersion() override
    {
        // With two answers, the calls numbered 0, 1 and 2 read entries 0, 1 and 1.
        const auto i = std::min<std::size_t>(std::size_t(calls), answers.size() - 1);
        ++calls;
        co_return answers[i];
    }
};

class ThrowingRepository final : public LandingRepository {
public:
    QCoro::Task<Result<ApiResponse>> updateVersion() override
    {
        // The co_return after the throw is never reached, but it makes this function a coroutine.
        // The exception is therefore stored in the task and comes out where the task is awaited,
        // not at the call itself.
        throw std::runtime_error("not a client failure");
        co_return ApiResponse{};
    }
};

Failure connectionFailure()
{
    return Failure::ofRemoteCall(RestClientException::connection(L10nText{QStringLiteral("Offline"), QStringLiteral("غير متصل")},
                                                                 std::nullopt, QStringLiteral("host unreachable")));
}

Failure backendFailure()
{
    return Failure::ofRemoteCall(
        RestClientException::customBackend(L10nText{QStringLiteral("Refused"), QStringLiteral("مرفوض")}, 422, QJsonObject{}));
}

struct Fixture {
    // Shared with the use case inside the bloc, so a test can change the answers or read the call
    // count after the bloc exists. It must stay declared before the bloc, whose initializer reads
    // it.
    std::shared_ptr<ScriptedRepository> repository = std::make_shared<ScriptedRepository>();
    LandingBloc bloc{std::make_shared<UpdateVersionUseCase>(repository)};
};

SnapshotPtr snapshotIn(DeviceMode mode)
{
    using namespace tavrin::session::testing;
    // Store and locationPersonal snapshots get a location; the other modes get none, so the mode
    // and the location agree.
    const bool bound = mode == DeviceMode::store || mode == DeviceMode::locationPersonal;
    auto s = snapshot(mode, tenant(QStringLiteral("acme")), bound ? std::optional(location(3)) : std::nullopt);
    return std::make_shared<const AppSessionSnapshot>(s);
}

} // namespace

TEST(LandingBloc, StartsInitialAndEachReportGoesThroughLoading)
{
    Fixture f;
    EXPECT_EQ(f.bloc.state(), LandingState::initial());
    EXPECT_EQ(f.bloc.state().toString(), QStringLiteral("LandingState.initial()"));
    // The admin-panel entry chosen twice: two reports, each through loading.
    EXPECT_TRUE(expectStates(f.bloc, {LandingEvent::UpdateVersion{}},
                             {LandingState::loading(), LandingState::loaded()}));
    // This run starts from loaded, not initial, so it shows that loading is emitted again and an
    // earlier success does not swallow the event.
    EXPECT_TRUE(expectStates(f.bloc, {LandingEvent::UpdateVersion{}},
                             {LandingState::loading(), LandingState::loaded()}));
    EXPECT_EQ(f.repository->calls, 2);
}

TEST(LandingBloc, AFailedReportEndsInErrorAndTheNextOneTriesAgain)
{
    Fixture f;
    // The first call fails and the second succeeds, so one bloc goes through both outcomes.
    f.repository->answers = {fail(backendFailure()), ApiResponse{}};
    // Built by a second call to backendFailure(), so a match depends on comparing failures by
    // content, not by identity.
    const LandingState error = LandingState::error(backendFailure());
    EXPECT_TRUE(expectStates(f.bloc, {LandingEvent::UpdateVersion{}}, {LandingState::loading(), error}));
    EXPECT_TRUE(f.bloc.state().toString().startsWith(QStringLiteral("LandingState.error(failure: ")));
    EXPECT_TRUE(expectStates(f.bloc, {LandingEvent::UpdateVersion{}}, {LandingState::loading(), LandingState::loaded()}));
}

TEST(LandingBloc, ASessionResetSendsExactlyOneReportWhateverItsFlag)
{
    for (bool active : {false, true}) {
        SCOPED_TRACE(active);
        Fixture f;
        // Attached before the reset so that the loading state is recorded too; waiting for loaded
        // alone would miss it.
        BlocRecorder rec(f.bloc);
        f.bloc.onSessionReset(active);
        ASSERT_TRUE(waitUntil([&] { return f.bloc.state() == LandingState::loaded(); }));
        // Gives a surplus report time to run. Without this the count could be read as 1 while a
        // second call was still queued.
        tavrin::testing::settle();
        EXPECT_EQ(f.repository->calls, 1);
        EXPECT_TRUE(tavrin::testing::sameStates(rec.states(), {LandingState::loading(), LandingState::loaded()}));
    }
}

TEST(LandingBloc, AnErrorThatIsNoClientFailureEndsInTheServerErrorFailure)
{
    LandingBloc bloc{std::make_shared<UpdateVersionUseCase>(std::make_shared<ThrowingRepository>())};
    // The expected state comes from the same helper that turns an escaped error's text into a
    // failure. The message check at the end then pins what the user reads: the general server
    // error, not the thrown text.
    const LandingState failed = LandingState::error(*session::escapedFailure(QStringLiteral("not a client failure")));
    EXPECT_TRUE(expectStates(bloc, {LandingEvent::UpdateVersion{}}, {LandingState::loading(), failed}));
    ASSERT_EQ(bloc.state().kind(), LandingState::Kind::error);
    EXPECT_EQ(bloc.state().failure()->exception.message(), getFailure(FailureStrings::SERVER_ERROR));
}

TEST(LandingRepository, KeepsTheExceptionAndMarksOnlyConnectionFailuresAsNetwork)
{
    struct Case {
        const char* what;
        Failure given;
        FailureIcon icon;
    };
    const std::vector<Case> cases{
        {"no connection", connectionFailure(), FailureIcon::NetworkCheck},
        {"a backend refusal", backendFailure(), FailureIcon::Error},
        {"an undecodable answer", Failure::undecodable(QStringLiteral("expected a JSON object")), FailureIcon::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        class Source final : public LandingDataSource {
        public:
            explicit Source(Failure f) : m_f(std::move(f)) {}
            QCoro::Task<Result<ApiResponse>> updateVersion() override { co_return fail(m_f); }
            Failure m_f;
        };
        // The source returns the prepared failure unchanged, so a difference in the answer can
        // only come from the repository.
        LandingRepositoryImpl repository(std::make_shared<Source>(c.given));
        const auto answer = QCoro::waitFor(repository.updateVersion());
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().icon, c.icon);
        // The repository may choose the icon, but the exception has to pass through as it was
        // given.
        EXPECT_EQ(answer.error().exception, c.given.exception);
    }
}

TEST(LandingDataSource, ReportsTheVersionAndSessionTypeWithTheTokenOfTheMode)
{
    struct Case {
        const char* what;
        SnapshotPtr snapshot;
        const char* sessionType;
        bool locationToken;
    };
    // Session type and token are independent: a store device reports multi-user yet uses the
    // location token, and only locationPersonal reports single-user. With no session the source
    // still sends its report, as multi-user without a location token.
    const std::vector<Case> cases{
        {"a personal device bound to a location", snapshotIn(DeviceMode::locationPersonal), "single-user", true},
        {"a store device", snapshotIn(DeviceMode::store), "multi-user", true},
        {"a personal device", snapshotIn(DeviceMode::personal), "multi-user", false},
        {"no session", nullptr, "multi-user", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto api = std::make_shared<FakeDio>();
        api->answer(net::ApiRoute::version_update, QJsonObject{{"message", "ok"}});
        // Snapshot and version are passed as callables, so the source asks for them instead of
        // holding fixed values. A null snapshot stands for no session.
        LandingDataSourceImpl source(api, [s = c.snapshot] { return s; }, [] { return QStringLiteral("3.4.1"); });
        const auto answer = QCoro::waitFor(source.updateVersion());
        ASSERT_TRUE(answer) << answer.error().toString().toStdString();
        // Stops the case here if nothing was sent, since the checks below dereference the last
        // request.
        ASSERT_EQ(api->count(net::ApiRoute::version_update), 1);
        const auto* seen = api->last(net::ApiRoute::version_update);
        EXPECT_EQ(seen->method, net::HttpMethod::post);
        // Compares the whole body, so an extra field fails as surely as a missing one.
        EXPECT_EQ(seen->body, (QJsonObject{{"version", "3.4.1"}, {"session_type", QString::fromLatin1(c.sessionType)}}));
        EXPECT_EQ(seen->options.useLocationToken, c.locationToken);
        EXPECT_FALSE(seen->options.useUserToken);
        EXPECT_FALSE(seen->options.isCentral);
    }
}

TEST(LandingDataSource, AnAnswerThatIsNoObjectIsAFailure)
{
    auto api = std::make_shared<FakeDio>();
    // A valid JSON string, so the answer can be read but has the wrong shape. The failure has to
    // be of the response type kind, not a connection or backend one.
    api->answer(net::ApiRoute::version_update, QJsonValue(QStringLiteral("ok")));
    LandingDataSourceImpl source(api, [] { return snapshotIn(DeviceMode::store); }, [] { return QStringLiteral("1"); });
    const auto answer = QCoro::waitFor(source.updateVersion());
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().exception.kind(), RestClientException::Kind::WrongResponseType);
}
