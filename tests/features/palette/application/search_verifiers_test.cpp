/*
 * Checks how typed text becomes a search request and how the reply becomes one of three answers:
 * found, not found or error. Each verifier is built around a coroutine lambda that stands in for
 * the fetch and replies from local variables. A test therefore builds its verifier once and
 * changes those variables between runs. No backend or clock takes part, and each run is waited for
 * before the next reply is set.
 */
#include "core/networking/api_pagination_params.h"
#include "features/palette/application/search_verifiers.h"

#include <QUrlQuery>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrin;
using namespace tavrin::palette;

namespace {

// Builds a new value on each call, so comparing a returned failure with a second call checks equal
// content, not the same object.
Failure serverDown()
{
    return Failure::fromException(RestClientException::client(L10nText{QStringLiteral("Down"), QStringLiteral("متوقف")},
                                                              QStringLiteral("503")));
}

// Blocks until the task ends. An exception leaving the verifier would come out here, so the
// customers test also shows that a throwing search is turned into an answer.
SearchVerification run(const SearchVerifier& verifier, const QString& text)
{
    return QCoro::waitFor(verifier(text));
}

} // namespace

// The texts hold characters with a meaning of their own in a query. Left raw, "milk & honey" would
// split at the ampersand into search_query, a stray " honey" and per_page: three items where two
// are expected.
TEST(SearchVerifiers, InventoryQueryKeepsTheTextInsideOneValue)
{
    for (const QString& text : {QStringLiteral("milk & honey"), QStringLiteral("a=b"), QStringLiteral("1+1"), QStringLiteral("SKU-1")}) {
        SCOPED_TRACE(text.toStdString());
        const QString query = inventorySearchQuery(text);
        ASSERT_TRUE(query.startsWith(QStringLiteral("?search_query="))) << query.toStdString();
        ASSERT_TRUE(query.endsWith(QStringLiteral("&per_page=1"))) << query.toStdString();
        // The leading question mark is cut off, as QUrlQuery would otherwise read it as part of
        // the first key.
        const QUrlQuery parsed(query.mid(1));
        EXPECT_EQ(parsed.queryItems().size(), 2);
        EXPECT_EQ(parsed.queryItemValue(QStringLiteral("search_query"), QUrl::FullyDecoded), text);
        EXPECT_FALSE(query.contains(QLatin1Char(' ')));
        // As the REST client appends it to the inventory route.
        const QUrl sent(net::ApiPaginationParams{query}.appendTo(QStringLiteral("https://api.test/stock")));
        const QUrlQuery arrived(sent);
        EXPECT_EQ(arrived.queryItems().size(), 2);
        // Escaping the text a second time on the way would fail here: an ampersand sent as %2526
        // decodes to %26, not back to itself.
        EXPECT_EQ(arrived.queryItemValue(QStringLiteral("search_query"), QUrl::FullyDecoded), text);
    }
}

TEST(SearchVerifiers, InventoryAnswersFromTheItemCount)
{
    QString asked;
    Result<qsizetype> answer = 0;
    // asked and answer are captured by reference, so each assignment below sets the next reply. A
    // coroutine lambda reaches its captures through the closure, which must stay alive until the
    // task ends; run waits for that.
    const SearchVerifier verify = inventoryVerifier([&](QString q) -> QCoro::Task<Result<qsizetype>> {
        asked = q;
        co_return answer;
    });

    answer = 1;
    EXPECT_TRUE(std::holds_alternative<SearchVerificationFound>(run(verify, QStringLiteral("milk"))));
    EXPECT_EQ(asked, inventorySearchQuery(QStringLiteral("milk")));
    // A count of 0 is a successful reply, so it gives not found and never the error answer.
    answer = 0;
    EXPECT_TRUE(std::holds_alternative<SearchVerificationNotFound>(run(verify, QStringLiteral("milk"))));
    answer = std::unexpected(serverDown());
    const SearchVerification failed = run(verify, QStringLiteral("milk"));
    ASSERT_TRUE(std::holds_alternative<SearchVerificationError>(failed));
    ASSERT_TRUE(std::get<SearchVerificationError>(failed).failure.has_value());
    EXPECT_EQ(*std::get<SearchVerificationError>(failed).failure, serverDown());
}

TEST(SearchVerifiers, CustomersSearchThePhoneKey)
{
    QStringList searched;
    qsizetype matches = 1;
    bool throws = false;
    // This fetch returns a bare count with no Result around it, so throwing is its only way to
    // fail.
    const SearchVerifier verify = customersVerifier([&](QString key) -> QCoro::Task<qsizetype> {
        searched << key;
        if (throws)
            throw std::runtime_error("socket closed");
        co_return matches;
    });

    EXPECT_TRUE(std::holds_alternative<SearchVerificationNotFound>(run(verify, QStringLiteral("Sara"))));
    EXPECT_TRUE(searched.isEmpty()) << "a text without digits makes no request";

    EXPECT_TRUE(std::holds_alternative<SearchVerificationFound>(run(verify, QStringLiteral("00966551234567"))));
    // 00966551234567 is searched as 551234567, without its 00966 prefix. Comparing the whole list
    // also shows that this was the only request so far.
    EXPECT_EQ(searched, QStringList{QStringLiteral("551234567")});

    matches = 0;
    EXPECT_TRUE(std::holds_alternative<SearchVerificationNotFound>(run(verify, QStringLiteral("0551234567"))));

    throws = true;
    const SearchVerification failed = run(verify, QStringLiteral("0551234567"));
    ASSERT_TRUE(std::holds_alternative<SearchVerificationError>(failed));
    // An exception carries no Failure to pass on, so the error answer comes without one, unlike
    // the inventory and orders errors.
    EXPECT_FALSE(std::get<SearchVerificationError>(failed).failure.has_value());
}

TEST(SearchVerifiers, OrdersHandTheFoundPageOn)
{
    // A type known only to this test: the verifier has to carry the page through without knowing
    // what it is.
    struct Page {
        int orders;
    };
    // A default OrdersPageFound is a successful search that found no page, which gives not found.
    Result<OrdersPageFound> answer = OrdersPageFound{};
    const SearchVerifier verify = ordersVerifier([&](QString) -> QCoro::Task<Result<OrdersPageFound>> { co_return answer; });

    EXPECT_TRUE(std::holds_alternative<SearchVerificationNotFound>(run(verify, QStringLiteral("1042"))));
    answer = OrdersPageFound{Page{2}};
    const SearchVerification found = run(verify, QStringLiteral("1042"));
    ASSERT_TRUE(std::holds_alternative<SearchVerificationFound>(found));
    // The value form of any_cast throws on a type mismatch, so this also proves that the entity is
    // the Page itself and not a wrapper around it.
    EXPECT_EQ(std::any_cast<Page>(std::get<SearchVerificationFound>(found).entity).orders, 2);
    answer = std::unexpected(serverDown());
    const SearchVerification failed = run(verify, QStringLiteral("1042"));
    ASSERT_TRUE(std::holds_alternative<SearchVerificationError>(failed));
    EXPECT_TRUE(std::get<SearchVerificationError>(failed).failure.has_value());
}
