#pragma once

#include "core/utils/widgets/keyboard/onscreen_keyboard_layout.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::ui {

// The in-app keyboard: draws one mode of a layout and types into the focused field. It never
// takes focus itself, so the field keeps its cursor while keys are tapped. Keys are always laid
// out left to right, as the layout lists them, in either language.
class OnscreenKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit OnscreenKeyboard(const OnscreenKeyboardLayout& layout = bilingualKeyboardLayout(),
                              OnscreenKeyboardTheme theme = onscreenKeyboardThemeFor(Brightness::light),
                              QWidget* parent = nullptr);

    void setKeyTheme(const OnscreenKeyboardTheme& theme);
    [[nodiscard]] const OnscreenKeyboardTheme& keyTheme() const { return m_theme; }
    // Unknown names are ignored.
    void setMode(const QString& name);
    [[nodiscard]] QString mode() const { return m_mode; }
    void setCapsLock(bool on);
    [[nodiscard]] bool capsLock() const { return m_caps; }

    // Where the keys go: an explicit target, else the application's focused widget.
    void setTarget(QWidget* target) { m_target = target; }
    [[nodiscard]] QWidget* target() const;

    // The corner of its placement area it sits in (see placeIn).
    void setCorner(Qt::Corner c) { m_corner = c; }
    [[nodiscard]] Qt::Corner corner() const { return m_corner; }
    // Sizes itself by the estimated height and the layout's aspect ratio inside `area`, at its corner.
    void placeIn(const QRect& area);

    // The text a key types in the current caps-lock state (none for action keys).
    [[nodiscard]] std::optional<QString> typedText(const OnscreenKey& key) const;
    [[nodiscard]] QString faceText(const OnscreenKey& key) const;
    struct KeyHit {
        int row = -1;
        int index = -1;
        QRectF rect; // the drawn key, margins excluded
    };
    // Drawn keys of the current mode, row by row.
    [[nodiscard]] QVector<QVector<KeyHit>> keyRects() const;
    // Taps a key of the current mode as a pointer would.
    void tapKey(int row, int index);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

Q_SIGNALS:
    void modeChanged(const QString& mode);
    void keyTapped(const QString& keyName);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    [[nodiscard]] const OnscreenKeyboardMode* currentMode() const { return m_layout.mode(m_mode); }
    [[nodiscard]] std::optional<std::pair<int, int>> keyAt(const QPointF& p) const;
    void sendKey(int qtKey, const QString& text);

    OnscreenKeyboardLayout m_layout;
    OnscreenKeyboardTheme m_theme;
    QString m_mode;
    bool m_caps = false;
    Qt::Corner m_corner = Qt::BottomLeftCorner;
    QPointer<QWidget> m_target;
    std::optional<std::pair<int, int>> m_pressed;
};

// The text fields' side: on focus, when the on-screen keyboard is in use, raise the shared flag,
// move the keyboard to the reading side's corner and pick the locale's letters; on focus loss,
// lower the flag. With the keyboard not in use it does nothing.
class OnscreenKeyboardAttachment : public QObject {
    Q_OBJECT
public:
    using UsePredicate = std::function<bool(const QWidget*)>;
    // Owned by `field`.
    static OnscreenKeyboardAttachment* attach(QWidget* field, OnscreenKeyboard* keyboard, UsePredicate use = {},
                                              std::optional<QString> mode = {});

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    OnscreenKeyboardAttachment(QWidget* field, OnscreenKeyboard* keyboard, UsePredicate use,
                               std::optional<QString> mode);
    QPointer<QWidget> m_field;
    QPointer<OnscreenKeyboard> m_keyboard;
    UsePredicate m_use;
    std::optional<QString> m_mode;
};

// The kit fields' side: when `enabled` (the on-screen keyboard is in use), focus raises the
// shared flag and the environment's keyboard (the root's) opens in `mode` (else the locale's letters); the platform
// input method stays away from the field. Disabled, it does nothing.
void attachOnscreenKeyboard(QWidget* field, bool enabled, std::optional<QString> mode = {});

} // namespace tavrin::ui
