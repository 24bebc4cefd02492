#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace tavrin::ui {

class AppSpinner;

// The product logo turning once every 1800 ms; a small spinner when the logo is missing.
class TenantLogoLoader : public QWidget {
    Q_OBJECT
public:
    explicit TenantLogoLoader(std::optional<QColor> background = {}, QWidget* parent = nullptr);
    [[nodiscard]] bool showsSpinner() const { return m_spinner != nullptr; }
    [[nodiscard]] int periodMs() const { return 1800; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    std::optional<QColor> m_bg;
    std::optional<QImage> m_logo;
    AppSpinner* m_spinner = nullptr;
    QVariantAnimation m_turn;
};

} // namespace tavrin::ui
