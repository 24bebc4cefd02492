/*
 * Keeps one translator in step with the active language by listening for its change signal. Every
 * change first takes out the installed catalogue, then loads and installs another if the language
 * needs one.
 */
#include "core/l10n/qt_translations.h"

#include "core/l10n/localization.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace tavrin {

QtTranslations::QtTranslations(Localization& localization, QString directory) : m_directory(std::move(directory))
{
    m_connection = QObject::connect(&localization, &Localization::activeLocaleChanged, &localization,
                                    [this](const QLocale& locale) { follow(locale); });
    // The signal reports only later changes, so the language already active is applied here.
    follow(localization.activeLocale());
}

QtTranslations::~QtTranslations()
{
    // The connected lambda holds this object's address; a language change after destruction must
    // not reach it.
    QObject::disconnect(m_connection);
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

QString QtTranslations::defaultDirectory() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

void QtTranslations::follow(const QLocale& locale)
{
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    // Without an application object there is nothing to install into, and the next attempt comes
    // with the next language change.
    if (locale.language() == QLocale::English || !QCoreApplication::instance())
        return;
    // "qt_ar.qm" pulls in the catalogues of the Qt modules (qtbase_ar and the others).
    if (m_translator.load(locale, QStringLiteral("qt"), QStringLiteral("_"), m_directory))
        m_installed = QCoreApplication::installTranslator(&m_translator);
}

} // namespace tavrin
