#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::ui {

struct AppBottomBarItem {
    AppIcon icon;
    QString label;
    std::function<void()> onTap;
    bool selected = false;
};

struct AppBottomBarAction {
    AppIcon icon;
    std::function<void()> onTap;
};

// Slot order: item indices, with -1 for the gap under the centre action (after ⌈n/2⌉ items).
[[nodiscard]] std::vector<int> bottomBarSlots(int items, bool centreAction);

// The bottom navigation of compact layouts, with an optional raised centre action.
class AppBottomBar : public QWidget {
    Q_OBJECT
public:
    AppBottomBar(QVector<AppBottomBarItem> items, std::optional<AppBottomBarAction> centre = {}, QWidget* parent = nullptr);
    [[nodiscard]] QRect slotRect(int slot) const;
    [[nodiscard]] QRectF centreRect() const;
    [[nodiscard]] QColor itemColor(int i) const;
    [[nodiscard]] int itemWeight(int i) const { return m_items[i].selected ? 600 : 500; }
    [[nodiscard]] QSize sizeHint() const override { return {400, m_centre ? 74 : 64}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    [[nodiscard]] int barTop() const { return m_centre ? 10 : 0; }
    QVector<AppBottomBarItem> m_items;
    std::optional<AppBottomBarAction> m_centre;
};

// The maker line: "Powered by Morvane" / "مشغل بواسطة مورفان".
[[nodiscard]] QString makerLine(bool arabic);

class AppPoweredByFooter : public QWidget {
    Q_OBJECT
public:
    explicit AppPoweredByFooter(QMargins padding = {}, std::optional<TextStyle> style = {}, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return makerLine(isArabic()); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] bool isArabic() const;
    QMargins m_padding;
    std::optional<TextStyle> m_style;
};

// The thin footer of wide layouts: maker line, and up to two small buttons.
class AppWideFooter : public QWidget {
    Q_OBJECT
public:
    // The secondary button's glyph is the caller's: the support headset unless it says otherwise.
    AppWideFooter(std::function<void()> onReload = {}, std::function<void()> onSecondary = {},
                  const QString& secondaryLabel = {}, QWidget* parent = nullptr, AppIcon secondaryIcon = AppIcon::headset);
    [[nodiscard]] AppIcon secondaryIcon() const { return m_secondaryIcon; }
    [[nodiscard]] QWidget* reloadButton() const { return m_reload; }
    [[nodiscard]] QWidget* secondaryButton() const { return m_secondary; }
    [[nodiscard]] bool hasGap() const { return m_reload && m_secondary; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* m_reload = nullptr;
    QWidget* m_secondary = nullptr;
    AppIcon m_secondaryIcon = AppIcon::headset;
};

// A 32 by 32 footer button; the plain one turns its glyph primary while hovered.
class FooterButton : public QWidget {
    Q_OBJECT
public:
    FooterButton(AppIcon icon, bool accent, const QString& tooltip, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] AppIcon icon() const { return m_icon; }
    [[nodiscard]] bool hovered() const { return m_hover; }
    [[nodiscard]] QColor glyphColor() const;
    void setHovered(bool h) { m_hover = h; update(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { setHovered(true); }
    void leaveEvent(QEvent*) override { setHovered(false); }
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    AppIcon m_icon;
    bool m_accent;
    std::function<void()> m_onTap;
    bool m_hover = false;
};

} // namespace tavrin::ui
