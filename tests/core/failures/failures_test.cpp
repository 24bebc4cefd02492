/*
 * Checks how failures print, which icon they carry, how raw storage errors are sorted into kinds
 * with English and Arabic wording, and how a server message becomes bilingual text. Failures are
 * built by factory functions from an exception or a raw cause string, then read back through
 * helpers that classify or word them. The tests share no state, and the two larger ones push a
 * table of cases through one loop body.
 */
#include "core/failures/api_response.h"
#include "core/failures/failure.h"
#include "core/failures/failure_text.h"
#include "core/failures/local_failure.h"

#include <QJsonDocument>
#include <QSet>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(Failures, TextFormsKeepTheirPunctuation)
{
    const auto c = RestClientException::connection(getFailure(FailureStrings::SERVER_ERROR), 502, QStringLiteral("x"));
    EXPECT_EQ(c.toString(),
              QStringLiteral("ConnectionException(message: {en: Something Went Wrong!, ar: حدث خطأ ما !!},statusCode: 502,cause: x)"));
    const auto b = RestClientException::customBackend({QStringLiteral("a"), QStringLiteral("b")}, 422, QJsonObject{{"k", 1}});
    // The match is exact: this form ends with a comma before the closing parenthesis, and its
    // error object prints as compact JSON, so {"k", 1} reads {"k":1}.
    EXPECT_EQ(b.toString(), QStringLiteral("CustomBackendException(message: {en: a, ar: b},error: {\"k\":1},statusCode: 422,)"));
    const auto f = Failure::fromException(c);
    // The inner text comes from c itself, so only the wrapper is checked here; an absent message
    // prints as null.
    EXPECT_EQ(f.toString(), QStringLiteral("Failure(exception: ") + c.toString() + QStringLiteral(",message: null)"));
}

TEST(Failures, IconFollowsTheException)
{
    // Empty text, no status code and no cause still give the network icon, so it follows the kind
    // of exception and not its contents.
    EXPECT_EQ(Failure::fromException(RestClientException::connection({}, std::nullopt, {})).icon, FailureIcon::NetworkCheck);
    EXPECT_EQ(Failure::fromException(RestClientException::wrongResponseType(QStringLiteral("bad"))).icon, FailureIcon::Error);
}

TEST(LocalFailures, AStorageFailureSaysWhatToDoInBothLanguagesAndKeepsItsTechnicalText)
{
    struct Case {
        const char* cause;
        LocalFailureKind kind;
    };
    // SQLite's own words as its statements and the file system report them.
    const Case cases[] = {
        {"database or disk is full", LocalFailureKind::diskFull},
        {"disk I/O error: No space left on device", LocalFailureKind::diskFull},
        {"attempt to write a readonly database", LocalFailureKind::readOnly},
        {"unable to open database file: Read-only file system", LocalFailureKind::readOnly},
        {"database disk image is malformed", LocalFailureKind::damagedFile},
        {"file is not a database", LocalFailureKind::damagedFile},
        {"UNIQUE constraint failed: orders.uuid", LocalFailureKind::duplicate},
        {"UNIQUE constraint failed: order_items.id", LocalFailureKind::duplicate},
        {"database is locked", LocalFailureKind::other},
        {"no receipt renderer", LocalFailureKind::other},
        {"", LocalFailureKind::other},
    };
    // A set drops repeats, so the eleven rows shrink to one English sentence per kind. Two kinds
    // sharing a sentence would leave four instead of five.
    QSet<QString> sentences;
    for (const Case& c : cases) {
        const QString cause = QString::fromUtf8(c.cause);
        EXPECT_EQ(localFailureKind(cause), c.kind) << c.cause;
        const L10nText words = localFailureWords(c.kind);
        EXPECT_FALSE(words.en.isEmpty()) << c.cause;
        EXPECT_FALSE(words.ar.isEmpty()) << c.cause;
        EXPECT_NE(words.en, words.ar) << c.cause;
        sentences.insert(words.en);

        const Failure f = Failure::local(cause);
        EXPECT_TRUE(isLocalFailure(f));
        // The technical text stays for the log, never in what a person reads.
        EXPECT_EQ(failureText(f), cause);
        // QString::contains is true for an empty search text, so the row with the empty cause
        // would fail both checks.
        if (!cause.isEmpty()) {
            EXPECT_FALSE(f.exception.message().en.contains(cause)) << c.cause;
            EXPECT_FALSE(f.exception.message().ar.contains(cause)) << c.cause;
        }
        // A known kind is told in its own words; any other local failure keeps the general text.
        EXPECT_EQ(f.exception.message(),
                  c.kind == LocalFailureKind::other ? getFailure(FailureStrings::SERVER_ERROR) : words)
            << c.cause;
    }
    EXPECT_EQ(sentences.size(), 5) << "one sentence per kind";
    EXPECT_FALSE(isLocalFailure(Failure::serverError()));
}

TEST(ApiResponse, PlainTextMessageIsGivenInBothLanguages)
{
    struct Case {
        const char* json;
        std::optional<L10nText> expected;
    };
    const Case cases[] = {
        {R"({"message":"Done"})", L10nText{"Done", "Done"}},
        {R"({"message":{"en":"Saved","ar":"تم"}})", L10nText{"Saved", "تم"}},
        {R"({})", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto doc = QJsonDocument::fromJson(c.json);
        const auto r = ApiResponse::fromMap(doc.object());
        // An object without a message still parses: the response is there and only its message is
        // nullopt. ASSERT ends the test on a miss, because r is dereferenced next.
        ASSERT_TRUE(r.has_value()) << c.json;
        EXPECT_EQ(r->message, c.expected) << c.json;
    }
}
