#pragma once

#include <QColor>
#include <QLocale>
#include <QString>
#include <optional>
#include <stdexcept>

namespace tavrin::ui {

struct HexColor {
    // "#rrggbb" / "rrggbb" are opaque; eight digits keep their leading alpha. Throws
    // std::invalid_argument (a format error) on text that is no hexadecimal number.
    [[nodiscard]] static QColor fromHex(const QString& text);
    // Never throws: nothing for no text, a wrong length or non-hexadecimal text.
    [[nodiscard]] static std::optional<QColor> tryFromHex(const std::optional<QString>& text);
};

struct StringExtension {
    // The first n UTF-16 units when the text is longer; n must not be negative.
    [[nodiscard]] static QString limit(const QString& text, qint64 n);
    // True when an e-mail address of the accepted form starts the text.
    [[nodiscard]] static bool isValidEmail(const QString& text);
};

struct LocaleScript {
    [[nodiscard]] static bool isArabicScript(const QLocale& locale);
    [[nodiscard]] static bool isArabicScript(const QString& languageCode);
};

} // namespace tavrin::ui
