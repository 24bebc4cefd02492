#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace tavrin::ui {

// The base pill every chip is built on: a rounded, bordered box holding a leading part and a label.
class AppChip : public QWidget {
    Q_OBJECT
public:
    explicit AppChip(QWidget* label, QWidget* parent = nullptr);
    void setLeading(QWidget* leading);
    void setFlexibleLabel(bool f);
    void setOnTap(std::function<void()> f);
    void setBackground(std::optional<QColor> c) { m_bg = c; update(); }
    void setBorderColor(std::optional<QColor> c) { m_border = c; update(); }
    void setPadding(QMarginsF p);
    void setRadius(std::optional<double> r) { m_radius = r; update(); }
    void setGap(double g);
    void setBorderWidth(double w) { m_borderWidth = w; update(); }

    [[nodiscard]] QColor background() const;
    [[nodiscard]] QColor borderColor() const;
    [[nodiscard]] double radius() const { return m_radius.value_or(7); }
    // Ink of a tappable chip: its radius, or a full pill when none was given.
    [[nodiscard]] double inkRadius() const { return m_radius ? *m_radius : 999; }
    [[nodiscard]] bool isTappable() const { return static_cast<bool>(m_onTap); }
    [[nodiscard]] QWidget* label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QHBoxLayout* m_row;
    QPointer<QWidget> m_label;
    QPointer<QWidget> m_leading;
    std::function<void()> m_onTap;
    std::optional<QColor> m_bg, m_border;
    std::optional<double> m_radius;
    double m_gap = 4;
    double m_borderWidth = 0.6;
};

// An 8 by 8 dot; animated, its opacity breathes 0.5 to 1.0 and back, 1.3 s each way.
class AppPulseDot : public QWidget {
    Q_OBJECT
public:
    AppPulseDot(QColor color, bool animate, double size = 8, bool glow = false, QWidget* parent = nullptr);
    [[nodiscard]] double currentOpacity() const;
    [[nodiscard]] bool glows() const { return m_glow; }
    [[nodiscard]] QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_color;
    bool m_animate;
    double m_size;
    bool m_glow;
    QVariantAnimation m_anim;
};

// A read-only status label: tinted by a tone colour, or the dark overlay pill for camera views.
class AppStatusChip : public AppChip {
    Q_OBJECT
public:
    struct Options {
        std::optional<QColor> color; // required in the tinted form
        std::optional<QColor> background, borderColor;
        bool overlay = false;
        bool pulsing = false;
        bool flexibleLabel = false;
    };
    AppStatusChip(const QString& label, Options o, QWidget* parent = nullptr);
    [[nodiscard]] QColor toneColor() const { return m_tone; }
    [[nodiscard]] AppPulseDot* dot() const { return m_dot; }

private:
    QColor m_tone;
    QPointer<AppPulseDot> m_dot;
};

// A selectable filter chip; a tap calls back in both states (the caller flips the selection). A
// leading component goes in with setLeading.
class AppFilterChip : public AppChip {
    Q_OBJECT
public:
    // Per-state colour overrides; an unset one keeps the theme's.
    struct Colors {
        std::optional<QColor> selectedBackground, unselectedBackground;
        std::optional<QColor> selectedBorder, unselectedBorder;
        std::optional<QColor> selectedText, unselectedText;
    };
    AppFilterChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    void setSelected(bool s);
    void setColors(Colors colors);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QColor labelColor() const;

protected:
    bool event(QEvent* e) override;

private:
    void restyle();
    bool m_selected;
    Colors m_colors;
    QLabel* m_text;
};

// An active-filter chip with a remove cross.
class AppRemovableChip : public QWidget {
    Q_OBJECT
public:
    AppRemovableChip(const QString& label, std::function<void()> onRemoved, std::optional<QColor> color = {},
                     QWidget* parent = nullptr);
    [[nodiscard]] QRect removeRect() const;
    [[nodiscard]] QColor accent() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_label;
    std::function<void()> m_onRemoved;
    std::optional<QColor> m_color;
};

enum class KavBadgeTone { primary, secondary, tertiary, success, warning, danger, neutral };
// Declared largest first: md takes the first size layout, sm the second, xs the third.
enum class KavBadgeSize { md, sm, xs };

struct BadgePalette {
    QColor text, background, border;
};
[[nodiscard]] BadgePalette badgePalette(const ColorScheme& s, KavBadgeTone tone);

struct BadgeLayout {
    double padH, padV, iconOnlyPad, iconSize, gap;
};
[[nodiscard]] BadgeLayout badgeLayout(KavBadgeSize size);

// The tone-coded badge; compact badges show only their icon below a width of 920.
class KavBadge : public QWidget {
    Q_OBJECT
public:
    KavBadge(KavBadgeTone tone, const QString& label, QWidget* parent = nullptr);
    // KavBadge.custom
    static KavBadge* custom(QColor background, QColor foreground, const QString& label,
                            std::optional<QColor> outline = {}, KavBadgeSize size = KavBadgeSize::md,
                            std::optional<AppIcon> icon = {}, std::optional<QColor> iconColor = {},
                            QWidget* parent = nullptr);
    void setIcon(std::optional<AppIcon> i, std::optional<QColor> color = {});
    void setSize(KavBadgeSize s) { m_size = s; updateGeometry(); update(); }
    void setUppercase(bool u) { m_uppercase = u; updateGeometry(); update(); }
    void setCompact(bool c) { m_compact = c; updateGeometry(); update(); }
    void setOnTap(std::function<void()> f) { m_onTap = std::move(f); }
    void setTextRole(TextRole r) { m_role = r; updateGeometry(); }

    [[nodiscard]] BadgePalette palette_() const;
    [[nodiscard]] bool iconOnly() const;
    [[nodiscard]] QString shownLabel() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    [[nodiscard]] QFont labelFont() const;
    KavBadgeTone m_tone;
    QString m_label;
    std::optional<AppIcon> m_icon;
    std::optional<QColor> m_iconColor;
    KavBadgeSize m_size = KavBadgeSize::md;
    bool m_uppercase = true;
    bool m_compact = false;
    TextRole m_role = TextRole::labelSmall;
    std::optional<BadgePalette> m_custom;
    std::function<void()> m_onTap;
};

struct AppPillSegment {
    QVariant value;
    QString text;
    std::optional<AppIcon> icon; // an icon segment when set
};

// A bordered pill of segments; a tap reports the segment's value, also for the selected one.
class AppPillToggle : public QWidget {
    Q_OBJECT
public:
    AppPillToggle(QVector<AppPillSegment> segments, QVariant value, std::function<void(QVariant)> onChanged,
                  double height = 30, QWidget* parent = nullptr);
    void setValue(const QVariant& v) { m_value = v; update(); }
    [[nodiscard]] int selectedIndex() const;
    [[nodiscard]] QRect segmentRect(int i) const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    [[nodiscard]] int segmentWidth(int i) const;
    QVector<AppPillSegment> m_segments;
    QVariant m_value;
    std::function<void(QVariant)> m_onChanged;
    double m_height;
};

} // namespace tavrin::ui
