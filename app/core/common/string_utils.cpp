/*
 * Derives display values from text: initials, a repeatable background colour and a two-language
 * customer message. The message has two forms, where the one taking a session snapshot picks the
 * company names and passes them to the one that builds the text.
 */
#include "core/common/string_utils.h"

#include "core/app_session/domain/app_session_snapshot.h"

#include <QRegularExpression>
#include <random>

namespace tavrin {

QString StringUtils::getNameInitials(const QString& name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Skipping empty parts means each part has a first character to read. "omar al farouk" gives
    // "OA", and a blank name gives an empty string.
    const QStringList parts = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    QString initials;
    for (const QString& part : parts) {
        if (initials.size() == 2)
            break;
        initials += part.at(0);
    }
    return initials.toUpper();
}

QColor getRandomLightColor(const QString& text, bool darkTheme)
{
    // FNV-1a over the UTF-16 units: stable across runs, unlike the seeded qHash.
    quint32 h = 2166136261u;
    // The unsigned product wraps at 32 bits, as the hash needs. Empty text leaves the start value
    // and so also has one fixed colour.
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    std::mt19937 gen(h);
    // The hash seeds the generator, so its first draw, used as the hue, depends on the text alone.
    // Saturation is fixed, and the theme changes just the lightness.
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(gen);
    return QColor::fromHslF(float(r), 0.5f, darkTheme ? 0.3f : 0.8f, 1.0f);
}

QString whatsUpMsgSentToCustomer(bool onSiteDelivery, const QString& ar, const QString& en)
{
    QString m;
    m += QStringLiteral("السلام عليكم ورحمة الله وبركاته \n عميلنا الكريم\n\n معكم مندوب توصيل ");
    m += QStringLiteral("🚐");
    m += QStringLiteral(" ");
    m += ar;
    // The request for a location is left out for on-site delivery, here and in the English half
    // below, so both conditions must stay alike.
    if (!onSiteDelivery)
        m += QStringLiteral("\n\n📍 .فضلا ارسل اللوكيشن (الموقع) الخاص بتسليم طلبكم وإن أمكن أيضا مشاركة رقم المبني ورقم الشقة");
    m += QStringLiteral("\n\n");
    m += QStringLiteral("🔐");
    m += QStringLiteral(" فضلا تجهيز رمز التحقق المرسل لكم لإعطاؤه للمندوب \n\n شكرا لإختياركم ");
    m += ar;
    m += QStringLiteral("\n\n*************************\n \n Dear Customer,\n \n I'm the delivery courier of ");
    m += en;
    if (!onSiteDelivery)
        m += QStringLiteral("\n \n 📍 Please share your delivery location. Including building number, Floor and apartment number if possible");
    m += QStringLiteral("\n \n ");
    m += QStringLiteral("🔐");
    m += QStringLiteral(" please keep your OTP code ready for receiving your order.\n \n Thanks for choosing ");
    m += en;
    return m;
}

QString whatsUpMsgSentToCustomer(bool onSiteDelivery, const session::AppSessionSnapshot* snapshot)
{
    // The snapshot is tested before its tenant is read, so null is accepted.
    if (!snapshot || !snapshot->activeTenant)
        return whatsUpMsgSentToCustomer(onSiteDelivery, QString(), QString());
    return whatsUpMsgSentToCustomer(onSiteDelivery, snapshot->activeTenant->companyNameAr,
                                    snapshot->activeTenant->companyNameEn);
}

} // namespace tavrin
