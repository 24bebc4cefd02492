/*
 * Turns text typed into the palette into a found, not found or error answer by awaiting a search
 * function the caller hands in. Each factory moves that function into a coroutine lambda, so the
 * returned verifier owns what it calls. Inventory and orders read a failure out of a Result, while
 * customers turns an exception into an error.
 */
#include "features/palette/application/search_verifiers.h"

#include "core/networking/dio_manager.h"
#include "core/utils/phone_match_key.h"

#include <QJsonObject>
#include <QUrl>

namespace tavrin::palette {

QString inventorySearchQuery(const QString& q)
{
    // Appended one at a time: the object would sort per_page first.
    QUrl url = net::withQuery(QUrl(), QJsonObject{{QStringLiteral("search_query"), q}});
    url = net::withQuery(url, QJsonObject{{QStringLiteral("per_page"), 1}});
    return url.toString(QUrl::FullyEncoded);
}

SearchVerifier inventoryVerifier(InventoryCount countItems)
{
    // The capture lives in the closure and not in the coroutine frame, so the verifier must
    // outlive the task it returned; q is a by-value parameter and is kept in the frame.
    return [countItems = std::move(countItems)](QString q) -> QCoro::Task<SearchVerification> {
        const Result<qsizetype> count = co_await countItems(inventorySearchQuery(q));
        if (!count)
            co_return SearchVerificationError{count.error()};
        if (*count > 0)
            co_return SearchVerificationFound{};
        co_return SearchVerificationNotFound{};
    };
}

SearchVerifier customersVerifier(CustomerSearch searchRemote)
{
    return [searchRemote = std::move(searchRemote)](QString q) -> QCoro::Task<SearchVerification> {
        const QString key = phoneMatchKey(q);
        // Text that yields no phone key ends as not found before a remote search is made.
        if (key.isEmpty())
            co_return SearchVerificationNotFound{};
        qsizetype found = 0;
        try {
            found = co_await searchRemote(key);
        } catch (...) {
            co_return SearchVerificationError{};
        }
        if (found > 0)
            co_return SearchVerificationFound{};
        co_return SearchVerificationNotFound{};
    };
}

SearchVerifier ordersVerifier(OrdersFirstPage firstPage)
{
    return [firstPage = std::move(firstPage)](QString q) -> QCoro::Task<SearchVerification> {
        Result<OrdersPageFound> found = co_await firstPage(q);
        if (!found)
            co_return SearchVerificationError{found.error()};
        if (!found->page.has_value())
            co_return SearchVerificationNotFound{};
        co_return SearchVerificationFound{std::move(found->page)};
    };
}

} // namespace tavrin::palette
