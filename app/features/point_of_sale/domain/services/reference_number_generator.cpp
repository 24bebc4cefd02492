#include "features/point_of_sale/domain/services/reference_number_generator.h"

namespace tavrin::pos {

ReferenceNumberGenerator::ReferenceNumberGenerator(Now trustedNow, LocationCode boundLocationCode)
    : m_now(std::move(trustedNow)), m_code(std::move(boundLocationCode))
{
}

QString ReferenceNumberGenerator::locationCode(const std::optional<QString>& code)
{
    if (!code)
        return QStringLiteral("POS");
    QString kept;
    for (QChar c : *code) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            kept += c;
    }
    return kept.toUpper();
}

QString ReferenceNumberGenerator::prefix() const
{
    const QString date = m_now().date().toString(QStringLiteral("yyyyMMdd"));
    return date + QLatin1Char('-') + locationCode(m_code()) + QLatin1Char('-');
}

QString ReferenceNumberGenerator::fromSequence(qint64 sequence) const
{
    return prefix() + QStringLiteral("%1").arg(sequence, 6, 10, QLatin1Char('0'));
}

} // namespace tavrin::pos
