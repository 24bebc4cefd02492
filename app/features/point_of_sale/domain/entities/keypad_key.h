#pragma once

#include "core/constant/enums/api_constants_enum.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin::pos {

enum class KeypadKeyType { number, dot, backspace, toggleSign, selectField, quickAdd };
[[nodiscard]] QString toString(KeypadKeyType t);

enum class KeypadIcon { backspace };

// Which theme colour a key's label takes; the keypad control maps it to the theme.
enum class KeypadLabelTone { onPrimaryContainer, onSurface, surfaceContainerLowest };

struct KeypadKey;
// Keys are shared constants and compare by identity.
using KeypadKeyRef = std::shared_ptr<const KeypadKey>;
using KeypadLayout = std::vector<std::vector<KeypadKeyRef>>;

struct KeypadKey {
    KeypadKeyType type = KeypadKeyType::number;
    QString label;
    std::optional<KeypadIcon> icon;
    std::optional<KeypadMode> field;
    std::optional<double> value;

    // The cart keypad; its field captions in English for "en", in Arabic otherwise.
    [[nodiscard]] static KeypadLayout posKeypad(const QString& languageCode);
    [[nodiscard]] static KeypadLayout paymentKeypad();
    [[nodiscard]] static KeypadLayout scannerKeypad();

    // Accent keys: the active field's key, and every dot, quick-add and sign key.
    [[nodiscard]] static bool isAccent(const KeypadKey& key, std::optional<KeypadMode> activeField);
    // Light theme: one colour for all labels. Dark theme: accent labels stay readable on their
    // bright fill.
    [[nodiscard]] static KeypadLabelTone resolveTextColor(bool darkTheme, const KeypadKey& key,
                                                         std::optional<KeypadMode> activeField);
};

// One shortcut of the selling screen's quick-actions bar. The action takes no part in equality.
struct ActionEntity {
    std::map<QString, QString> title; // language code -> caption
    std::function<void()> onTap;

    [[nodiscard]] QString caption(const QString& languageCode) const;
    bool operator==(const ActionEntity& o) const { return title == o.title; }
};

} // namespace tavrin::pos
