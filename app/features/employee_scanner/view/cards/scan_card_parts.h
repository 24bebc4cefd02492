#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_icons.h"
#include "features/employee_scanner/domain/entities/scan_entry.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {
class Clock;
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::ui {
class Tween;
}

namespace tavrin::employee_scanner {

// Text from the backend or the scanner, shown as its characters in a type role. One line cut
// with an ellipsis when `oneLine`, else wrapping; text() keeps the whole text either way.
class ScanText final : public QLabel {
    Q_OBJECT
public:
    ScanText(ui::TextRole role, bool oneLine, QWidget* parent = nullptr);
    void setStyle(const ui::TextStyle& style);
    void setColor(const QColor& color);
    [[nodiscard]] bool oneLine() const { return m_oneLine; }
    // The text as drawn: cut to the width when it is one line.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_oneLine;
};

// A small rounded square with an icon, its fill and the icon's colour changeable in place.
class ScanIconTile final : public QWidget {
    Q_OBJECT
public:
    ScanIconTile(int side, double iconSize, double radius, QWidget* parent = nullptr);
    void set(ui::AppIcon icon, const QColor& iconColor, const QColor& fill);
    [[nodiscard]] ui::AppIcon icon() const { return m_icon; }
    [[nodiscard]] QColor fill() const { return m_fill; }
    // Drawn at this share of its size about its centre (the error card's box grows in).
    void setScale(double s);
    [[nodiscard]] double scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_side;
    double m_iconSize;
    double m_radius;
    double m_scale = 1;
    ui::AppIcon m_icon = ui::AppIcon::none;
    QColor m_iconColor, m_fill;
};

// A server badge in the server's colours, else in a tint of the fallback colour, else in the
// outline colours; the kit's status chip without its dot. It can show another badge in place.
class ScanBadgeView final : public ui::AppStatusChip {
    Q_OBJECT
public:
    explicit ScanBadgeView(QWidget* parent = nullptr);
    void set(const ScanBadge& badge, std::optional<QColor> fallback, bool arabic);
    [[nodiscard]] QString text() const;
    [[nodiscard]] QColor foreground() const { return m_foreground; }

private:
    QColor m_foreground;
};

// Draws its widget moved down by an offset and faded; a card's entrance runs it from its start
// offset and transparent to where the card stands, opaque.
class SlideFadeEffect final : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit SlideFadeEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) {}
    void set(double offset, double opacity);
    [[nodiscard]] double offset() const { return m_offset; }
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    double m_offset = 0;
    double m_opacity = 1;
};

// A card slides up from `distance` below its place while it fades in, over 300 ms eased out (at
// once when motion is reduced); `onFrame` gets the eased progress.
class ScanEntrance final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMs = 300;
    ScanEntrance(QWidget* card, double distance);
    void play(std::function<void(double)> onFrame = {});
    [[nodiscard]] bool running() const;
    [[nodiscard]] int plays() const { return m_plays; }

private:
    QWidget* m_card;
    double m_distance;
    ui::Tween* m_tween;
    std::function<void(double)> m_onFrame;
    int m_plays = 0;
};

// The rounded surface every feed card stands on: its fill, its border, and either a soft drop
// shadow or the fresh result's success-coloured border and glow.
class ScanCardSurface : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShadow = 3;
    explicit ScanCardSurface(QWidget* parent = nullptr);
    // How much of the fresh highlight shows: 1 at first, 0 once faded.
    void setHighlight(double h);
    [[nodiscard]] double highlight() const { return m_highlight; }
    [[nodiscard]] QColor borderColor() const;
    void setBorderTone(std::optional<QColor> tone);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_highlight = 0;
    std::optional<QColor> m_tone;
};

// A fade over a fixed time on the app's clock and timers, whatever the motion setting: the fresh
// result's highlight always takes its 1.6 s.
class ScanFade final : public QObject {
    Q_OBJECT
public:
    ScanFade(std::shared_ptr<const Clock> clock, std::shared_ptr<TimerFactory> timers, int ms, QObject* parent);
    ~ScanFade() override;
    // From 1 to 0 over the time; `onValue` gets each value, the last one 0.
    void start(std::function<void(double)> onValue);
    void stop();
    [[nodiscard]] bool running() const { return m_running; }

private:
    void tick();
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<TimerFactory> m_timers;
    int m_ms;
    qint64 m_start = 0;
    bool m_running = false;
    std::unique_ptr<Timer> m_timer;
    std::function<void(double)> m_onValue;
};

} // namespace tavrin::employee_scanner
