#pragma once

#include "features/point_of_sale/view/till/till_style.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <optional>

class QPainter;

namespace tavrin::pos::payment {

using till::money;

// The status tones of the payment screens.
inline const QColor kSuccess{0x2E, 0x7D, 0x32};
inline const QColor kInfo{0x1E, 0x88, 0xE5};
inline const QColor kIndigo{0x3F, 0x51, 0xB5};
inline const QColor kAmberTone{0xF5, 0x9E, 0x0B};
inline const QColor kOrangeTone{0xEF, 0x6C, 0x00};

// The glyphs of the payment screens: the till's own and the few it lacks.
enum class PayIcon { card, cash, check, cross, warning, refresh, back, lock, bag, plus, print, invoice, mail, chat };
void paintPayIcon(QPainter& p, PayIcon icon, const QRectF& box, const QColor& color);


[[nodiscard]] QLabel* textLabel(QWidget* parent, const QString& text, double px, int weight, const QColor& color,
                                bool wrap = false);
class Loop;
class Tween;

// A filled button with an optional glyph before its text; `loading` puts a spinner in the glyph's place.
class ActionButton : public QPushButton {
    Q_OBJECT
public:
    enum class Kind { filled, outlined };
    ActionButton(const QString& text, Kind kind, QColor tone, std::optional<PayIcon> icon, int height,
                 QWidget* parent = nullptr);
    // The spinner turns while shown (it rests with motion reduced).
    void setLoading(bool loading);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    // From now on a change between enabled and disabled eases over `ms`.
    void easeChanges(int ms);
    // Eases from the enabled or disabled look into the current one (a rebuilt button);
    // `since` (a time of the kit clock) carries on a change its predecessor began.
    void animateFrom(bool wasEnabled, std::optional<qint64> since = std::nullopt);
    // 1 fully enabled, 0 fully disabled, in between while changing.
    [[nodiscard]] double enabledShare() const;
    [[nodiscard]] Tween* change() const { return m_change; }
    [[nodiscard]] Loop* spinner() const { return m_spin; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    Kind m_kind;
    QColor m_tone;
    std::optional<PayIcon> m_icon;
    bool m_loading = false;
    int m_height;
    Tween* m_change = nullptr;
    double m_fromShare = 1;
    Loop* m_spin = nullptr;
};

// A round tinted badge with one glyph, the head of every step view and dialog. It can spring in,
// pulse or send out a ring; with motion reduced it rests at once.
class IconBadge : public QWidget {
    Q_OBJECT
public:
    IconBadge(PayIcon icon, QColor tone, int size, bool filled = false, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {m_size + 2 * m_room, m_size + 2 * m_room}; }

    // Room on every side for an overshoot or a ring; the disc keeps its size.
    void setRoom(int margin);
    [[nodiscard]] int room() const { return m_room; }
    [[nodiscard]] int discSize() const { return m_size; }

    // Scales in from nothing with an elastic overshoot, once, when first shown; `since` (a time of
    // the kit clock) carries on a spring a previous badge of the same view began.
    void springIn(int ms, std::optional<qint64> since = std::nullopt);
    // A ring behind the disc that, `delayMs` after the badge is first shown, grows from `from` to
    // `to` times the disc while fading from `opacity` to nothing (once, easing out).
    void ringOut(int delayMs, int ms, double from, double to, double opacity);
    // While shown: opacity between full and `low`, `eachWayMs` each way.
    void pulseOpacity(int eachWayMs, double low, std::optional<qint64> epoch = std::nullopt);
    // While shown: grows by `grow` (0.06 = 6 %) and back within `cycleMs`.
    void pulseScale(int cycleMs, double grow, std::optional<qint64> epoch = std::nullopt);

    // What is drawn now.
    [[nodiscard]] double discScale() const;
    [[nodiscard]] double discOpacity() const;
    [[nodiscard]] double ringScale() const;
    [[nodiscard]] double ringOpacity() const;
    [[nodiscard]] Tween* spring() const { return m_spring; }
    [[nodiscard]] Tween* ring() const { return m_ring; }
    [[nodiscard]] Loop* pulse() const { return m_pulse; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;

private:
    void startSpring();

    PayIcon m_icon;
    QColor m_tone;
    int m_size;
    bool m_filled;
    int m_room = 0;
    bool m_shown = false;
    Tween* m_spring = nullptr;
    std::optional<qint64> m_springSince;
    Tween* m_ring = nullptr;
    int m_ringDelay = 0;
    double m_ringFrom = 1, m_ringTo = 1, m_ringOpacity = 0;
    Loop* m_pulse = nullptr;
    bool m_pulseScales = false;
    double m_pulseDepth = 0;
};

// The pill of a card wait: three dots that brighten one after the other, then its text.
class TerminalPill : public QWidget {
    Q_OBJECT
public:
    TerminalPill(const QString& text, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] Loop* loader() const { return m_loader; }
    // Dot d's opacity now; full while the loader rests.
    [[nodiscard]] double dotOpacity(int d) const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    Loop* m_loader;
};

// "Card" is a card tender; anything else is collected as cash.
[[nodiscard]] inline bool isCardMethod(const QString& method) { return method == QStringLiteral("Card"); }

} // namespace tavrin::pos::payment
