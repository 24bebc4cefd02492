#include "features/point_of_sale/domain/entities/keypad_key.h"

namespace tavrin::pos {

namespace {

KeypadKeyRef key(KeypadKeyType type, const char* label, std::optional<double> value = std::nullopt)
{
    return std::make_shared<const KeypadKey>(KeypadKey{type, QString::fromUtf8(label), std::nullopt, std::nullopt, value});
}

struct SharedKeys {
    KeypadKeyRef digit[10];
    KeypadKeyRef dot = key(KeypadKeyType::dot, ".");
    KeypadKeyRef sign = key(KeypadKeyType::toggleSign, "+/-");
    KeypadKeyRef del = std::make_shared<const KeypadKey>(
        KeypadKey{KeypadKeyType::backspace, QStringLiteral("Del"), KeypadIcon::backspace, std::nullopt, std::nullopt});
    KeypadKeyRef add30 = key(KeypadKeyType::quickAdd, "+30", 30);
    KeypadKeyRef add50 = key(KeypadKeyType::quickAdd, "+50", 50);
    KeypadKeyRef add100 = key(KeypadKeyType::quickAdd, "+100", 100);
    SharedKeys()
    {
        for (int i = 0; i < 10; ++i)
            digit[i] = std::make_shared<const KeypadKey>(
                KeypadKey{KeypadKeyType::number, QString::number(i), std::nullopt, std::nullopt, std::nullopt});
    }
};

const SharedKeys& keys()
{
    static const SharedKeys k;
    return k;
}

KeypadKeyRef fieldKey(KeypadMode field, const QString& label)
{
    return std::make_shared<const KeypadKey>(KeypadKey{KeypadKeyType::selectField, label, std::nullopt, field, std::nullopt});
}

} // namespace

QString toString(KeypadKeyType t)
{
    switch (t) {
    case KeypadKeyType::number: return QStringLiteral("KeypadKeyType.number");
    case KeypadKeyType::dot: return QStringLiteral("KeypadKeyType.dot");
    case KeypadKeyType::backspace: return QStringLiteral("KeypadKeyType.backspace");
    case KeypadKeyType::toggleSign: return QStringLiteral("KeypadKeyType.toggleSign");
    case KeypadKeyType::selectField: return QStringLiteral("KeypadKeyType.selectField");
    case KeypadKeyType::quickAdd: return QStringLiteral("KeypadKeyType.quickAdd");
    }
    return {};
}

KeypadLayout KeypadKey::posKeypad(const QString& languageCode)
{
    const auto& k = keys();
    const bool en = languageCode == QLatin1String("en");
    return {
        {k.digit[1], k.digit[2], k.digit[3], fieldKey(KeypadMode::qty, en ? QStringLiteral("Quantity") : QStringLiteral("الكمية"))},
        {k.digit[4], k.digit[5], k.digit[6], fieldKey(KeypadMode::discount, en ? QStringLiteral("%") : QStringLiteral("٪"))},
        {k.digit[7], k.digit[8], k.digit[9], fieldKey(KeypadMode::price, en ? QStringLiteral("Price") : QStringLiteral("السعر"))},
        {k.sign, k.digit[0], k.dot, k.del},
    };
}

KeypadLayout KeypadKey::paymentKeypad()
{
    const auto& k = keys();
    return {
        {k.digit[1], k.digit[2], k.digit[3], k.add30},
        {k.digit[4], k.digit[5], k.digit[6], k.add50},
        {k.digit[7], k.digit[8], k.digit[9], k.add100},
        {k.sign, k.digit[0], k.dot, k.del},
    };
}

KeypadLayout KeypadKey::scannerKeypad()
{
    const auto& k = keys();
    return {
        {k.digit[1], k.digit[2], k.digit[3]},
        {k.digit[4], k.digit[5], k.digit[6]},
        {k.digit[7], k.digit[8], k.digit[9]},
        {k.dot, k.digit[0], k.del},
    };
}

bool KeypadKey::isAccent(const KeypadKey& key, std::optional<KeypadMode> activeField)
{
    switch (key.type) {
    case KeypadKeyType::selectField: return activeField.has_value() && key.field == activeField;
    case KeypadKeyType::dot:
    case KeypadKeyType::quickAdd:
    case KeypadKeyType::toggleSign: return true;
    case KeypadKeyType::number:
    case KeypadKeyType::backspace: return false;
    }
    return false;
}

KeypadLabelTone KeypadKey::resolveTextColor(bool darkTheme, const KeypadKey& key, std::optional<KeypadMode> activeField)
{
    if (!darkTheme)
        return KeypadLabelTone::onPrimaryContainer;
    return isAccent(key, activeField) ? KeypadLabelTone::surfaceContainerLowest : KeypadLabelTone::onSurface;
}

QString ActionEntity::caption(const QString& languageCode) const
{
    auto it = title.find(languageCode);
    return it == title.end() ? QString() : it->second;
}

} // namespace tavrin::pos
