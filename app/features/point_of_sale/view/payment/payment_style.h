#pragma once

#include "features/point_of_sale/view/till/till_style.h"
#include "core/utils/layout/app_tones.h"
#include "core/utils/widgets/buttons/app_tone_button.h"
#include "core/utils/widgets/common/action_glyphs.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <optional>

class QPainter;

namespace tavrin::ui {
class Loop;
class Tween;
} // namespace tavrin::ui

namespace tavrin::pos::payment {

using till::money;

[[nodiscard]] QLabel* textLabel(QWidget* parent, const QString& text, double px, int weight, const QColor& color,
                                bool wrap = false);

// A round tinted badge with one glyph, the head of every step view and dialog. It can spring in,
// pulse or send out a ring; with motion reduced it rests at once.
class IconBadge : public QWidget {
    Q_OBJECT
public:
    IconBadge(ui::ActionGlyph icon, QColor tone, int size, bool filled = false, QWidget* parent = nullptr);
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
    [[nodiscard]] ui::Tween* spring() const { return m_spring; }
    [[nodiscard]] ui::Tween* ring() const { return m_ring; }
    [[nodiscard]] ui::Loop* pulse() const { return m_pulse; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;

private:
    void startSpring();

    ui::ActionGlyph m_icon;
    QColor m_tone;
    int m_size;
    bool m_filled;
    int m_room = 0;
    bool m_shown = false;
    ui::Tween* m_spring = nullptr;
    std::optional<qint64> m_springSince;
    ui::Tween* m_ring = nullptr;
    int m_ringDelay = 0;
    double m_ringFrom = 1, m_ringTo = 1, m_ringOpacity = 0;
    ui::Loop* m_pulse = nullptr;
    bool m_pulseScales = false;
    double m_pulseDepth = 0;
};

// The pill of a card wait: three dots that brighten one after the other, then its text.
class TerminalPill : public QWidget {
    Q_OBJECT
public:
    TerminalPill(const QString& text, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] ui::Loop* loader() const { return m_loader; }
    // Dot d's opacity now; full while the loader rests.
    [[nodiscard]] double dotOpacity(int d) const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    ui::Loop* m_loader;
};

// "Card" is a card tender; anything else is collected as cash.
[[nodiscard]] inline bool isCardMethod(const QString& method) { return method == QStringLiteral("Card"); }

} // namespace tavrin::pos::payment
