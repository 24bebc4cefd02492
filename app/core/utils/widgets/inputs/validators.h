#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::ui {

// Which keyboard a field asks for; also selects its default validator.
enum class KeyboardKind { text, emailAddress, visiblePassword, number, numberSigned, numberDecimal, phone, multiline, url };

// None means valid.
using Validator = std::function<std::optional<QString>(const std::optional<QString>&)>;

struct Validators {
    // Messages are picked for the widget's language when the validator is made, not when it runs.
    [[nodiscard]] static Validator email(const QWidget* context);
    [[nodiscard]] static Validator number(const QWidget* context);
    [[nodiscard]] static std::optional<Validator> getValidator(const QWidget* context, KeyboardKind kind);
};

} // namespace tavrin::ui
