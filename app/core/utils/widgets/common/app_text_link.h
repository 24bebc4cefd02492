/*
 * Declares a text link whose look is fixed at construction by its label, icon, size and weight,
 * and whose action is a stored callback.
 */
#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::ui {

enum class AppTextLinkSize { small, medium, large };
enum class AppTextLinkWeight { tight, thick };

// A text-only action.
class AppTextLink : public QWidget {
    Q_OBJECT
public:
    AppTextLink(const QString& label, std::function<void()> onTap, std::optional<QColor> color = {},
                std::optional<AppIcon> icon = {}, AppTextLinkSize size = AppTextLinkSize::small,
                AppTextLinkWeight weight = AppTextLinkWeight::thick, QWidget* parent = nullptr);
    [[nodiscard]] TextStyle labelStyle() const;
    [[nodiscard]] double iconSize() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QString m_label;
    // May be empty; a tap then does nothing.
    std::function<void()> m_onTap;
    // When absent, painting falls back to the theme's primary colour, so the link follows a theme
    // change at its next repaint.
    std::optional<QColor> m_color;
    std::optional<AppIcon> m_icon;
    AppTextLinkSize m_size;
    AppTextLinkWeight m_weight;
};

} // namespace tavrin::ui
