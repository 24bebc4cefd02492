#pragma once

#include <QJsonObject>
#include <QString>

namespace tavrin {

// A bilingual text. English is the fallback when the Arabic side is blank.
struct L10nText {
    QString en;
    QString ar;

    [[nodiscard]] QString resolve(const QString& languageCode) const
    {
        if (languageCode.startsWith(QLatin1String("ar")) && !isBlank(ar))
            return ar;
        return en;
    }
    [[nodiscard]] QJsonObject toJson() const { return {{"en", en}, {"ar", ar}}; }
    // Map form as the system prints it: {en: ..., ar: ...}
    [[nodiscard]] QString toString() const
    {
        return QStringLiteral("{en: %1, ar: %2}").arg(en, ar);
    }
    bool operator==(const L10nText&) const = default;

private:
    static bool isBlank(const QString& s) { return s.trimmed().isEmpty() || s == QLatin1String("null"); }
};

} // namespace tavrin
