#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace tavrin {

// A client key address: scheme://publicKey[:secret]@host[:port][/path]/projectId
struct SentryDsn {
    QString publicKey;
    QUrl envelopeUrl; // scheme://host[:port][/path]/api/projectId/envelope/
    QString projectId;
    QString text;

    // None for a malformed address, or for plain http to anything but a loopback host.
    static std::optional<SentryDsn> parse(const QString& dsn, QString* error = nullptr);
    [[nodiscard]] QByteArray authHeader(const QString& clientName) const;
};

} // namespace tavrin
