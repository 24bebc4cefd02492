#pragma once

#include "core/utils/widgets/common/app_icons.h"
#include "features/inventory/domain/entities/inventory_entities.h"

#include <QFrame>

#include <functional>
#include <optional>

class QLabel;

namespace tavrin::ui {
class AppToolbarIconButton;
}

namespace tavrin::inventory {

// What a scan found or missed, in the success or error tone: inline on a tinted card, or solid
// over the camera's picture.
class ScanFeedbackBanner : public QFrame {
    Q_OBJECT
public:
    struct Params {
        ScanFeedbackTone tone = ScanFeedbackTone::success;
        QString title;
        QString message;
        std::function<void()> onDismiss;
        bool overlay = false;
        // In place of the tone's check or exclamation.
        std::optional<ui::AppIcon> icon;
    };
    explicit ScanFeedbackBanner(Params params, QWidget* parent = nullptr);
    [[nodiscard]] ScanFeedbackTone tone() const { return m_params.tone; }
    [[nodiscard]] ui::AppIcon icon() const;
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] ui::AppToolbarIconButton* dismissButton() const { return m_dismiss; }
    // The card's fill and the colour of its texts, by tone and variant.
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor ink() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] QColor toneColor() const;
    Params m_params;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    ui::AppToolbarIconButton* m_dismiss = nullptr;
};

} // namespace tavrin::inventory
