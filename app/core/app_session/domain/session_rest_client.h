#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrin::session {

// One REST call as the session features ask for it: a route key and the client's options.
struct SessionRequest {
    QString routeKey;
    bool isCentral = false;        // central host; neither "tenant" nor "location_id" added
    bool useUserToken = false;
    bool useLocationToken = false;
    std::optional<QString> patToken; // sent as the personal access token when set
    std::optional<QString> tenantOverride;
    bool injectLocationId = true;
    std::optional<QString> url; // a server-given next-page address instead of the route
    QJsonObject body;  // POST body
    QJsonObject query; // GET query parameters
};

// What the session features need of the shared REST client. Answers the decoded JSON body;
// transport and backend errors are thrown as RestClientException.
class SessionRestClient {
public:
    virtual ~SessionRestClient() = default;
    virtual QCoro::Task<QJsonValue> get(SessionRequest request) = 0;
    virtual QCoro::Task<QJsonValue> post(SessionRequest request) = 0;
};

} // namespace tavrin::session
