#pragma once

#include "core/failures/failure.h"

#include <QJsonObject>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tavrin::net {
class DioDelegate;
}

namespace tavrin::pos {

// The close-session requests through the sync gateway: closing the open session and reading
// its summary. With the session's personal access token when there is one, else the client's
// default token.
class PosSessionRemoteDataSource {
public:
    explicit PosSessionRemoteDataSource(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}
    virtual ~PosSessionRemoteDataSource() = default;

    // The answer's "session" object.
    virtual QCoro::Task<Result<QJsonObject>> closeSession(std::optional<QString> accessToken, qint64 userId, QString pin,
                                                          qint64 sessionId, std::optional<QString> reason,
                                                          double closingCashAmount);
    // The answer's "data" object.
    virtual QCoro::Task<Result<QJsonObject>> fetchSessionSummary(std::optional<QString> accessToken);

    // The close request's "data", keys in the gateway's order; the reason is always present.
    [[nodiscard]] static QJsonObject closeRequestData(qint64 userId, const QString& pin, qint64 sessionId,
                                                      const std::optional<QString>& reason, double closingCashAmount);
    // A status outside 200..299 fails with the body's message: an {en, ar} object as it is,
    // any other message in both languages, none as "Unknown error" (Arabic empty).
    [[nodiscard]] static std::optional<Failure> answerCheck(std::optional<int> status, const QJsonObject& body);

private:
    std::shared_ptr<net::DioDelegate> m_api;
};

} // namespace tavrin::pos
