#pragma once

#include "features/point_of_sale/domain/entities/keypad_key.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::pos::till {

// One key of the keypad, toned by its role so the cashier tells them apart.
class PosKeypadButton : public QAbstractButton {
    Q_OBJECT
public:
    PosKeypadButton(KeypadKeyRef key, QWidget* parent = nullptr);
    [[nodiscard]] const KeypadKeyRef& key() const { return m_key; }
    void setActiveField(std::optional<KeypadMode> field);
    [[nodiscard]] bool highlighted() const; // amber: the active field's key, or a quick-add key
    // The label as drawn: a signed figure ("+30", "+/-") is one left-to-right run in either direction.
    [[nodiscard]] QString shownLabel() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {24, 24}; }
    // The press shade fades over this time after the finger lifts.
    static constexpr int kPressFeedbackMs = 200;
    // How much of the press shade shows: 1 while held, falling to 0 after release.
    [[nodiscard]] double pressShade() const { return isDown() ? 1.0 : m_shade; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    KeypadKeyRef m_key;
    std::optional<KeypadMode> m_active;
    double m_shade = 0;
};

// The till's on-screen keypad: draws the rows it is given and reports each tapped key. It holds
// no buffer; the owning screen decides what a key does.
class PosKeypad : public QWidget {
    Q_OBJECT
public:
    PosKeypad(KeypadLayout keys, std::function<void(const KeypadKey&)> onKeyTap,
              std::optional<KeypadMode> activeField = std::nullopt, QWidget* parent = nullptr);
    void setActiveField(std::optional<KeypadMode> field);
    void setKeys(KeypadLayout keys);
    [[nodiscard]] const std::vector<PosKeypadButton*>& buttons() const { return m_buttons; }
    // The button showing this label (the "Del" key has no text on screen but keeps its label).
    [[nodiscard]] PosKeypadButton* button(const QString& label) const;

private:
    void build();
    KeypadLayout m_keys;
    std::function<void(const KeypadKey&)> m_onKeyTap;
    std::optional<KeypadMode> m_active;
    std::vector<PosKeypadButton*> m_buttons;
};

} // namespace tavrin::pos::till
