#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tavrin::ui {

// The product's built-in logo ("assets/logo/kav_logo.png"), when the bundle has it.
[[nodiscard]] std::optional<QImage> productLogo();

enum class TenantLogoShown { replacement, productLogo, picture };

class TenantLogo : public QWidget {
    Q_OBJECT
public:
    TenantLogo(const std::optional<QString>& address, double size, double radius = 0, QWidget* fallback = nullptr,
               QWidget* parent = nullptr);
    [[nodiscard]] TenantLogoShown shown() const { return m_shown; }
    [[nodiscard]] bool requested() const { return m_requested; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void showReplacement();
    QPointer<QWidget> m_fallback;
    double m_size, m_radius;
    TenantLogoShown m_shown = TenantLogoShown::replacement;
    std::optional<QImage> m_picture;
    // The product's logo read once and kept at the size it is drawn, not decoded on every paint.
    std::optional<QImage> m_product;
    QSize m_productFor;
    bool m_requested = false;
};

} // namespace tavrin::ui
