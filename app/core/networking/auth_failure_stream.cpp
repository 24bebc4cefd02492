#include "core/networking/auth_failure_stream.h"

namespace tavrin::net {

QString tokenSourceName(TokenSource source)
{
    switch (source) {
    case TokenSource::none:
        return QStringLiteral("none");
    case TokenSource::user:
        return QStringLiteral("user");
    case TokenSource::location:
        return QStringLiteral("location");
    case TokenSource::pat:
        return QStringLiteral("pat");
    }
    return {};
}

QString UnauthorizedFailure::toString() const
{
    return QStringLiteral("UnauthorizedFailure(endpoint: %1, usedToken: TokenSource.%2)")
        .arg(endpoint, tokenSourceName(usedToken));
}

AuthFailureStream& AuthFailureStream::instance()
{
    static AuthFailureStream stream;
    return stream;
}

void AuthFailureStream::emitFailure(const UnauthorizedFailure& f)
{
    if (!m_closed)
        Q_EMIT failure(f);
}

} // namespace tavrin::net
