#pragma once

#include "core/failures/rest_client_exception.h"
#include "core/networking/dio_delegate.h"
#include "core/time/clock.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace tavrin::testing {

// The one way to the backend, answered by route (a JSON body or a refusal, which reaches the
// caller as the Failure the REST client makes of it) or from a script taken in order. Records
// every request. Decoding is the real delegate's.
class FakeDio final : public net::DioDelegate {
public:
    using Answer = std::variant<QJsonValue, RestClientException>;
    struct Request {
        net::HttpMethod method;
        net::ApiRoute route;
        net::RequestOptions options;
        QJsonObject body; // the JSON body, empty when none
    };
    QHash<net::ApiRoute, std::function<Answer(const Request&)>> routes;
    // Answers, in order, for the requests no route answers.
    QList<Result<QJsonValue>> script;
    // What a request neither a route nor the script answers gets; none: "Not found" (404).
    std::optional<Result<QJsonValue>> otherwise;
    std::vector<Request> requests;
    // With `timers`, the answer of a route listed here comes that many milliseconds later.
    TimerFactory* timers = nullptr;
    QHash<net::ApiRoute, int> latencyMs;

    void answer(net::ApiRoute route, QJsonValue body)
    {
        routes.insert(route, [body](const Request&) { return Answer(body); });
    }
    void refuse(net::ApiRoute route, RestClientException e)
    {
        routes.insert(route, [e](const Request&) { return Answer(e); });
    }
    [[nodiscard]] const Request* last(net::ApiRoute route) const
    {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->route == route)
                return &*it;
        return nullptr;
    }
    [[nodiscard]] int count(net::ApiRoute route) const
    {
        return static_cast<int>(std::ranges::count_if(requests, [&](const Request& r) { return r.route == route; }));
    }

protected:
    QCoro::Task<Result<QJsonValue>> exchange(net::HttpMethod method, net::ApiRoute route, net::RequestOptions options) override
    {
        const auto* json = std::get_if<QJsonObject>(&options.body);
        requests.push_back(Request{method, route, options, json ? *json : QJsonObject{}});
        const Request seen = requests.back();
        if (timers && latencyMs.value(route) > 0)
            co_await delay(*timers, latencyMs.value(route));
        if (auto it = routes.find(route); it != routes.end()) {
            const Answer a = (*it)(seen);
            if (const auto* e = std::get_if<RestClientException>(&a))
                co_return fail(Failure::ofRemoteCall(*e));
            co_return std::get<QJsonValue>(a);
        }
        if (!script.isEmpty())
            co_return script.takeFirst();
        if (otherwise)
            co_return *otherwise;
        co_return fail(Failure::ofRemoteCall(RestClientException::customBackend(
            L10nText{QStringLiteral("Not found"), QStringLiteral("غير موجود")}, 404, QJsonObject{})));
    }
};

// A refusal as the REST client hands it over: the backend's status and body.
inline Failure refused(int status, const QJsonObject& body)
{
    return Failure::ofRemoteCall(RestClientException::customBackend({QStringLiteral("client"), QStringLiteral("client")}, status, body));
}

} // namespace tavrin::testing

namespace tavrin::testing {

// A backend for tests that script answers in order: past the script every request gets {}.
inline std::shared_ptr<FakeDio> scriptedDio()
{
    auto dio = std::make_shared<FakeDio>();
    dio->otherwise = Result<QJsonValue>(QJsonValue(QJsonObject()));
    return dio;
}

} // namespace tavrin::testing
