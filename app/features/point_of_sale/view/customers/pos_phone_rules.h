#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tavrin::pos::customers {

// Whitespace and hyphens removed, then trimmed.
[[nodiscard]] QString normalizePhoneInput(const QString& text);
// A Saudi mobile number in one of its four written forms; the message when it is not one.
[[nodiscard]] std::optional<QString> validatePhone(const QWidget* context, const QString& text);
// Blank passes; otherwise an address the kit's e-mail check accepts.
[[nodiscard]] std::optional<QString> validateEmail(const QWidget* context, const QString& text);
// Blank fails with "Required".
[[nodiscard]] std::optional<QString> validateText(const QWidget* context, const QString& text);
// "-" for none or blank; a nine-digit mobile key starting with 5 as 966 and the key; anything
// else as typed, trimmed.
[[nodiscard]] QString formatPosPhoneForDisplay(const std::optional<QString>& phone);

} // namespace tavrin::pos::customers
