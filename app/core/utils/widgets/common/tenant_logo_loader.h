#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace tavrin::ui {

class AppSpinner;

// The product logo turning once every 1800 ms; a small spinner when the logo is missing. Most
// loaders wait hidden (a screen's progress layer): the logo is read when the loader is first shown
// and turns only while it is shown.
class TenantLogoLoader : public QWidget {
    Q_OBJECT
public:
    explicit TenantLogoLoader(std::optional<QColor> background = {}, QWidget* parent = nullptr);
    // Known once the loader has been shown.
    [[nodiscard]] bool showsSpinner() const { return m_spinner != nullptr; }
    [[nodiscard]] int periodMs() const { return 1800; }
    [[nodiscard]] bool turning() const { return m_turn.state() == QAbstractAnimation::Running; }
    // The picture it holds, in device pixels; none before the first show.
    [[nodiscard]] std::optional<QSize> logoPixels() const { return m_logo ? std::optional(m_logo->size()) : std::nullopt; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    std::optional<QColor> m_bg;
    bool m_prepared = false;
    std::optional<QImage> m_logo; // at the size it is drawn
    AppSpinner* m_spinner = nullptr;
    QVariantAnimation m_turn;
};

} // namespace tavrin::ui
