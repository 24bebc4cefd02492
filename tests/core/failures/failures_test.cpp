#include "core/failures/api_response.h"
#include "core/failures/failure.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(Failures, TextFormsKeepTheirPunctuation)
{
    const auto c = RestClientException::connection(getFailure(FailureStrings::SERVER_ERROR), 502, QStringLiteral("x"));
    EXPECT_EQ(c.toString(),
              QStringLiteral("ConnectionException(message: {en: Something Went Wrong!, ar: حدث خطأ ما !!},statusCode: 502,cause: x)"));
    const auto b = RestClientException::customBackend({QStringLiteral("a"), QStringLiteral("b")}, 422, QJsonObject{{"k", 1}});
    EXPECT_EQ(b.toString(), QStringLiteral("CustomBackendException(message: {en: a, ar: b},error: {\"k\":1},statusCode: 422,)"));
    const auto f = Failure::fromException(c);
    EXPECT_EQ(f.toString(), QStringLiteral("Failure(exception: ") + c.toString() + QStringLiteral(",message: null)"));
}

TEST(Failures, IconFollowsTheException)
{
    EXPECT_EQ(Failure::fromException(RestClientException::connection({}, std::nullopt, {})).icon, FailureIcon::NetworkCheck);
    EXPECT_EQ(Failure::fromException(RestClientException::wrongResponseType(QStringLiteral("bad"))).icon, FailureIcon::Error);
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
        ASSERT_TRUE(r.has_value()) << c.json;
        EXPECT_EQ(r->message, c.expected) << c.json;
    }
}
