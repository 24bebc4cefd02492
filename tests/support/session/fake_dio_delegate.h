#pragma once

#include "core/failures/rest_client_exception.h"
#include "core/networking/dio_delegate.h"
#include "core/time/clock.h"

#include <QHash>
#include <functional>
#include <variant>
#include <vector>

namespace tavrin::session::testing {

// The one way to the backend, answered by route: a JSON body or a refusal, which reaches the
// caller as the Failure the REST client makes of it. Records every request. Decoding is the
// real delegate's.
class FakeDioDelegate final : public net::DioDelegate {
public:
    using Answer = std::variant<QJsonValue, RestClientException>;
    struct Seen {
        net::HttpMethod method;
        net::ApiRoute route;
        net::RequestOptions options;
        QJsonObject body; // the JSON body, empty when none
    };
    QHash<net::ApiRoute, std::function<Answer(const Seen&)>> routes;
    std::vector<Seen> requests;
    // With `timers`, the answer of a route listed here comes that many milliseconds later.
    TimerFactory* timers = nullptr;
    QHash<net::ApiRoute, int> latencyMs;

    void answer(net::ApiRoute route, QJsonValue body)
    {
        routes.insert(route, [body](const Seen&) { return Answer(body); });
    }
    void refuse(net::ApiRoute route, RestClientException e)
    {
        routes.insert(route, [e](const Seen&) { return Answer(e); });
    }
    [[nodiscard]] const Seen* last(net::ApiRoute route) const
    {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->route == route)
                return &*it;
        return nullptr;
    }
    [[nodiscard]] int count(net::ApiRoute route) const
    {
        return static_cast<int>(std::ranges::count_if(requests, [&](const Seen& s) { return s.route == route; }));
    }

protected:
    QCoro::Task<Result<QJsonValue>> exchange(net::HttpMethod method, net::ApiRoute route, net::RequestOptions options) override
    {
        const auto* json = std::get_if<QJsonObject>(&options.body);
        requests.push_back(Seen{method, route, options, json ? *json : QJsonObject{}});
        const Seen seen = requests.back();
        if (timers && latencyMs.value(route) > 0)
            co_await delay(*timers, latencyMs.value(route));
        auto it = routes.find(route);
        if (it == routes.end())
            co_return fail(Failure::ofRemoteCall(RestClientException::customBackend(
                L10nText{QStringLiteral("Not found"), QStringLiteral("غير موجود")}, 404, QJsonObject{})));
        const Answer a = (*it)(seen);
        if (const auto* e = std::get_if<RestClientException>(&a))
            co_return fail(Failure::ofRemoteCall(*e));
        co_return std::get<QJsonValue>(a);
    }
};

} // namespace tavrin::session::testing
