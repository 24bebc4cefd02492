/*
 * Tests the location models and repository, and the bloc that binds a computer to a location,
 * against a fake backend, token store, session repository and clock. An event added to the bloc
 * runs through the use cases and the repository to a scripted answer and comes back as a new
 * state; a successful binding also goes on to the token store and the session. Stored sessions and
 * a custom reader must be set before start(), and answers before the event that asks for them.
 * settle() lets pending work finish, while waits and delayed answers pass only when the test
 * advances the fake time.
 */
#include "core/app_session/view/state/app_session_bloc.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/location/data/repositories/location_repository_impl.h"
#include "features/location/view/state/location_binding_bloc.h"
#include "support/fake_time.h"
#include "support/fake_dio.h"
#include "support/session/use_cases.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::admin;
using namespace tavrin::authenticate;
using namespace tavrin::location;
using namespace tavrin::session::testing;
using tavrin::testing::FakeDio;
using tavrin::net::ApiRoute;

using tavrin::testing::settle;

namespace {

// The link to the next page is present only when there is one, and it points one past the current
// page: page(1, true, 30) links to page=2. A list without the link counts as complete.
QJsonObject page(qint64 current, bool more, qint64 total)
{
    QJsonObject p{{"total", total}, {"per_page", 15}, {"current_page", current}};
    if (more)
        p.insert("next_page_url", QStringLiteral("https://acme.example/api/locations?page=%1").arg(current + 1));
    return p;
}

// The pagination describes page 1 whatever the request was, so a test that serves a second page
// has to replace that entry itself.
QJsonObject locationsAnswer(QJsonArray items, bool more = false)
{
    return {{"status", "success"}, {"message", QJsonObject{}}, {"locations", items}, {"pagination", page(1, more, items.size())}};
}

// The token "loc-token-new" and the device id "dev-77" are fixed, and tests look for them in the
// token store and the session to see that the answer arrived there. The location id and device
// name vary by argument.
QJsonObject bindAnswer(qint64 locationId, QString deviceName = QStringLiteral("Till 1"))
{
    return QJsonObject{{"user", QJsonObject{{"id", 900}, {"name", "Main St account"}, {"email", "main@acme.example"}}},
                       {"location", QJsonObject{{"id", locationId}, {"name_ar", "الرئيسي"}, {"name_en", "Main"},
                                                {"telephone", "0500"}, {"is_active", 1}, {"code", "M1"}}},
                       {"token", "loc-token-new"},
                       {"message", QJsonObject{{"en", "Bound"}, {"ar", "تم الربط"}}},
                       {"device_name", deviceName},
                       {"device_id", "dev-77"}};
}

// AdminSessionBloc needs a repository to be built. A login through this one ends in a server
// error, so it cannot provide an admin token.
class NoAdmin final : public AdminAccessRepository {
public:
    QCoro::Task<Result<UserEntity>> adminLogin(LoginParams) override { co_return fail(Failure::serverError()); }
};

// Set up in two stages: the fakes exist on construction, and start() builds the objects that read
// them, so a test can adjust the fakes in between. time is declared first and is therefore
// destroyed last, after the bloc that was given it.
struct BindingFixture {
    tavrin::testing::FakeTime time;
    std::shared_ptr<FakeDio> rest = std::make_shared<FakeDio>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    std::shared_ptr<FakeSessionRepository> sessionRepo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<LocationRepositoryImpl> repo;
    std::shared_ptr<AppSessionBloc> session;
    std::shared_ptr<AdminSessionBloc> admin;
    std::unique_ptr<LocationBindingBloc> bloc;
    LocationBindingBloc::StoredSessionReader reader;

    void start()
    {
        tokens->yieldOnHydrate = false;
        repo = std::make_shared<LocationRepositoryImpl>(
            std::make_shared<LocationRemoteDataSource>(rest, tokens, [] { return QStringLiteral("2.4.0"); }));
        session = std::make_shared<AppSessionBloc>(sessionRepo, tokens);
        // Lets the session take in what the fake repository has stored before the admin session
        // and the bloc are built on top of it.
        settle();
        admin = std::make_shared<AdminSessionBloc>(std::make_shared<AdminUseCase>(std::make_shared<NoAdmin>()), session);
        // A reader set by the test before start() is kept. The default one reads the same fake
        // session repository, and a failed read gives null, just as an empty store does.
        if (!reader)
            reader = [this]() -> QCoro::Task<SnapshotPtr> {
                const Result<StoredSession> read = co_await sessionRepo->bootstrap();
                co_return read ? read->snapshot : nullptr;
            };
        // The token callback holds its own shared pointer to the admin session, so that object
        // lives at least as long as the callback.
        bloc = std::make_unique<LocationBindingBloc>(locationUseCases(repo), session, [a = admin] { return a->state().token(); },
                                                     tokens, reader, time);
    }
    [[nodiscard]] const LocationBindingState& state() const { return bloc->state(); }
    [[nodiscard]] int requestsTo(ApiRoute route) const { return rest->count(route); }
    // The tenant goes first because a change of tenant clears the chosen location; in the other
    // order the location would be lost. No request goes out from these three events alone.
    void choose(bool personal, QString tenantId = QStringLiteral("acme"), qint64 locationId = 8)
    {
        bloc->add(LocationBindingEvent::TenantSelected{tenant(tenantId)});
        bloc->add(LocationBindingEvent::UserTypeSelected{personal});
        bloc->add(LocationBindingEvent::LocationSelected{SelectLocationEntity{locationId, QJsonObject{{"en", "Main"}}, std::nullopt}});
        settle();
    }
};

} // namespace

// A computer with no device id or token names its tenant in the body. A known one sends its device
// id and location token instead, and the tenant is left out. The last parameter, "pat", is in
// neither body, and the device kind is not either.
TEST(LocationData, BindingBodyDependsOnWhetherTheComputerIsKnown)
{
    SetLocationParams fresh{QStringLiteral("acme"), 8, true, QStringLiteral("Till 1"), std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(setLocationBody(fresh, QStringLiteral("2.4.0")),
              (QJsonObject{{"id", 8}, {"version", "2.4.0"}, {"device_name", "Till 1"}, {"tenant", "acme"}}));
    SetLocationParams known{QStringLiteral("acme"), 8, false, QStringLiteral("Till 1"), QStringLiteral("dev-1"),
                            QStringLiteral("loc-old"), QStringLiteral("pat")};
    EXPECT_EQ(setLocationBody(known, QStringLiteral("2.4.0")),
              (QJsonObject{{"id", 8}, {"version", "2.4.0"}, {"device_name", "Till 1"}, {"device_id", "dev-1"}, {"token", "loc-old"}}));
}

TEST(LocationData, ModelsReadLeniently)
{
    // Numbers and their text forms are accepted in place of each other: id "5" becomes 5, version
    // 2 becomes "2" and location_id 12 becomes "12".
    const auto d = locations::DeviceModel::fromMap(QJsonObject{{"id", "5"}, {"device_id", "u-1"}, {"device_name", "Till"},
                                                               {"version", 2}, {"location_id", 12}, {"location_name", QJsonObject{}}});
    EXPECT_EQ(d.device.id, 5);
    EXPECT_EQ(d.device.deviceId, QStringLiteral("u-1"));
    EXPECT_EQ(d.device.deviceName, QStringLiteral("Till"));
    EXPECT_EQ(d.locationId, QStringLiteral("12"));
    EXPECT_EQ(d.device.version, QStringLiteral("2"));
    const auto list = locations::LocationResponse::fromMap(
        locationsAnswer(QJsonArray{QJsonObject{{"id", "31"}, {"name", QJsonObject{{"en", "A"}}}}}));
    ASSERT_EQ(list.locations.size(), 1u);
    const auto& l = list.locations[0];
    EXPECT_EQ(l.id, 31);
    // A key missing from the answer leaves the optional field unset, which is not the same as an
    // empty text.
    EXPECT_FALSE(l.code);
    // Missing texts and a missing message read as empty, but a message of the wrong type, text
    // where an object is expected, throws a DecodeError. Leniency covers absence and number forms,
    // not the shape.
    const auto r = locations::RenameDeviceResponse::fromMap(QJsonObject{});
    EXPECT_EQ(r.deviceName, QString());
    EXPECT_EQ(r.deviceId, QString());
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_THROW(locations::RenameDeviceResponse::fromMap(QJsonObject{{"message", "x"}}), DecodeError);

    auto answer = locations::LocationSetResponse::fromMap(bindAnswer(8));
    // The token has to be usable as a field and absent from toString(), so that printing an answer
    // does not reveal it.
    EXPECT_FALSE(answer.toString().contains(QStringLiteral("loc-token-new")));
    EXPECT_EQ(answer.token, QStringLiteral("loc-token-new"));
    // The domain value keeps the token and leaves it out of its text form too.
    const LocationSetEntity bound = answer.toEntity();
    EXPECT_EQ(bound.token, QStringLiteral("loc-token-new"));
    EXPECT_EQ(bound.deviceId, QStringLiteral("dev-77"));
    EXPECT_FALSE(bound.toString().contains(QStringLiteral("loc-token-new")));
}

TEST(LocationData, NameCheckAndFailureIcons)
{
    BindingFixture f;
    f.start();
    // The status word is compared without regard to case, so all three spellings mean that the
    // name is free.
    for (const char* status : {"success", "SUCCESS", "Success"}) {
        f.rest->answer(ApiRoute::check_device_name, QJsonObject{{"status", status}, {"message", QJsonObject{{"en", "Free"}}}});
        EXPECT_TRUE(QCoro::waitFor(f.repo->checkDeviceName({8, QStringLiteral("Till"), QStringLiteral("acme"), std::nullopt})));
    }
    const QJsonObject taken{{"en", "Name taken"}, {"ar", "الاسم مستخدم"}};
    // The request itself succeeds here; it is the status in the body that says no. The repository
    // turns that into a failure with code 422 and keeps the backend's message in its languages.
    f.rest->answer(ApiRoute::check_device_name, QJsonObject{{"status", "error"}, {"message", taken}});
    auto r = QCoro::waitFor(f.repo->checkDeviceName({8, QStringLiteral("Till"), QStringLiteral("acme"), QStringLiteral("pat-1")}));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().exception.statusCode(), 422);
    EXPECT_EQ(r.error().exception.message().en, QStringLiteral("Name taken"));
    const auto* req = f.rest->last(ApiRoute::check_device_name);
    // The location and the name travel in the query, while the tenant and the access token are
    // request options. The query already names the location, and injectLocationId is off.
    EXPECT_EQ(req->options.queryParams, (QJsonObject{{"location_id", 8}, {"device_name", "Till"}}));
    EXPECT_EQ(req->options.accessToken, QStringLiteral("pat-1"));
    EXPECT_EQ(req->options.tenantOverride, QStringLiteral("acme"));
    EXPECT_FALSE(req->options.injectLocationId);

    const auto offline = RestClientException::connection(getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE), std::nullopt,
                                                         QStringLiteral("timeout"));
    const auto backend = RestClientException::customBackend(L10nText{QStringLiteral("No"), QStringLiteral("لا")}, 500, QJsonObject{});
    // The icon depends on the kind of failure and on the call. Losing the connection gives
    // NetworkCheck for the list, and a backend error gives Error for the list but ErrorOutline for
    // the binding.
    f.rest->refuse(ApiRoute::location_list, offline);
    EXPECT_EQ(QCoro::waitFor(f.repo->getLocationList(PageRequest::first(), QStringLiteral("acme"))).error().icon, FailureIcon::NetworkCheck);
    f.rest->refuse(ApiRoute::location_list, backend);
    EXPECT_EQ(QCoro::waitFor(f.repo->getLocationList(PageRequest::first(), QStringLiteral("acme"))).error().icon, FailureIcon::Error);
    f.rest->refuse(ApiRoute::set_location, backend);
    SetLocationParams p{QStringLiteral("acme"), 8, true, QStringLiteral("Till"), std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(QCoro::waitFor(f.repo->setLocation(p)).error().icon, FailureIcon::ErrorOutline);
}

TEST(LocationBinding, TenantSelectionClearsTheRestOnlyWhenItChanges)
{
    BindingFixture f;
    f.start();
    f.rest->answer(ApiRoute::location_list, locationsAnswer({QJsonObject{{"id", 8}, {"name", QJsonObject{{"en", "Main"}}}}}));
    f.choose(true);
    // choose() loads no list, so this search is what fills it. The later checks need a loaded list
    // to tell whether a tenant selection cleared it.
    f.bloc->add(LocationBindingEvent::SearchChanged{QStringLiteral(" mai "), QStringLiteral("en")});
    f.time.advance(300);
    settle();
    ASSERT_TRUE(f.state().locations.list.isLoaded());
    EXPECT_EQ(f.requestsTo(ApiRoute::location_list), 1);
    // This is a copy and not a reference to the live state; otherwise the comparison below would
    // compare the state with itself.
    const auto before = f.state();
    f.bloc->add(LocationBindingEvent::TenantSelected{tenant(QStringLiteral("acme"))});
    settle();
    EXPECT_EQ(f.state(), before);

    // A different tenant drops the location and both lists, since they belonged to the old one.
    // The device kind does not depend on the tenant and is kept.
    f.bloc->add(LocationBindingEvent::TenantSelected{tenant(QStringLiteral("beta"))});
    settle();
    EXPECT_EQ(f.state().selection.tenant->id, QStringLiteral("beta"));
    EXPECT_EQ(f.state().selection.isPersonalDevice, true);
    EXPECT_FALSE(f.state().selection.location);
    EXPECT_EQ(f.state().locations, PagedSlice<SelectLocationEntity>{});
    EXPECT_EQ(f.state().devices, PagedSlice<Device>{});
    EXPECT_EQ(f.requestsTo(ApiRoute::location_list), 1); // load-more on an idle list loads nothing
}

TEST(LocationBinding, SearchReloadsOnceForTheLastTrimmedText)
{
    BindingFixture f;
    f.start();
    f.rest->answer(ApiRoute::location_list, locationsAnswer({}));
    f.choose(false);
    // The texts arrive at 0, 100 and 200 ms and the loop ends at 300. The first is 300 ms old by
    // then and still nothing was sent, because each new text starts the wait again. Another 300 ms
    // completes the wait for the last text, and one request goes out with "main" trimmed.
    for (const char* q : {"m", "ma", "  main  "}) {
        f.bloc->add(LocationBindingEvent::SearchChanged{QString::fromUtf8(q), QStringLiteral("en")});
        f.time.advance(100);
    }
    EXPECT_EQ(f.requestsTo(ApiRoute::location_list), 0);
    f.time.advance(300);
    settle();
    ASSERT_EQ(f.requestsTo(ApiRoute::location_list), 1);
    EXPECT_EQ(f.rest->last(ApiRoute::location_list)->options.queryParams, (QJsonObject{{"per_page", 15}, {"search", "main"}, {"page", 1}}));
    EXPECT_EQ(f.state().locations.search, QStringLiteral("main"));
}

TEST(LocationBinding, ListsPageAndDropRequestsWhileLoading)
{
    BindingFixture f;
    f.start();
    int served = 0;
    // The first request gets item 1 and a link to more. A request that carries a url is the
    // follow-up to that link, and its pagination is replaced by page 2 with no link, which ends
    // the list.
    f.rest->routes.insert(ApiRoute::location_list, [&](const FakeDio::Request& r) {
        ++served;
        QJsonObject a = locationsAnswer({QJsonObject{{"id", served}, {"name", QJsonObject{{"en", "L"}}}}}, served == 1);
        if (r.options.url)
            a["pagination"] = page(2, false, 2);
        return FakeDio::Answer(QJsonValue(a));
    });
    f.choose(false);
    // True asks for the list from its first page, and false asks for the page after the ones
    // already loaded, whose items are added behind them.
    f.bloc->add(LocationBindingEvent::LocationsRequested{true});
    settle();
    ASSERT_TRUE(f.state().locations.list.canLoadMore());
    f.bloc->add(LocationBindingEvent::LocationsRequested{false});
    settle();
    const auto items = f.state().locations.list.itemsOrEmpty();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[1].id, 2);
    EXPECT_TRUE(f.rest->last(ApiRoute::location_list)->options.url.has_value());
    EXPECT_FALSE(f.state().locations.list.canLoadMore());

    // Devices of the chosen location, with the location id in the query.
    f.rest->answer(ApiRoute::location_devices,
                   QJsonObject{{"location_devices", QJsonArray{QJsonObject{{"id", 3}, {"device_id", "u"}, {"device_name", "Till 1"},
                                                                           {"version", "1"}, {"location_id", "8"},
                                                                           {"location_name", QJsonObject{}}}}},
                               {"pagination", page(1, false, 1)}});
    // The recorded calls are cleared first so that the "hydrate" found below comes from the device
    // request and not from start() or the location requests.
    f.tokens->calls.clear();
    f.bloc->add(LocationBindingEvent::RegisteredDevicesRequested{true});
    settle();
    EXPECT_EQ(f.state().devices.list.itemsOrEmpty().size(), 1);
    EXPECT_EQ(f.rest->last(ApiRoute::location_devices)->options.queryParams.value("location_id").toInteger(), 8);
    EXPECT_TRUE(f.tokens->calls.contains(QStringLiteral("hydrate")));
}

TEST(LocationBinding, RequestsSentWhileOneIsAnsweringAreDropped)
{
    BindingFixture f;
    // Connects the fake backend to the fake clock, so that an answer with a latency arrives when
    // the test advances the time. Latencies are set further down, after the first list has been
    // loaded without delay.
    f.rest->timers = &f.time;
    f.start();
    f.rest->answer(ApiRoute::location_list, locationsAnswer({QJsonObject{{"id", 8}, {"name", QJsonObject{{"en", "Main"}}}}}));
    f.rest->answer(ApiRoute::location_devices, QJsonObject{{"location_devices", QJsonArray{}}, {"pagination", page(1, false, 0)}});
    f.rest->answer(ApiRoute::check_device_name, QJsonObject{{"status", "success"}, {"message", QJsonObject{}}});
    f.choose(false);
    f.bloc->add(LocationBindingEvent::LocationsRequested{true}); // answered at once
    settle();
    ASSERT_EQ(f.requestsTo(ApiRoute::location_list), 1);
    for (auto route : {ApiRoute::location_list, ApiRoute::location_devices, ApiRoute::check_device_name})
        f.rest->latencyMs.insert(route, 500);

    // The three requests are put through the same sequence, each with its own route, to show that
    // the rule holds for each of them.
    struct Case {
        const char* what;
        ApiRoute route;
        LocationBindingEvent::Variant event;
    };
    const std::vector<Case> cases = {
        {"locations", ApiRoute::location_list, LocationBindingEvent::LocationsRequested{true}},
        {"devices", ApiRoute::location_devices, LocationBindingEvent::RegisteredDevicesRequested{true}},
        {"name check", ApiRoute::check_device_name, LocationBindingEvent::DeviceNameCheckRequested{QStringLiteral("Till")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = f.requestsTo(c.route);
        // The first event is settled so that its request is out before the second event comes. At
        // 100 ms there is one request. At 500 ms the answer is in and there is still one, which
        // shows that the second event was dropped and not queued. The third event then makes it
        // two.
        f.bloc->add(c.event);
        settle();
        f.bloc->add(c.event); // while the first is unanswered
        f.time.advance(100);
        settle();
        EXPECT_EQ(f.requestsTo(c.route), before + 1);
        f.time.advance(400);
        settle();
        EXPECT_EQ(f.requestsTo(c.route), before + 1);
        f.bloc->add(c.event); // once answered, the next one goes out
        settle();
        // Lets the last answer arrive, so that the next case starts with no request of this one
        // pending.
        f.time.advance(500);
        settle();
        EXPECT_EQ(f.requestsTo(c.route), before + 2);
    }
}

TEST(LocationBinding, SearchTypedWhileTheFirstPageLoadsWins)
{
    BindingFixture f;
    f.rest->timers = &f.time;
    f.rest->latencyMs.insert(ApiRoute::location_list, 1000);
    f.start();
    // The item id tells which request filled the list: 1 for the unfiltered page, 2 for a search.
    f.rest->routes.insert(ApiRoute::location_list, [](const FakeDio::Request& r) {
        const QString search = r.options.queryParams.value("search").toString();
        return FakeDio::Answer(QJsonValue(locationsAnswer(
            {QJsonObject{{"id", search.isEmpty() ? 1 : 2}, {"name", QJsonObject{{"en", search.isEmpty() ? "All" : "Main"}}}}})));
    });
    f.choose(false);
    f.bloc->add(LocationBindingEvent::LocationsRequested{true}); // the first page is on its way
    settle();
    ASSERT_EQ(f.requestsTo(ApiRoute::location_list), 1);
    // The page was requested at 0 ms and takes 1000. The texts come at 0 and 100 ms, so the search
    // wait is over at 400, with 600 still to go. The search is then held back, not dropped, and
    // goes out once the page arrives at 1000.
    f.bloc->add(LocationBindingEvent::SearchChanged{QStringLiteral(" ma "), QStringLiteral("en")});
    f.time.advance(100);
    f.bloc->add(LocationBindingEvent::SearchChanged{QStringLiteral("main"), QStringLiteral("en")});
    f.time.advance(300); // settled while the page still loads
    settle();
    EXPECT_EQ(f.requestsTo(ApiRoute::location_list), 1);
    // The wait is part of the state the screens see.
    EXPECT_TRUE(f.state().locationsLoading);
    EXPECT_TRUE(f.state().searchWaiting);
    f.time.advance(600); // the first page is in
    settle();
    EXPECT_EQ(f.state().locations.search, QStringLiteral("main"));
    ASSERT_EQ(f.requestsTo(ApiRoute::location_list), 2);
    EXPECT_EQ(f.rest->last(ApiRoute::location_list)->options.queryParams.value("search").toString(), QStringLiteral("main"));
    // The search was sent at 1000 ms with the same latency, so its answer arrives at 2000. It
    // replaces the first page: one item is left, with id 2.
    f.time.advance(1000);
    settle();
    const auto items = f.state().locations.list.itemsOrEmpty();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.front().id, 2);
    EXPECT_EQ(f.state().locations.search, QStringLiteral("main"));
    // More time passes with nothing typed, to show that the held search was sent a single time and
    // that both waiting flags were cleared.
    f.time.advance(2000);
    settle();
    EXPECT_EQ(f.requestsTo(ApiRoute::location_list), 2); // once
    EXPECT_FALSE(f.state().locationsLoading);
    EXPECT_FALSE(f.state().searchWaiting);
}

// The location chosen in the wizard comes first, here 8 over the session's 3. Without a choice the
// session's bound location is used, and with neither the check does nothing and its status stays
// idle.
TEST(LocationBinding, NameCheckPicksTheLocation)
{
    struct Case {
        bool wizardLocation;
        bool bound;
        std::optional<qint64> expectedLocation;
    };
    for (const auto& c : std::vector<Case>{{true, true, 8}, {false, true, 3}, {false, false, std::nullopt}}) {
        BindingFixture f;
        if (c.bound)
            f.sessionRepo->stored = snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), session::testing::location(3));
        f.start();
        f.rest->answer(ApiRoute::check_device_name, QJsonObject{{"status", "success"}, {"message", QJsonObject{}}});
        f.bloc->add(LocationBindingEvent::TenantSelected{tenant(QStringLiteral("acme"))});
        if (c.wizardLocation)
            f.bloc->add(LocationBindingEvent::LocationSelected{SelectLocationEntity{8, {}, std::nullopt}});
        // The blanks around the name are there to be trimmed; the query must carry "Till 9".
        f.bloc->add(LocationBindingEvent::DeviceNameCheckRequested{QStringLiteral("  Till 9 ")});
        settle();
        if (!c.expectedLocation) {
            EXPECT_EQ(f.state().nameCheck, NameCheckStatus::idle());
            EXPECT_EQ(f.requestsTo(ApiRoute::check_device_name), 0);
            continue;
        }
        EXPECT_EQ(f.state().nameCheck, NameCheckStatus::available());
        const auto* r = f.rest->last(ApiRoute::check_device_name);
        EXPECT_EQ(r->options.queryParams, (QJsonObject{{"location_id", *c.expectedLocation}, {"device_name", "Till 9"}}));
    }

    // A check that could not reach the backend ends as unavailable and carries the failure, so a
    // screen can show the network icon.
    BindingFixture offline;
    offline.start();
    offline.rest->refuse(ApiRoute::check_device_name,
                         RestClientException::connection(getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE), std::nullopt, {}));
    offline.choose(false);
    offline.bloc->add(LocationBindingEvent::DeviceNameCheckRequested{QStringLiteral("Till")});
    settle();
    ASSERT_EQ(offline.state().nameCheck.kind(), NameCheckStatus::Kind::unavailable);
    EXPECT_EQ(offline.state().nameCheck.failure()->icon, FailureIcon::NetworkCheck);
}

// Tenant, location and name are given, but the device kind was not chosen. The submission is then
// ignored: no request is sent and the status stays idle instead of turning into a failure.
TEST(LocationBinding, SubmitNeedsEveryChoice)
{
    BindingFixture f;
    f.start();
    f.bloc->add(LocationBindingEvent::TenantSelected{tenant(QStringLiteral("acme"))});
    f.bloc->add(LocationBindingEvent::LocationSelected{SelectLocationEntity{8, {}, std::nullopt}});
    f.bloc->add(LocationBindingEvent::Submitted{QStringLiteral("Till 1"), std::nullopt});
    settle();
    EXPECT_EQ(f.state().status, BindStatus::idle());
    EXPECT_EQ(f.requestsTo(ApiRoute::set_location), 0);
}

TEST(LocationBinding, SuccessSaysWhetherTheUserMustSignInAgain)
{
    // A logout is required when the computer becomes a personal device and was not one at a
    // location before. Becoming a store, or staying locationPersonal, needs none. awaitingRelogin
    // marks the one change, from store to personal, after which the session is not refreshed.
    struct Case {
        std::optional<DeviceMode> mode; // none: a computer without a device id
        bool personal;
        bool requiresLogout;
        bool awaitingRelogin;
    };
    const std::vector<Case> cases = {
        {std::nullopt, true, true, false},
        {DeviceMode::store, true, true, true},
        {DeviceMode::store, false, false, false},
        {std::nullopt, false, false, false},
        {DeviceMode::locationPersonal, true, false, false},
    };
    for (const auto& c : cases) {
        BindingFixture f;
        if (c.mode) {
            f.sessionRepo->stored = snapshot(*c.mode, tenant(QStringLiteral("acme")), session::testing::location(3));
            // A device id in the stored session is what makes the computer known; the check on the
            // body below expects device_id in the request exactly in these cases.
            f.sessionRepo->stored->deviceId = QStringLiteral("dev-77");
            f.sessionRepo->stored->locationToken = QStringLiteral("loc-old");
        } else {
            f.sessionRepo->stored = snapshot(DeviceMode::personal, tenant(QStringLiteral("acme")));
        }
        f.start();
        f.rest->answer(ApiRoute::set_location, bindAnswer(8));
        f.choose(c.personal);
        // Taken after start() and choose(), so the difference below counts the refreshes caused by
        // the submission and none from the setup.
        const int refreshBefore = f.sessionRepo->refreshCount;
        f.bloc->add(LocationBindingEvent::Submitted{QStringLiteral("Till 1"), std::nullopt});
        settle();
        ASSERT_EQ(f.state().status.kind(), BindStatus::Kind::success);
        EXPECT_EQ(f.state().status.requiresLogout(), c.requiresLogout);
        EXPECT_EQ(f.state().status.message().value("en").toString(), QStringLiteral("Bound"));
        EXPECT_EQ(f.tokens->locationToken, QStringLiteral("loc-token-new"));
        EXPECT_EQ(f.sessionRepo->refreshCount - refreshBefore, c.awaitingRelogin ? 0 : 1);
        const auto body = f.rest->last(ApiRoute::set_location)->body;
        EXPECT_EQ(body.contains("device_id"), c.mode.has_value());
        EXPECT_EQ(f.session->snapshot()->deviceMode, c.personal ? DeviceMode::locationPersonal : DeviceMode::store);
        EXPECT_EQ(f.session->snapshot()->boundLocation->locationUserId, std::nullopt); // the fake keeps the entity as sent
    }
}

TEST(LocationBinding, ATokenStoreThatRefusesTheWriteFailsTheSubmission)
{
    BindingFixture f;
    f.sessionRepo->stored = snapshot(DeviceMode::personal, tenant(QStringLiteral("acme")));
    f.start();
    f.rest->answer(ApiRoute::set_location, bindAnswer(8));
    f.choose(false);
    // Set after start() so that the setup can still write. The backend has accepted the binding by
    // the time the token is refused, and the result must be a failure all the same.
    f.tokens->refuseWrites = true;
    f.bloc->add(LocationBindingEvent::Submitted{QStringLiteral("Till 1"), std::nullopt});
    settle();
    ASSERT_EQ(f.state().status.kind(), BindStatus::Kind::failure);
    ASSERT_TRUE(f.state().status.failure());
    EXPECT_FALSE(f.state().status.failure()->exception.message().en.isEmpty());
    // The session was never told of a binding it cannot use.
    EXPECT_EQ(f.session->snapshot()->deviceMode, DeviceMode::personal);
}

TEST(LocationBinding, UnconfirmedBindingRereadsTheStoredSessionAfterEightSeconds)
{
    // The computer is a store at location 8 already; the rebind there answers device "dev-77"
    // named "Till 1", and storing it fails.
    auto bound = [](DeviceMode mode, QString id, QString name) {
        auto s = snapshot(mode, tenant(QStringLiteral("acme")), session::testing::location(8));
        s.deviceId = id;
        s.deviceName = name;
        s.locationToken = QStringLiteral("loc-old");
        return std::optional(s);
    };
    // The location is 8 in each stored snapshot, so the place alone proves nothing. The binding
    // counts as stored when device id, device name and mode all match the answer: "dev-77", "Till
    // 1" and store. Three cases miss on one or two of these.
    struct Case {
        const char* what;
        std::optional<AppSessionSnapshot> reread; // none: nothing stored
        bool success;
    };
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, false},
        {"the new binding stored", bound(DeviceMode::store, QStringLiteral("dev-77"), QStringLiteral("Till 1")), true},
        {"the old binding at the same place", bound(DeviceMode::store, QStringLiteral("dev-old"), QStringLiteral("Old Till")), false},
        {"the new device under its old name", bound(DeviceMode::store, QStringLiteral("dev-77"), QStringLiteral("Old Till")), false},
        {"the new device in the other mode", bound(DeviceMode::locationPersonal, QStringLiteral("dev-77"), QStringLiteral("Till 1")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BindingFixture f;
        f.sessionRepo->stored = bound(DeviceMode::store, QStringLiteral("dev-old"), QStringLiteral("Old Till"));
        const auto reread = c.reread;
        // Must be set before start(), which would otherwise install the reader on the session
        // repository. It decides what the bloc finds when it reads the stored session again.
        f.reader = [reread]() -> QCoro::Task<SnapshotPtr> {
            co_return reread ? std::make_shared<const AppSessionSnapshot>(*reread) : nullptr;
        };
        f.start();
        // Makes storing the binding fail while the backend's answer itself is good. It is entered
        // after start(), so the session has already loaded the old binding.
        f.sessionRepo->failures.insert(QStringLiteral("onLocationBound"), QStringLiteral("disk full"));
        f.rest->answer(ApiRoute::set_location, bindAnswer(8));
        f.choose(false);
        f.bloc->add(LocationBindingEvent::Submitted{QStringLiteral("Till 1"), std::nullopt});
        settle();
        // The outcome is unknown at this point, so the status stays at submitting. The checks at
        // 7999 ms and then 1 ms later pin the second reading to 8000 ms exactly.
        EXPECT_EQ(f.state().status, BindStatus::submitting());
        f.time.advance(7999);
        settle();
        EXPECT_EQ(f.state().status, BindStatus::submitting());
        f.time.advance(1);
        settle();
        if (c.success) {
            EXPECT_EQ(f.state().status.kind(), BindStatus::Kind::success);
            EXPECT_EQ(f.tokens->locationToken, std::optional<QString>(QStringLiteral("loc-token-new")));
        } else {
            ASSERT_EQ(f.state().status.kind(), BindStatus::Kind::failure);
            EXPECT_EQ(f.state().status.failure()->exception.message(), getFailure(FailureStrings::SERVER_ERROR));
            EXPECT_EQ(f.state().status.failure()->icon, FailureIcon::NetworkCheck);
            // The client holds the token of the binding the screen still shows.
            EXPECT_EQ(f.tokens->locationToken, std::optional<QString>(QStringLiteral("loc-old")));
        }
    }
}

TEST(LocationBinding, UndecodableBindingAnswerDoesNotStaySubmitting)
{
    BindingFixture f;
    f.start();
    // The message is well formed, but the token, location and device are missing, so no binding
    // can be read from this answer. The status must still leave submitting, and it does so with
    // the general server error.
    f.rest->answer(ApiRoute::set_location, QJsonObject{{"message", QJsonObject{}}});
    f.choose(false);
    f.bloc->add(LocationBindingEvent::Submitted{QStringLiteral("Till 1"), std::nullopt});
    settle();
    ASSERT_EQ(f.state().status.kind(), BindStatus::Kind::failure);
    EXPECT_EQ(f.state().status.failure()->exception.message(), getFailure(FailureStrings::SERVER_ERROR));
}

TEST(LocationBinding, RenameHandsTheAnswerToTheSession)
{
    BindingFixture f;
    f.sessionRepo->stored = snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), session::testing::location(3));
    f.start();
    // The answer has a device id but neither name nor message, so the success status carries an
    // empty name and an empty message. The device id still has to reach the session.
    f.rest->answer(ApiRoute::device_name_change, QJsonObject{{"device_id", "dev-1"}});
    f.bloc->add(LocationBindingEvent::RenameDeviceRequested{QStringLiteral("Till 5")});
    settle();
    EXPECT_EQ(f.state().status, BindStatus::renameSuccess({}, QString()));
    const auto* r = f.rest->last(ApiRoute::device_name_change);
    // Unlike the name check, a rename goes out under the location token and leaves the location id
    // to be added by the client, so the body holds nothing but the name.
    EXPECT_TRUE(r->options.useLocationToken);
    EXPECT_TRUE(r->options.injectLocationId);
    EXPECT_EQ(r->body, (QJsonObject{{"device_name", "Till 5"}}));
    EXPECT_EQ(f.session->snapshot()->deviceId, QStringLiteral("dev-1"));
}

TEST(LocationBinding, ValueForms)
{
    using E = LocationBindingEvent;
    // Two submissions that differ only in the access token compare as equal, and the text form
    // leaves the token out. A test or log that relies on either will not notice a different token.
    EXPECT_TRUE((E::Submitted{QStringLiteral("Till"), QStringLiteral("pat-a")}) == (E::Submitted{QStringLiteral("Till"), std::nullopt}));
    EXPECT_EQ((E::Submitted{QStringLiteral("Till"), QStringLiteral("pat-a")}).toString(),
              QStringLiteral("LocationBindingEvent.submitted(deviceName: Till)"));
    // The search text is shown by its length alone: "ma" becomes <2ch>.
    EXPECT_EQ((E::SearchChanged{QStringLiteral("ma"), QStringLiteral("ar")}).toString(),
              QStringLiteral("LocationBindingEvent.searchChanged(query: <2ch>, locale: ar)"));
    // Failures in a status are compared by identity, not by content. Two server errors made
    // separately are different, so a repeated failure still counts as a new state.
    const auto f1 = share(Failure::serverError());
    const auto f2 = share(Failure::serverError());
    EXPECT_NE(BindStatus::failed(f1), BindStatus::failed(f2));
    EXPECT_EQ(BindStatus::failed(f1), BindStatus::failed(f1));
    const QJsonObject msg{{"en", "Done"}, {"ar", "تم"}};
    // The order in which keys are written does not matter to a QJsonObject, so these two messages
    // are equal. The logout flag does take part in the comparison.
    EXPECT_EQ(BindStatus::success(msg, true), BindStatus::success(QJsonObject{{"ar", "تم"}, {"en", "Done"}}, true));
    EXPECT_NE(BindStatus::success(msg, true), BindStatus::success(msg, false));
    EXPECT_EQ(WizardSelection{}, WizardSelection{});
    // Not chosen and chosen as false are different selections, and in the same way a missing code
    // differs from a code that is present but empty.
    EXPECT_NE(WizardSelection{}, (WizardSelection{false, std::nullopt, std::nullopt}));
    EXPECT_NE((SelectLocationEntity{1, {}, std::nullopt}), (SelectLocationEntity{1, {}, QString()}));
    EXPECT_TRUE(LocationBindingState{}.toString().startsWith(
        QStringLiteral("LocationBindingState(selection: WizardSelection(isPersonalDevice: null, tenant: null, location: null), ")));
}

// There are two levels in the answer: the outer result says that the call succeeded, and the inner
// optional says that there is no device. The empty request list also shows that start() sends
// nothing by itself.
TEST(LocationBinding, CurrentDeviceAnswersNoDeviceWithoutAskingTheBackend)
{
    BindingFixture f;
    f.start();
    GetCurrentDeviceUsecase current(f.repo);
    const auto answer = QCoro::waitFor(current(GetCurrentDeviceParams{QStringLiteral("acme")}));
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
    EXPECT_TRUE(f.rest->requests.empty());
}
