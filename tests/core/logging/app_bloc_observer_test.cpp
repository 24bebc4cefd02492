/*
 * Follows bloc activity into log records and checks that no credential gets through. The fixture
 * installs an AppBlocObserver on its own logger; a small bloc is then fed events, and the observer
 * turns each event, transition and handler error into a record whose lines are compared. The
 * Redaction tests call the masking functions directly on plain strings. The observer is installed
 * process-wide, so the fixture has to remove it again.
 */
#include "core/logging/app_bloc_observer.h"
#include "core/logging/logger.h"
#include "core/logging/redaction.h"
#include "core/state/bloc.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {
// toString writes the password in clear on purpose for these tests: whatever hides it in a record
// must be the logging side.
struct SignIn {
    QString email;
    QString password;
    QString toString() const { return QStringLiteral("SignIn(email: %1, password: %2)").arg(email, password); }
};
struct Note {
    QString text;
    QString toString() const { return QStringLiteral("Note(text: ") + text + QLatin1Char(')'); }
};
struct Fail {
    QString toString() const { return QStringLiteral("Fail()"); }
};
// The printed form carries a pin in every state, so a transition record has something to mask even
// when the event has not.
struct FormState {
    QString status;
    bool operator==(const FormState&) const = default;
    QString toString() const { return QStringLiteral("FormState.") + status + QStringLiteral("(pin: 4321)"); }
};

class FormBloc : public Bloc<std::variant<SignIn, Note, Fail>, FormState> {
public:
    FormBloc() : Bloc(FormState{QStringLiteral("idle")}, QStringLiteral("FormBloc"))
    {
        // One handler for each kind of record: SignIn emits a state and so gives an event and a
        // transition, Note emits nothing and gives the event alone, and Fail throws with a secret
        // inside the exception text.
        on<SignIn>([](const SignIn&, Emitter emit) { emit(FormState{QStringLiteral("busy")}); });
        on<Note>([](const Note&, Emitter) {});
        on<Fail>([](const Fail&, Emitter) { throw std::runtime_error("token=abc123 rejected"); });
    }
};

struct ObserverFixture : ::testing::Test {
    LoggerLogging log;
    std::vector<LogMessage> records;
    void SetUp() override
    {
        log.setConsole({});
        log.installMessageHandler();
        QObject::connect(&log, &Logger::logged, [this](const LogMessage& m) { records.push_back(m); });
        BlocObserver::install(std::make_shared<AppBlocObserver>(log));
    }
    // The observer was built on this fixture's logger, which is destroyed after the test, so it
    // must not stay installed for blocs created later.
    void TearDown() override { BlocObserver::install(nullptr); }
};
} // namespace

TEST(Redaction, MasksCredentialFieldsAndLeavesTheRest)
{
    // Field names are matched, not mere fragments of them: "shipping" contains "pin" and "company"
    // contains "pan", yet both keep their values. "code" alone is masked while employeeCode and
    // statusCode are not. A null value stays readable, since it shows that nothing was set.
    const std::vector<std::pair<QString, QString>> table{
        {"SignIn(email: a@b.c, password: hunter2)", "SignIn(email: a@b.c, password: ****)"},
        {R"({"access_token":"eyJ.x.y","tenant":"acme"})", R"({"access_token":"****","tenant":"acme"})"},
        {"Close(employeeCode: 77, pin: 1234)", "Close(employeeCode: 77, pin: ****)"},
        {"Verify(otp: 998877) Hand(code: 4455)", "Verify(otp: ****) Hand(code: ****)"},
        {"Terminal(terminalKey: k-1, userToken: t)", "Terminal(terminalKey: ****, userToken: ****)"},
        {"Reply(statusCode: 404, shipping: fast, passengers: 3)", "Reply(statusCode: 404, shipping: fast, passengers: 3)"},
        {"Login(password: null)", "Login(password: null)"},
        // A bare value runs to the end of its field, spaces and commas included.
        {"SignIn(email: a@b.c, password: my secret)", "SignIn(email: a@b.c, password: ****)"},
        {"SignIn(password: my, secret, email: a@b.c)", "SignIn(password: ****, email: a@b.c)"},
        {"password: my secret", "password: ****"},
        {"token=abc123 rejected", "token=**** rejected"},
        // Nested and escaped JSON.
        {R"({"user":{"name":"Huda","password":"x y"}})", R"({"user":{"name":"Huda","password":"****"}})"},
        {R"(Failure(body: {\"password\":\"hunter2\",\"tenant\":\"acme\"}))",
         R"(Failure(body: {\"password\":\"****\",\"tenant\":\"acme\"}))"},
        // Headers and the card and terminal fields.
        {"Authorization: Bearer eyJ.a.b", "Authorization: ****"},
        {"sent with Bearer eyJ.a.b to /me", "sent with Bearer **** to /me"},
        {"Pay(jwt: j1, nearpay_jwt: j2, pan: 4111111111111111, cvv: 123, amount: 5)",
         "Pay(jwt: ****, nearpay_jwt: ****, pan: ****, cvv: ****, amount: 5)"},
        {R"({"pan":"4111111111111111","company":"x","span":2})", R"({"pan":"****","company":"x","span":2})"},
        // A value cut short is masked to the end.
        {R"({"password":"hunt)", R"({"password":"****)"},
    };
    for (const auto& [in, out] : table)
        EXPECT_EQ(redactSecrets(in), out) << in.toStdString();
}

TEST(Redaction, CutBeforeRedactingKeepsSecretsOut)
{
    // A huge text is cut well past the limit before it is scanned; the mask still covers a
    // value that runs across the cut.
    const QString longWord(100000, QLatin1Char('w'));
    // The prefix "Failure(message: " takes 17 of the 30 characters, which leaves room for 13
    // letters.
    EXPECT_EQ(redactAndCut(QStringLiteral("Failure(message: ") + longWord + QLatin1Char(')'), 30),
              QStringLiteral("Failure(message: wwwwwwwwwwwww"));
    const QString hidden = QStringLiteral("X(password: ") + QString(50000, QLatin1Char('s')) + QLatin1Char(')');
    const QString cut = redactAndCut(hidden, 100);
    // The closing bracket lies beyond the early cut, so the mask ends the text although the result
    // is far shorter than the limit of 100.
    EXPECT_EQ(cut, QStringLiteral("X(password: ****"));
    // "X(token: " has no double t of its own, so finding one would mean that part of the value
    // leaked.
    EXPECT_FALSE(redactAndCut(QStringLiteral("X(token: ") + QString(20000, QLatin1Char('t')), 100).contains(QStringLiteral("tt")));
}

TEST_F(ObserverFixture, EventLineIsRedactedThenCutTo200)
{
    FormBloc bloc;
    bloc.add(Note{QString(250, QLatin1Char('x'))});
    ASSERT_EQ(records.size(), 1u);
    const QStringList lines = records[0].message.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Bloc: FormBloc | Note"));
    // The limit covers the event text without the "Event: " label. "Note(text: " is 11 characters,
    // so 189 of the 250 letters remain and the closing bracket is dropped.
    EXPECT_EQ(lines[1], QStringLiteral("Event: ") + (QStringLiteral("Note(text: ") + QString(250, 'x')).left(200));

    // The cut applies to the redacted text: a long password leaves only the mask behind.
    records.clear();
    bloc.add(SignIn{QStringLiteral("a@b.c"), QString(300, QLatin1Char('s'))});
    ASSERT_FALSE(records.empty());
    // The closing bracket is still there, which a cut made before masking would have removed along
    // with the end of the password.
    EXPECT_EQ(records[0].message.split('\n')[1], QStringLiteral("Event: SignIn(email: a@b.c, password: ****)"));
}

TEST_F(ObserverFixture, TransitionNamesTheEventAndBothStatesAndMasksTheNewState)
{
    FormBloc bloc;
    bloc.add(SignIn{QStringLiteral("a@b.c"), QStringLiteral("pw")});
    ASSERT_EQ(records.size(), 2u);
    const QStringList lines = records[1].message.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Bloc: FormBloc | SignIn"));
    // Both states appear here without their bracketed fields; only the new state is written in
    // full, on the next line.
    EXPECT_EQ(lines[1], QStringLiteral("Transition: FormState.idle => FormState.busy"));
    EXPECT_EQ(lines[2], QStringLiteral("New State: FormState.busy(pin: ****)"));
    // The event record comes first and the transition second, and the raw password may appear in
    // neither.
    for (const auto& r : records)
        EXPECT_FALSE(r.message.contains(QStringLiteral("pw)"))) << r.message.toStdString();
}

TEST_F(ObserverFixture, HandlerErrorIsAnErrorRecordWithoutTheSecret)
{
    FormBloc bloc;
    bloc.add(Fail{});
    // Gives work queued on the event loop a chance to run before the last record is read.
    QCoreApplication::processEvents();
    ASSERT_FALSE(records.empty());
    const LogMessage& last = records.back();
    EXPECT_EQ(last.level, LoggerLevel::error);
    EXPECT_EQ(last.message, QStringLiteral("Bloc: FormBloc | token=**** rejected"));
}
