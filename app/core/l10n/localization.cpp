/*
 * Holds the active language and hands out the text table that belongs to it. A change enters
 * through setActiveLocale, which reduces the locale to its language, stores it and then signals;
 * the language code, the texts and Qt's own dialog translations follow from that one stored value.
 */
#include "core/l10n/localization.h"

#include "core/l10n/qt_translations.h"

#include <stdexcept>

namespace tavrin {

QList<QLocale> Localization::supportedLocales()
{
    return {QLocale(QLocale::Arabic), QLocale(QLocale::English)};
}

bool Localization::isSupported(const QLocale& locale)
{
    // QLocale already maps deprecated language codes to their current ones.
    return locale.language() == QLocale::Arabic || locale.language() == QLocale::English;
}

const AppLocalizations& Localization::load(const QLocale& locale)
{
    // Each table is built once and kept until the program ends, so a returned reference stays
    // valid after the language changes.
    static const AppLocalizationsEn en;
    static const AppLocalizationsAr ar;
    if (locale.language() == QLocale::Arabic)
        return ar;
    if (locale.language() == QLocale::English)
        return en;
    throw std::invalid_argument(
        ("AppLocalizations: unsupported locale \"" + locale.name() + "\"; supported are ar and en")
            .toStdString());
}

QLocale Localization::computeDefaultLocale(const QLocale& platform)
{
    if (isSupported(platform))
        return QLocale(platform.language());
    return QLocale(QLocale::English);
}

Localization& Localization::instance()
{
    // Built before qt and so destroyed after it: the destructor of qt still finds a live object to
    // disconnect from.
    static Localization l;
    // The application's language is Qt's dialogs' too.
    static QtTranslations qt(l);
    return l;
}

QString Localization::languageCode() const
{
    return isArabic() ? QStringLiteral("ar") : QStringLiteral("en");
}

void Localization::setActiveLocale(const QLocale& locale)
{
    const QLocale next = isSupported(locale) ? QLocale(locale.language()) : QLocale(QLocale::English);
    // Only the language counts: going from ar_EG to ar_SA, or asking for French while English is
    // active, sends no signal.
    if (next.language() == m_active.language())
        return;
    // Stored before the signal, so a slot that asks for languageCode() already gets the new
    // language.
    m_active = next;
    Q_EMIT activeLocaleChanged(m_active);
}

} // namespace tavrin
