/*
 * Tests the gate that tells whether a POS session is open and closes it, using a real database,
 * scripted backend answers and a switch for an open card payment. A close publishes loading, then
 * needs an open session, no unsynced orders and no open card payment before a request is sent. The
 * session rows are deleted after an answer that holds a session object; a refusal leaves them in
 * place. The last tests cover the answer check, the text forms and the mapping of a stored session
 * without the bloc.
 */
#include "features/point_of_sale/data/mappers/pos_mappers.h"
#include "features/point_of_sale/view/state/pos_session_gate_bloc.h"

#include "core/components/database/database_test_support.h"
#include "core/state/bloc_observer.h"
#include "core/components/database/src/daos/session_dao.h"
#include "support/bloc_recorder.h"
#include "support/fake_dio.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using db::testing::await;
using State = PosSessionGateState;
namespace ev = gate_event;
using tavrin::testing::FakeDio;

// Text that does not parse gives an empty object, so a typo in a test's JSON shows up as missing
// keys and not as a parse error.
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

class SessionGateTest : public db::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the bloc is built on *db. The lambda reads cardOpen at
        // the time of the call, so a test can change it after the bloc exists.
        DatabaseTest::SetUp();
        remote = std::make_shared<PosSessionRemoteDataSource>(dio);
        bloc = std::make_unique<PosSessionGateBloc>(remote, *db, [this] { return cardOpen; });
    }
    void openSession(std::optional<QString> token = QStringLiteral("PAT-31"))
    {
        db::PosSessionsCompanion s;
        s.id = qint64(31);
        s.openedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
        s.status = QStringLiteral("open");
        s.personalAccessToken = token;
        ASSERT_TRUE(await(db->sessionDao().upsertRemoteSession(s)));
        // Reuses the same values for a second, closed session. Tests can then see that the open
        // one is picked, and count two rows before a close and none after it.
        s.id = qint64(30);
        s.status = QStringLiteral("closed");
        ASSERT_TRUE(await(db->sessionDao().upsertRemoteSession(s)));
    }
    // One order of the session waiting in the outbox with `status`.
    void pendingOrder(const QString& status)
    {
        // The outbox row points to the order by its id as text, '-1', and the order points to
        // session 31. That chain ties the waiting operation to the session being closed.
        run<int>([status](db::Executor& ex) {
            ex.execute(QStringLiteral("INSERT INTO orders (id, uuid, status, pos_session_id) VALUES (-1, 'u-1', 'completed', 31)"));
            return ex.execute(QStringLiteral("INSERT INTO outbox_ops (type, entity_id, operation, payload_json, idempotency_key, status) "
                                             "VALUES ('order', '-1', 'create', '{}', 'k-1', ?)"),
                              {status});
        });
    }
    ev::CloseSession close(std::optional<QString> reason = std::nullopt) const
    {
        return ev::CloseSession{42, QStringLiteral("1234"), 350.5, std::move(reason)};
    }

    std::shared_ptr<FakeDio> dio = tavrin::testing::scriptedDio();
    std::shared_ptr<PosSessionRemoteDataSource> remote;
    std::unique_ptr<PosSessionGateBloc> bloc;
    bool cardOpen = false;
};

TEST_F(SessionGateTest, CheckAnswersWhetherASessionIsOpen)
{
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::CheckSession{}}, {State::noSession()}));
    openSession();
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::CheckSession{}}, {State::hasSession()}));

    // Started again with the keyring locked: the file still says the session is open.
    bloc.reset();
    open();
    secure->failWith(QStringLiteral("org.freedesktop.secrets: collection is locked"));
    bloc = std::make_unique<PosSessionGateBloc>(remote, *db, [this] { return cardOpen; });
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::CheckSession{}}, {State::hasSession()}));
}

TEST_F(SessionGateTest, AClosedSessionSendsTheRequestWithTheSessionTokenAndRemovesEverySessionRow)
{
    openSession();
    // The answer is queued before the event is sent, so it is ready when the bloc makes its
    // request.
    dio->script.append(QJsonValue(obj(R"({"session": {"id": 31, "status": "closed"}})")));
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {close()}, {State::loading(), State::noSession()}));
    ASSERT_EQ(dio->requests.size(), 1u);
    const auto& call = dio->requests.front();
    EXPECT_EQ(call.route, net::ApiRoute::posSyncPush);
    // The request uses the token stored with the session, and the location token must stay off at
    // the same time.
    EXPECT_TRUE(call.options.usePAT);
    EXPECT_EQ(call.options.accessToken, QStringLiteral("PAT-31"));
    EXPECT_FALSE(call.options.useLocationToken);
    const QJsonObject body = call.body;
    EXPECT_EQ(body.value("method").toString(), QStringLiteral("post"));
    EXPECT_EQ(body.value("query").toString(), QStringLiteral("/closeSession"));
    const QJsonObject data = body.value("data").toObject();
    EXPECT_EQ(data.value("pin").toString(), QStringLiteral("1234"));
    EXPECT_EQ(data.value("user_id").toInteger(), 42);
    EXPECT_EQ(data.value("pos_session_id").toInteger(), 31);
    EXPECT_DOUBLE_EQ(data.value("closing_cash_amount").toDouble(), 350.5);
    // The key is sent even when no reason was given, with JSON null as its value.
    ASSERT_TRUE(data.contains("reason_of_cash_difference"));
    EXPECT_TRUE(data.value("reason_of_cash_difference").isNull());
    // The older closed session 30 goes too, not just the one that was closed now.
    EXPECT_EQ(count(QStringLiteral("pos_sessions")), 0);
}

// Every line the application's observer would log of the gate, states and events.
class RecordingObserver final : public BlocObserver {
public:
    void onEvent(const BlocBase&, const QString& event) override { lines << event; }
    // Keeps the state before and after each change, so a PIN that reached a state would be caught
    // as well as one in an event.
    void onChange(const BlocBase&, const QString& current, const QString& next) override { lines << current << next; }
    QStringList lines;
};

TEST_F(SessionGateTest, ThePinReachesTheRequestButNoLoggedLine)
{
    auto observer = std::make_shared<RecordingObserver>();
    BlocObserver::install(observer);
    openSession();
    // A refusal is scripted so that the error state passes through the observer too, not just the
    // event and the loading state.
    dio->script.append(fail(tavrin::testing::refused(422, obj(R"({"message": "Invalid employee ID or PIN"})"))));
    bloc->add(ev::CloseSession{42, QStringLiteral("908172"), 10, QStringLiteral("note")});
    const bool answered = tavrin::testing::waitUntil([&] { return bloc->state().kind == State::Kind::error; });
    // The observer is shared by the whole process, so it is taken out before the first ASSERT; a
    // failure there would otherwise leave it installed for the following tests.
    BlocObserver::install(nullptr);
    ASSERT_TRUE(answered);
    EXPECT_EQ(dio->requests.front().body.value("data").toObject().value("pin").toString(), QStringLiteral("908172"));
    // Without this check the loop below would pass on an empty log and prove nothing.
    ASSERT_FALSE(observer->lines.isEmpty());
    for (const QString& line : observer->lines)
        EXPECT_FALSE(line.contains(QStringLiteral("908172"))) << line.toStdString();
}

TEST_F(SessionGateTest, WithoutAnOpenSessionNothingIsSent)
{
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {close()},
                                              {State::loading(), State::error(PosSessionGateBloc::kNoActiveSession)}));
    EXPECT_TRUE(dio->requests.empty());
}

TEST_F(SessionGateTest, ASessionWithUnsyncedOrdersOrAnOpenCardPaymentStaysOpen)
{
    openSession();
    // An operation counts as unsynced in each of these states, including "sending", where the
    // outcome is not known yet.
    for (const char* status : {"pending", "failed", "sending"}) {
        // Each round inserts the same ids again, so the rows of the round before have to go first.
        run<int>([](db::Executor& ex) {
            ex.execute(QStringLiteral("DELETE FROM outbox_ops"));
            return ex.execute(QStringLiteral("DELETE FROM orders"));
        });
        pendingOrder(QString::fromLatin1(status));
        EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {close()},
                                                  {State::loading(), State::error(PosSessionGateBloc::kOrdersNotSynced)}))
            << status;
    }
    EXPECT_TRUE(dio->requests.empty());

    // Clears the outbox but leaves the order itself. The next close gets past the sync check, so
    // it is the outbox entry that blocked it, and the card check can now be seen.
    run<int>([](db::Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM outbox_ops")); });
    cardOpen = true;
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {close()},
                                              {State::loading(), State::error(PosSessionGateBloc::kOpenCardPayment)}));
    EXPECT_TRUE(dio->requests.empty());
    EXPECT_EQ(count(QStringLiteral("pos_sessions")), 2);
}

TEST_F(SessionGateTest, ARefusedCloseShowsTheBackendsMessageAndKeepsTheRows)
{
    openSession();
    dio->script.append(fail(tavrin::testing::refused(422, obj(R"({"message": {"en": "Invalid employee ID or PIN", "ar": "رمز خاطئ"}})"))));
    // The backend's message has one text for each language, and both must arrive in the error
    // state.
    EXPECT_TRUE(tavrin::testing::expectStates(
        *bloc, {close()},
        {State::loading(), State::error({QStringLiteral("Invalid employee ID or PIN"), QStringLiteral("رمز خاطئ")})}));
    // A success status without the session object is no close either.
    dio->script.append(QJsonValue(obj(R"({"data": {}})")));
    bloc->add(close(QString()));
    // The state is still the error from the first close, so the kind alone could match at once;
    // waiting for the second request makes sure the new attempt was made.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return bloc->state().kind == State::Kind::error && dio->requests.size() == 2; }));
    // A given reason travels as a JSON string, unlike a missing one, which is sent as null.
    EXPECT_TRUE(dio->requests[1].body.value("data").toObject().value("reason_of_cash_difference").isString());
    EXPECT_EQ(count(QStringLiteral("pos_sessions")), 2);
}

TEST_F(SessionGateTest, WithoutASessionTokenTheClientChoosesItsDefaultToken)
{
    openSession(std::nullopt);
    // An empty session object is enough to count as closed; its fields are not needed.
    dio->script.append(QJsonValue(obj(R"({"session": {}})")));
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {close()}, {State::loading(), State::noSession()}));
    EXPECT_FALSE(dio->requests.front().options.usePAT);
    EXPECT_FALSE(dio->requests.front().options.useLocationToken);
}

TEST(PosSessionAnswers, TheAnswerCheckTakesTheBackendsMessage)
{
    struct Case {
        std::optional<int> status;
        const char* body;
        std::optional<L10nText> message; // none: the answer passes
    };
    // Statuses from 200 to 299 pass whatever the message says, while a redirect, an error or no
    // status at all fails. A plain string message is used for both languages, and a body without a
    // message gives "Unknown error" with an empty second text.
    const Case cases[] = {
        {200, R"({"message": "ok"})", std::nullopt},
        {299, "{}", std::nullopt},
        {302, R"({"message": {"en": "Moved", "ar": "نقل"}})", L10nText{"Moved", "نقل"}},
        {422, R"({"message": "Wrong PIN"})", L10nText{"Wrong PIN", "Wrong PIN"}},
        {500, "{}", L10nText{"Unknown error", ""}},
        {std::nullopt, "{}", L10nText{"Unknown error", ""}},
    };
    for (const auto& c : cases) {
        const auto failure = PosSessionRemoteDataSource::answerCheck(c.status, obj(c.body));
        ASSERT_EQ(failure.has_value(), c.message.has_value()) << c.body;
        // Passing cases have no failure to look into, and the ASSERT above has already checked
        // that this was expected.
        if (failure) {
            EXPECT_EQ(failure->exception.message(), *c.message) << c.body;
            EXPECT_EQ(failure->exception.kind(), RestClientException::Kind::CustomBackend);
        }
    }
}

TEST(PosSessionValues, TextFormsAndTheSessionMapping)
{
    const QString text = describe(PosSessionGateEvent(ev::CloseSession{7, QStringLiteral("908172"), 100.25, std::nullopt}));
    EXPECT_EQ(text, QStringLiteral("PosSessionGateEvent.closeSession(userId: 7, closingCashAmount: 100.25, reasonOfCashDifference: null)"));
    // The event does carry the PIN, but its text form leaves the field out entirely instead of
    // masking it.
    EXPECT_FALSE(text.contains(QStringLiteral("908172")));
    EXPECT_EQ(State::error({QStringLiteral("a"), QStringLiteral("b")}).toString(),
              QStringLiteral("PosSessionGateState.error(message: {en: a, ar: b})"));

    db::PosSession row;
    row.id = 31;
    // A row without a configuration still maps to an entity, just one with no configuration set.
    auto plain = PosSessionToEntity::toEntity(row);
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->configuration.has_value());
    row.posConfiguration = QStringLiteral(R"({"id": 3, "payment_methods": ["cash"]})");
    EXPECT_EQ(PosSessionToEntity::toEntity(row)->configuration->paymentMethods, QStringList{QStringLiteral("cash")});
    // Here payment_methods is a string where a list is needed. The whole mapping then fails, so a
    // malformed configuration is not mistaken for a missing one.
    row.posConfiguration = QStringLiteral(R"({"payment_methods": "cash"})");
    EXPECT_FALSE(PosSessionToEntity::toEntity(row).has_value());
}

} // namespace
} // namespace tavrin::pos
