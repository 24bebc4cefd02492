#pragma once

#include "core/networking/dio_delegate.h"

#include <QList>

namespace tavrin::pos::testing {

// The backend call as the data sources make it, answered from a script.
class FakeDio final : public net::DioDelegate {
public:
    struct Call {
        net::HttpMethod method;
        net::ApiRoute route;
        net::RequestOptions options;
        [[nodiscard]] QJsonObject body() const
        {
            const auto* json = std::get_if<QJsonObject>(&options.body);
            return json ? *json : QJsonObject();
        }
    };
    QList<Call> calls;
    QList<Result<QJsonValue>> answers; // taken in order; an empty script answers {}

protected:
    QCoro::Task<Result<QJsonValue>> exchange(net::HttpMethod method, net::ApiRoute route, net::RequestOptions options) override
    {
        calls.append(Call{method, route, options});
        if (answers.isEmpty())
            co_return QJsonValue(QJsonObject());
        co_return answers.takeFirst();
    }
};

// A refusal as the REST client hands it over: the backend's status and body.
inline Failure refused(int status, const QJsonObject& body)
{
    return Failure::ofRemoteCall(RestClientException::customBackend({QStringLiteral("client"), QStringLiteral("client")}, status, body));
}

} // namespace tavrin::pos::testing
