#include "features/point_of_sale/domain/services/reference_number_generator.h"

#include <QCryptographicHash>

namespace tavrin::pos {

namespace {

QString alphanumericUpper(const QString& text)
{
    QString kept;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            kept += c;
    }
    return kept.toUpper();
}

// Crockford's base32: digits and capitals that cannot be misread for one another (no I, L, O, U).
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The low 5 × `length` bits of `bits`, most significant first.
QString base32(quint64 bits, qsizetype length)
{
    QString out(length, QLatin1Char('0'));
    for (qsizetype i = length - 1; i >= 0; --i, bits >>= 5)
        out[i] = QLatin1Char(kAlphabet[bits & 31]);
    return out;
}

// The first 30 bits of the id's SHA-256: a handful of tills per location never meet by chance
// (and two computers' references differ by their files' codes as well), and the code stays the
// same on every build and every computer.
QString hashedCode(const QString& id)
{
    const QByteArray digest = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256);
    quint64 bits = 0;
    for (int i = 0; i < 4; ++i)
        bits = (bits << 8) | quint8(digest[i]);
    return base32(bits >> 2, ReferenceNumberGenerator::kDeviceCodeLength);
}

// Enough of a random uuid to keep the few unbound computers of a tenant apart, short enough to print.
constexpr qsizetype kOlderUuidCodeLength = 8;

bool known(const std::optional<QString>& id) { return id && !id->isEmpty(); }

} // namespace

ReferenceNumberGenerator::ReferenceNumberGenerator(Now trustedNow, Identity identity)
    : m_now(std::move(trustedNow)), m_identity(std::move(identity))
{
}

QString ReferenceNumberGenerator::locationCode(const std::optional<QString>& code)
{
    if (!code)
        return QStringLiteral("POS");
    return alphanumericUpper(*code);
}

std::optional<QString> ReferenceNumberGenerator::deviceCode(const TillIdentity& identity)
{
    if (known(identity.deviceId))
        return hashedCode(*identity.deviceId);
    if (known(identity.deviceUuid))
        return hashedCode(*identity.deviceUuid);
    return std::nullopt;
}

std::optional<QString> ReferenceNumberGenerator::olderDeviceCode(const TillIdentity& identity)
{
    if (identity.deviceId) {
        const QString code = alphanumericUpper(*identity.deviceId);
        if (!code.isEmpty())
            return code;
    }
    if (identity.deviceUuid) {
        const QString code = alphanumericUpper(*identity.deviceUuid).left(kOlderUuidCodeLength);
        if (!code.isEmpty())
            return code;
    }
    return std::nullopt;
}

QString ReferenceNumberGenerator::fileCodeText(qint64 fileCode) { return base32(quint64(fileCode), kFileCodeLength); }

ReferencePrefixes ReferenceNumberGenerator::prefixes(qint64 fileCode) const
{
    const TillIdentity identity = m_identity ? m_identity() : TillIdentity{};
    const QString dated = m_now().date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-')
                          + locationCode(identity.locationCode) + QLatin1Char('-');
    ReferencePrefixes out;
    const auto device = deviceCode(identity);
    out.current = (device ? dated + *device + QLatin1Char('-') : dated) + fileCodeText(fileCode) + QLatin1Char('-');
    if (const auto older = olderDeviceCode(identity))
        out.older << dated + *older + QLatin1Char('-');
    out.older << dated;
    return out;
}

QString ReferenceNumberGenerator::prefix(qint64 fileCode) const { return prefixes(fileCode).current; }

QString ReferenceNumberGenerator::fromSequence(qint64 sequence, qint64 fileCode) const
{
    return prefix(fileCode) + QStringLiteral("%1").arg(sequence, 6, 10, QLatin1Char('0'));
}

} // namespace tavrin::pos
