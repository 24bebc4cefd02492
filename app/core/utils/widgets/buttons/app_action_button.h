#pragma once

#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QAbstractButton>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

namespace tavrin::ui {

class AppButtonSpinner;

// The compact action button. Without a style it is the pill form (AppButtonStyles::pill),
// with one the styled form. The tap action runs only while enabled, with a callback and not
// busy, so a busy or disabled submit can never fire a second time.
class AppActionButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppActionButton(const QString& label, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setAppIcon(std::optional<AppIcon> icon);
    void setIconOnly(bool iconOnly);
    void setFilled(bool filled);
    void setButtonStyle(std::optional<ButtonStyleFn> style);
    void setBusy(bool busy);
    void setOnPressed(std::function<void()> f);
    void setColors(std::optional<QColor> background, std::optional<QColor> foreground);
    void setIconColor(std::optional<QColor> c);
    // A corner radius and an icon size of its own in place of the style's (a square icon button).
    void setShape(std::optional<double> cornerRadius, std::optional<double> iconSize = {});
    [[nodiscard]] double cornerRadius() const { return m_radius.value_or(currentStyle().radius); }

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isActionable() const { return isEnabled() && m_onPressed && !m_busy; }
    [[nodiscard]] bool showsDisabledLook() const { return !isEnabled() || !m_onPressed; }
    [[nodiscard]] ButtonStyle currentStyle() const;
    [[nodiscard]] QColor backgroundColor() const { return currentStyle().backgroundFor(!showsDisabledLook()); }
    [[nodiscard]] QColor foregroundColor() const { return currentStyle().foregroundFor(!showsDisabledLook()); }
    // The colour the icon is drawn in (see the two forms).
    [[nodiscard]] QColor iconPaintColor() const;
    [[nodiscard]] bool spinnerShown() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    void onClicked();
    void syncSpinner();
    [[nodiscard]] double iconSize() const { return m_iconSize.value_or(m_style ? 18 : 16); }
    [[nodiscard]] TextStyle labelStyle() const;

    QString m_label;
    std::optional<AppIcon> m_icon;
    bool m_iconOnly = false;
    bool m_filled = true;
    bool m_busy = false;
    std::optional<ButtonStyleFn> m_style;
    std::optional<QColor> m_bg, m_fg, m_iconColor;
    std::optional<double> m_radius, m_iconSize;
    std::function<void()> m_onPressed;
    QPointer<AppButtonSpinner> m_spinner;
};

// A circular icon (radius 28) with its label; a disabled one only looks dim, taps still fire.
class AppCircleAction : public QAbstractButton {
    Q_OBJECT
public:
    AppCircleAction(AppIcon icon, const QString& label, QWidget* parent = nullptr);
    void setOnTap(std::function<void()> f) { m_onTap = std::move(f); }
    void setActionEnabled(bool e) { m_enabled = e; update(); }
    void setIconSize(double s) { m_iconSize = s; update(); }
    [[nodiscard]] QColor tint() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    AppIcon m_icon;
    QString m_label;
    bool m_enabled = true;
    double m_iconSize = 30;
    std::function<void()> m_onTap;
};

// A 36 by 36 icon button with an optional count badge; without a callback it is drawn at 35 %
// and does nothing.
class AppToolbarIconButton : public QAbstractButton {
    Q_OBJECT
public:
    AppToolbarIconButton(AppIcon icon, const QString& tooltip, QColor color, QWidget* parent = nullptr);
    void setOnTap(std::function<void()> f) { m_onTap = std::move(f); update(); }
    void setCount(std::optional<int> c) { m_count = c; update(); }
    void setColor(QColor c) { m_color = c; update(); }
    void setAppIcon(AppIcon icon) { m_icon = icon; update(); }
    [[nodiscard]] AppIcon appIcon() const { return m_icon; }
    void setAppIconSize(double s) { m_iconSize = s; update(); }
    [[nodiscard]] QColor iconPaintColor() const { return m_onTap ? m_color : withOpacity(m_color, m_color.alphaF() * 0.35); }
    [[nodiscard]] std::optional<QString> badgeText() const
    {
        return m_count ? std::optional(QString::number(*m_count)) : std::nullopt;
    }
    [[nodiscard]] QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    AppIcon m_icon;
    QColor m_color;
    double m_iconSize = 18;
    std::optional<int> m_count;
    std::function<void()> m_onTap;
};

// A count pill 22 high.
class AppCountBadge : public QWidget {
    Q_OBJECT
public:
    explicit AppCountBadge(int count, bool active, bool plus = false, QWidget* parent = nullptr);
    void setColors(std::optional<QColor> activeText, std::optional<QColor> activeBg, std::optional<QColor> inactiveText,
                   std::optional<QColor> inactiveBg);
    // A new number on the same badge: a live count changes without the badge being built again.
    void setCount(int count);
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] QString text() const { return QString::number(m_count) + (m_plus ? QStringLiteral("+") : QString()); }
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_count;
    bool m_active;
    bool m_plus;
    std::optional<QColor> m_activeText, m_activeBg, m_inactiveText, m_inactiveBg;
};

struct SegmentedTextItem {
    QVariant value;
    QString label;
    std::optional<int> count;
};

struct SegmentedIconItem {
    SegmentedIconItem(QVariant v, AppIcon i, QString tip = {}) : value(std::move(v)), icon(i), tooltip(std::move(tip)) {}
    QVariant value;
    AppIcon icon;
    QString tooltip;
    QColor selectedIconColor = QColor::fromRgba(0xFF2F6BFF);
    QColor selectedBackground = QColor::fromRgba(0xFFEAF1FF);
    QColor unselectedIconColor = QColor::fromRgba(0xFF94A3B8);
    double iconSize = 17;
    double width = 36;
    double height = 35;
};

// A bordered pill of text segments; tapping an unselected one reports its value.
class AppSegmentedTextToggle : public QWidget {
    Q_OBJECT
public:
    AppSegmentedTextToggle(QVector<SegmentedTextItem> items, QVariant value, std::function<void(QVariant)> onChanged,
                           QWidget* parent = nullptr);
    void setValue(const QVariant& v) { m_value = v; update(); }
    [[nodiscard]] QRect segmentRect(int i) const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    [[nodiscard]] QVector<QRect> layoutSegments() const;
    QVector<SegmentedTextItem> m_items;
    QVariant m_value;
    std::function<void(QVariant)> m_onChanged;
};

class AppSegmentedIconToggle : public QWidget {
    Q_OBJECT
public:
    AppSegmentedIconToggle(QVector<SegmentedIconItem> items, QVariant value, std::function<void(QVariant)> onChanged,
                           QWidget* parent = nullptr);
    void setValue(const QVariant& v) { m_value = v; update(); }
    void setRadius(double r) { m_radius = r; update(); }
    [[nodiscard]] QRect segmentRect(int i) const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    QVector<SegmentedIconItem> m_items;
    QVariant m_value;
    std::function<void(QVariant)> m_onChanged;
    double m_radius = 16;
    double m_padding = 4;
};

} // namespace tavrin::ui
