#pragma once

#include "core/utils/layout/color_scheme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QColor>
#include <QLocale>
#include <QMarginsF>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <map>
#include <optional>
#include <variant>

class QWidget;

namespace tavrin::ui {

struct TextKey {
    QString text;
    std::optional<QString> secondary; // typed instead while caps lock is on
    std::optional<AppIcon> icon;
    double flex = 20;
    [[nodiscard]] QString typed(bool capsLock) const { return capsLock && secondary ? *secondary : text; }
};

struct ActionKey {
    QString name;
    std::optional<QString> label;
    std::optional<AppIcon> icon;
    bool toggle = false;
    double flex = 30;
    // A mode key's target ("mode_arabic" switches to "arabic").
    [[nodiscard]] std::optional<QString> targetMode() const
    {
        if (name.startsWith(QLatin1String("mode_")))
            return name.mid(5);
        return std::nullopt;
    }
};

using KeyboardKey = std::variant<TextKey, ActionKey>;

struct KeyboardRow {
    QVector<KeyboardKey> keys;
    double leadingSpacer = 0, trailingSpacer = 0;
};

struct KeyboardMode {
    QVector<KeyboardRow> rows;
    double rowSpacing = 0;
};

struct KeyboardLayout {
    std::map<QString, KeyboardMode> modes;
    double aspectRatio = 3;
};

// The one bilingual layout: "english", "arabic", "symbols", "numeric"; built once.
[[nodiscard]] const KeyboardLayout& bilingualKeyboardLayout();

// "arabic" for an Arabic locale, whatever its country; "english" otherwise.
[[nodiscard]] QString onscreenKeyboardModeFor(const QLocale& locale);

struct OnscreenKeyboardTheme {
    QColor background;
    QMarginsF padding{4, 4, 4, 14};
    QColor textKeyBackground, textKeyForeground;
    std::optional<QColor> textKeyShadow; // offset 1 down, no blur
    double labelSize = 18;
    int labelWeight = 500;
    QColor actionKeyBackground, actionKeyForeground, actionKeyActiveBackground;
    double keyMarginH = 3, keyMarginV = 6;
    double keyRadius = 6;
    QColor secondSurface;
};
[[nodiscard]] OnscreenKeyboardTheme onscreenKeyboardThemeFor(Brightness b);

// The shared visibility flag the root view watches.
class OnscreenKeyboardVisibility : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static OnscreenKeyboardVisibility& instance();
    [[nodiscard]] bool value() const { return m_value; }
    void setValue(bool v)
    {
        if (v == m_value)
            return;
        m_value = v;
        Q_EMIT changed(v);
    }

Q_SIGNALS:
    void changed(bool visible);

private:
    bool m_value = false;
};

// 360 from a width of 840, else width / 3 + 80.
[[nodiscard]] double estimatedOnscreenKeyboardHeight(double windowWidth);

enum class KeyboardCorner { bottomLeft, bottomRight };
// The fields' focus protocol: where the keyboard goes and in which mode it starts.
struct OnscreenKeyboardPlacement {
    KeyboardCorner corner;
    QString mode;
};
[[nodiscard]] OnscreenKeyboardPlacement onscreenKeyboardPlacementFor(const QLocale& locale);

// What the in-app keyboard (placed by the root view) offers the fields.
class OnscreenKeyboardPort {
public:
    virtual ~OnscreenKeyboardPort() = default;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual void setMode(const QString& mode) = 0;
    virtual void moveTo(KeyboardCorner corner) = 0;
};
void setOnscreenKeyboardPort(OnscreenKeyboardPort* port);
[[nodiscard]] OnscreenKeyboardPort* onscreenKeyboardPort();

// The fields' focus protocol: when `enabled` (useOnscreenKeyboard), gaining focus raises the
// shared flag, moves the keyboard to the reading side's corner and selects `mode` (or the
// locale's); losing focus clears the flag. Disabled, it does nothing.
void attachOnscreenKeyboard(QWidget* field, bool enabled, std::optional<QString> mode = {});

} // namespace tavrin::ui
