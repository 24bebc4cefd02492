#pragma once

#include "core/utils/layout/color_scheme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QColor>
#include <QLocale>
#include <QMap>
#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>
#include <variant>

class QWidget;

namespace tavrin::ui {

class OnscreenKeyboard;

inline constexpr double kTextKeyFlex = 20;
inline constexpr double kActionKeyFlex = 30;
inline constexpr double kSpaceKeyFlex = 100;
inline constexpr double kIndentSpacerFlex = 10;

// A key that types text; `secondary` is typed instead while caps lock is on.
struct OnscreenTextKey {
    QString text;
    std::optional<QString> secondary;
    std::optional<AppIcon> icon;
};

// A key that does something; a mode key's handler switches the keyboard it sits in.
struct OnscreenActionKey {
    QString name;
    std::optional<QString> label;
    std::optional<AppIcon> icon;
    bool toggle = false;
    std::function<void(OnscreenKeyboard&)> onTap;
};

struct OnscreenKey {
    double flex = kTextKeyFlex;
    std::variant<OnscreenTextKey, OnscreenActionKey> key;

    [[nodiscard]] bool isText() const { return std::holds_alternative<OnscreenTextKey>(key); }
    [[nodiscard]] const OnscreenTextKey* text() const { return std::get_if<OnscreenTextKey>(&key); }
    [[nodiscard]] const OnscreenActionKey* action() const { return std::get_if<OnscreenActionKey>(&key); }
};

struct OnscreenKeyboardRow {
    QVector<OnscreenKey> keys;
    std::optional<double> leadingSpacer;  // flex of an empty gap before the first key
    std::optional<double> trailingSpacer; // and after the last
};

struct OnscreenKeyboardMode {
    QVector<OnscreenKeyboardRow> rows;
    double verticalSpacing = 0;
};

struct OnscreenKeyboardLayout {
    QMap<QString, OnscreenKeyboardMode> modes;
    double aspectRatio = 3; // width to height

    [[nodiscard]] const OnscreenKeyboardMode* mode(const QString& name) const
    {
        auto it = modes.constFind(name);
        return it == modes.constEnd() ? nullptr : &*it;
    }
};

struct OnscreenKeyShadow {
    QColor color;
    QPointF offset;
    double blur = 0;
};

struct OnscreenKeyboardTheme {
    QColor background;
    std::optional<QColor> border; // none in both themes
    double cornerRadius = 0;
    bool shadow = false;
    QMarginsF padding{4, 4, 4, 14}; // left, top, right, bottom
    QColor textKeyBackground, textKeyForeground;
    std::optional<OnscreenKeyShadow> textKeyShadow;
    double textKeyFontSize = 18;
    int textKeyFontWeight = 500;
    QColor actionKeyBackground, actionKeyForeground;
    QColor actionKeyActiveBackground; // while on or pressed
    double keyMarginHorizontal = 3, keyMarginVertical = 6;
    double keyRadius = 6;
    QColor secondSurface;
};

namespace keyboard_names {
inline const QString english = QStringLiteral("english");
inline const QString arabic = QStringLiteral("arabic");
inline const QString symbols = QStringLiteral("symbols");
inline const QString numeric = QStringLiteral("numeric");
inline const QString capsLock = QStringLiteral("capslock");
inline const QString backspace = QStringLiteral("backspace");
inline const QString enter = QStringLiteral("enter");
inline const QString modePrefix = QStringLiteral("mode_");
} // namespace keyboard_names

// The one bilingual layout, built on first use.
[[nodiscard]] const OnscreenKeyboardLayout& bilingualKeyboardLayout();
// "arabic" for an Arabic locale whatever its country, else "english".
[[nodiscard]] QString onscreenKeyboardModeFor(const QLocale& locale);
[[nodiscard]] OnscreenKeyboardTheme onscreenKeyboardThemeFor(Brightness b);

// A shared flag the root view rebuilds its keyboard area from.
class BoolNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] bool value() const { return m_value; }
    void setValue(bool v)
    {
        if (v == m_value)
            return;
        m_value = v;
        Q_EMIT valueChanged(v);
    }

Q_SIGNALS:
    void valueChanged(bool value);

private:
    bool m_value = false;
};

[[nodiscard]] BoolNotifier& onscreenKeyboardVisibilityListener();

[[nodiscard]] double estimatedOnscreenKeyboardHeight(double windowWidth);
[[nodiscard]] double estimatedOnscreenKeyboardHeight(const QWidget* context);

} // namespace tavrin::ui
