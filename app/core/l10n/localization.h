#pragma once

#include "core/l10n/app_localizations.h"
#include "core/l10n/l10n_text.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

namespace tavrin {

// Which languages the application speaks and which one is active: the one holder of the active
// language. The app's (`instance()`) follows the settings through the kit's environment, which
// reads it; code outside the widget tree reads it from here.
class Localization : public QObject {
    Q_OBJECT
public:
    explicit Localization(QObject* parent = nullptr) : QObject(parent) {}

    // Arabic then English, the order the application view is given.
    [[nodiscard]] static QList<QLocale> supportedLocales();
    [[nodiscard]] static bool isSupported(const QLocale& locale);
    // The table of a supported locale; an unsupported one is a programming error naming it.
    [[nodiscard]] static const AppLocalizations& load(const QLocale& locale);
    // The platform locale when supported, else English.
    [[nodiscard]] static QLocale computeDefaultLocale(const QLocale& platform = QLocale::system());

    [[nodiscard]] static Localization& instance();

    [[nodiscard]] QLocale activeLocale() const { return m_active; }
    // "ar" or "en".
    [[nodiscard]] QString languageCode() const;
    [[nodiscard]] bool isArabic() const { return m_active.language() == QLocale::Arabic; }
    [[nodiscard]] Qt::LayoutDirection layoutDirection() const
    {
        return isArabic() ? Qt::RightToLeft : Qt::LeftToRight;
    }
    [[nodiscard]] const AppLocalizations& texts() const { return load(m_active); }
    [[nodiscard]] QString resolve(const L10nText& text) const { return text.resolve(languageCode()); }

    // An unsupported locale falls back to English.
    void setActiveLocale(const QLocale& locale);

Q_SIGNALS:
    void activeLocaleChanged(const QLocale& locale);

private:
    QLocale m_active{QLocale::English};
};

// The active language's text of a pair.
[[nodiscard]] inline QString l10n(const L10nText& text) { return Localization::instance().resolve(text); }

} // namespace tavrin
