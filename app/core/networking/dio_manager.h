#pragma once

#include "core/failures/rest_client_exception.h"
#include "core/networking/auth_failure_stream.h"
#include "core/networking/network_config.h"
#include "core/networking/network_session.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <variant>

class QNetworkAccessManager;

namespace tavrin {
class TimerFactory;
}

namespace tavrin::net {

struct MultipartField {
    QString name;
    QString value;
    bool operator==(const MultipartField&) const = default;
};

struct MultipartFile {
    QString field;
    QString fileName;
    QString contentType = QStringLiteral("application/octet-stream");
    QByteArray data;
    bool operator==(const MultipartFile&) const = default;
};

// A multipart form body: text fields in order, then files.
struct MultipartBody {
    QList<MultipartField> fields;
    QList<MultipartFile> files;

    [[nodiscard]] bool hasField(const QString& name) const;
    [[nodiscard]] std::optional<QString> field(const QString& name) const;
    bool operator==(const MultipartBody&) const = default;
};

// None, a JSON object, or a multipart form.
using RequestBody = std::variant<std::monostate, QJsonObject, MultipartBody>;

// The caller's token choice; travels with the request to the interceptor.
struct RequestFlags {
    bool useLocationToken = false;
    bool useUserToken = false;
    bool usePAT = false;
    std::optional<QString> accessToken;
};

// A request as it reaches the engine: host resolved, body injected.
struct EngineRequest {
    QString method;
    QUrl url;
    RequestBody body;
    QJsonObject queryParams;
    QHash<QByteArray, QByteArray> headers;
    RequestFlags flags;
    // Set by the interceptor.
    TokenSource usedToken = TokenSource::none;
};

struct RestResponse {
    int statusCode = 0;
    QJsonValue body;       // decoded JSON when the server sent JSON, else the text, null when empty
    QByteArray rawBody;
    QByteArray contentType;
    QString method;
    QUrl url;              // the URL that answered (after redirects)
};

enum class EngineFailureKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,
    cancel,
    connectionError,
    unknown,
};

[[nodiscard]] QString engineFailureKindName(EngineFailureKind kind);

// An engine failure: what went wrong, the request, and the response when one arrived.
struct EngineFailure {
    EngineFailureKind kind = EngineFailureKind::unknown;
    EngineRequest request;
    std::optional<RestResponse> response;
    QString message;                                // the engine's description
    std::optional<RestClientException> attachedError; // the UnauthorizedException of a 401
};

class DioException : public std::exception {
public:
    explicit DioException(EngineFailure f) : m_failure(std::move(f)) {}
    [[nodiscard]] const EngineFailure& failure() const { return m_failure; }
    const char* what() const noexcept override { return "DioException"; }

private:
    EngineFailure m_failure;
};

// Appends encoded query parameters to a URL: every key and value percent-encoded, numbers
// as numbers, lists as repeated keys, nulls left out.
[[nodiscard]] QUrl withQuery(const QUrl& url, const QJsonObject& params);

// Owns the application's HTTP engine, the bearer tokens and the device mode, and runs the
// interceptor on every REST request.
class DioManager {
public:
    DioManager(NetworkConfig config, std::shared_ptr<QNetworkAccessManager> engine,
               AuthFailureStream& authFailures = AuthFailureStream::instance(),
               std::shared_ptr<TimerFactory> timers = {});
    ~DioManager();

    // Empty or none clears; the stored token is never empty. Memory only.
    void setUserToken(const std::optional<QString>& token);
    void setLocationToken(const std::optional<QString>& token);
    [[nodiscard]] bool hasUserToken() const { return m_userToken.has_value(); }
    [[nodiscard]] bool hasLocationToken() const { return m_locationToken.has_value(); }

    void setDeviceMode(DeviceMode mode) { m_deviceMode = mode; }
    [[nodiscard]] DeviceMode deviceMode() const { return m_deviceMode; }

    [[nodiscard]] QNetworkAccessManager& engine() { return *m_engine; }
    [[nodiscard]] const NetworkConfig& config() const { return m_config; }

    // Token choice: the first matching rule wins; the token may be none.
    [[nodiscard]] TokenSource resolveAuth(const RequestFlags& flags, std::optional<QString>* token) const;

    // Whether `sent` is still the token of that kind the client holds.
    [[nodiscard]] bool isCurrentToken(TokenSource source, const QString& sent) const;
    // Whether a request with these flags would still go without a token: a sign-in or a rebind
    // since it was sent makes its refusal one of a session that is over.
    [[nodiscard]] bool holdsNoTokenFor(const RequestFlags& flags) const;

    // Sends through the interceptor; throws DioException on every engine failure and on every
    // status outside 200 to 399.
    QCoro::Task<RestResponse> fetch(EngineRequest request);

private:
    NetworkConfig m_config;
    std::shared_ptr<QNetworkAccessManager> m_engine;
    AuthFailureStream& m_authFailures;
    std::shared_ptr<TimerFactory> m_timers;
    std::optional<QString> m_userToken;
    std::optional<QString> m_locationToken;
    DeviceMode m_deviceMode = DeviceMode::unClaimed;
};

} // namespace tavrin::net
