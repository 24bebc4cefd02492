#pragma once

#include <QObject>
#include <QString>

namespace tavrin::net {

// The kind of bearer token a request carried; kept by name only.
enum class TokenSource { none, user, location, pat };

[[nodiscard]] QString tokenSourceName(TokenSource source);

// One HTTP 401: where, and which kind of token failed. Never holds a token value.
struct UnauthorizedFailure {
    QString endpoint;
    TokenSource usedToken = TokenSource::none;

    [[nodiscard]] QString toString() const;
    bool operator==(const UnauthorizedFailure&) const = default;
};

// Process-wide broadcast of 401s. Not buffered: an event nobody listens to is lost.
class AuthFailureStream final : public QObject {
    Q_OBJECT
public:
    static AuthFailureStream& instance();

    void emitFailure(const UnauthorizedFailure& failure);
    void close() { m_closed = true; }
    [[nodiscard]] bool isClosed() const { return m_closed; }

Q_SIGNALS:
    void failure(const tavrin::net::UnauthorizedFailure& failure);

private:
    bool m_closed = false;
};

} // namespace tavrin::net
