#pragma once

#include "features/inventory/domain/entities/inventory_entities.h"

#include <QFrame>
#include <QToolButton>
#include <functional>

class QLabel;

namespace tavrin::inventory {

// What a scan found or missed, in the success or error tone; solid over the camera.
class ScanFeedbackBanner : public QFrame {
    Q_OBJECT
public:
    struct Params {
        ScanFeedbackTone tone = ScanFeedbackTone::success;
        QString title;
        QString message;
        std::function<void()> onDismiss;
        bool overlay = false;
    };
    explicit ScanFeedbackBanner(Params params, QWidget* parent = nullptr);
    [[nodiscard]] ScanFeedbackTone tone() const { return m_tone; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] QToolButton* dismissButton() const { return m_dismiss; }

private:
    ScanFeedbackTone m_tone;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QToolButton* m_dismiss = nullptr;
};

} // namespace tavrin::inventory
