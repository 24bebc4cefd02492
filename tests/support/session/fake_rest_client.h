/*
 * Answers session requests from a table of handlers keyed by route key, which tests fill with
 * answer() or refuse(). GET and POST share one path that records the request, finds the handler,
 * then returns its JSON or throws its exception. The verb is recorded but plays no part in the
 * lookup.
 */
#pragma once

#include "core/app_session/domain/session_rest_client.h"
#include "core/failures/rest_client_exception.h"

#include <QHash>
#include <functional>
#include <variant>
#include <vector>

namespace tavrin::session::testing {

// Answers by route key: a JSON body or a thrown RestClientException. Records every request.
class FakeRestClient final : public SessionRestClient {
public:
    using Answer = std::variant<QJsonValue, RestClientException>;
    QHash<QString, std::function<Answer(const SessionRequest&)>> routes;
    std::vector<std::pair<QString, SessionRequest>> requests; // method, request

    void answer(const QString& route, QJsonValue body)
    {
        routes.insert(route, [body](const SessionRequest&) { return Answer(body); });
    }
    void refuse(const QString& route, RestClientException e)
    {
        routes.insert(route, [e](const SessionRequest&) { return Answer(e); });
    }
    // Searches from the newest request back. The pointer leads into `requests`, so it is good only
    // until the next request is recorded, which may move the vector's elements.
    [[nodiscard]] const SessionRequest* last(const QString& route) const
    {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->second.routeKey == route)
                return &it->second;
        return nullptr;
    }

    QCoro::Task<QJsonValue> get(SessionRequest r) override { co_return handle(QStringLiteral("GET"), std::move(r)); }
    QCoro::Task<QJsonValue> post(SessionRequest r) override { co_return handle(QStringLiteral("POST"), std::move(r)); }

private:
    QJsonValue handle(const QString& method, SessionRequest r)
    {
        requests.emplace_back(method, r);
        auto it = routes.find(r.routeKey);
        // A route nobody scripted is refused with 404; the request has been recorded by then, so
        // last() still finds it.
        if (it == routes.end())
            throw RestClientException::customBackend(L10nText{QStringLiteral("Not found"), QStringLiteral("غير موجود")}, 404,
                                                     QJsonObject{});
        Answer a = (*it)(r);
        if (auto* e = std::get_if<RestClientException>(&a))
            throw *e;
        return std::get<QJsonValue>(a);
    }
};

} // namespace tavrin::session::testing
