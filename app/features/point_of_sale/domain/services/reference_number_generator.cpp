#include "features/point_of_sale/domain/services/reference_number_generator.h"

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

// Enough of a random uuid to keep the few unbound computers of a tenant apart, short enough to print.
constexpr qsizetype kUuidCodeLength = 8;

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
    if (identity.deviceId) {
        const QString code = alphanumericUpper(*identity.deviceId);
        if (!code.isEmpty())
            return code;
    }
    if (identity.deviceUuid) {
        const QString code = alphanumericUpper(*identity.deviceUuid).left(kUuidCodeLength);
        if (!code.isEmpty())
            return code;
    }
    return std::nullopt;
}

ReferencePrefixes ReferenceNumberGenerator::prefixes() const
{
    const TillIdentity identity = m_identity ? m_identity() : TillIdentity{};
    const QString date = m_now().date().toString(QStringLiteral("yyyyMMdd"));
    const QString older = date + QLatin1Char('-') + locationCode(identity.locationCode) + QLatin1Char('-');
    const auto device = deviceCode(identity);
    return ReferencePrefixes{device ? older + *device + QLatin1Char('-') : older, older};
}

QString ReferenceNumberGenerator::prefix() const { return prefixes().current; }

QString ReferenceNumberGenerator::fromSequence(qint64 sequence) const
{
    return prefix() + QStringLiteral("%1").arg(sequence, 6, 10, QLatin1Char('0'));
}

} // namespace tavrin::pos
