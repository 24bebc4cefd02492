#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace tavrin {

// A bilingual text from the backend: {"en", "ar"}, either key may be missing. A blank text or
// the text "null" counts as missing and the other language fills in.
struct LocalizedTextModel {
    std::optional<QString> en;
    std::optional<QString> ar;

    // The text for a language code ("ar" prefers Arabic, any other prefers English), or none.
    [[nodiscard]] std::optional<QString> valueFor(const QString& languageCode) const;
    // valueFor of the active language.
    [[nodiscard]] std::optional<QString> forActiveLanguage() const;

    // Lenient: a key that is absent, null or not a text is missing. Only a non-object fails.
    static std::optional<LocalizedTextModel> fromJson(const QJsonValue& json, QString* error = nullptr);
    // "en" then "ar"; a missing text is left out.
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toJsonText() const;
    [[nodiscard]] QString toString() const;

    bool operator==(const LocalizedTextModel&) const = default;
};

size_t qHash(const LocalizedTextModel& model, size_t seed = 0) noexcept;

} // namespace tavrin
