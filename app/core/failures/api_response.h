#pragma once

#include "core/l10n/l10n_text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace tavrin {

// The envelope of action results: {"message": {"en": ..., "ar": ...}}.
struct ApiResponse {
    std::optional<L10nText> message;

    // A plain-text "message" is given in both languages before decoding.
    static std::optional<ApiResponse> fromMap(const QJsonValue& input, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const ApiResponse&) const = default;
};

} // namespace tavrin
