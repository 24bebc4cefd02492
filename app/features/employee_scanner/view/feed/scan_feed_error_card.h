#pragma once

#include "features/employee_scanner/view/cards/scan_card_parts.h"
#include "features/employee_scanner/view/cards/scan_card_services.h"
#include "features/employee_scanner/view/state/employee_scanner_state.h"

#include <memory>

namespace tavrin::ui {
class AppActionButton;
class Tween;
} // namespace tavrin::ui

namespace tavrin::employee_scanner {

// A scan that did not resolve: the kind's icon box, message and description in the kind's tone,
// the scanned value and its time, a "Re-try" where trying again can help and always "Dismiss".
// Each time it is first shown for an item it slides in while its icon box grows to size.
class ScanFeedErrorCard final : public ScanCardSurface {
    Q_OBJECT
public:
    static constexpr int kEntranceDistance = 16;
    explicit ScanFeedErrorCard(std::shared_ptr<const ScanCardServices> services, QWidget* parent = nullptr);
    void bind(const ScanFeedError& item);

    [[nodiscard]] qint64 itemId() const { return m_id; }
    [[nodiscard]] QColor tone() const { return m_tone; }
    [[nodiscard]] ScanIconTile* iconBox() const { return m_icon; }
    [[nodiscard]] ScanText* title() const { return m_title; }
    [[nodiscard]] ScanText* description() const { return m_description; }
    [[nodiscard]] ScanText* value() const { return m_value; }
    [[nodiscard]] ScanText* time() const { return m_time; }
    [[nodiscard]] ui::AppActionButton* retryButton() const { return m_retry; }
    [[nodiscard]] ui::AppActionButton* dismissButton() const { return m_dismiss; }
    [[nodiscard]] ScanEntrance* entrance() const { return m_entrance; }

private:
    std::shared_ptr<const ScanCardServices> m_services;
    qint64 m_id = -1;
    QColor m_tone;
    ScanIconTile* m_icon = nullptr;
    ScanText* m_title = nullptr;
    ScanText* m_description = nullptr;
    ScanText* m_value = nullptr;
    ScanText* m_time = nullptr;
    ui::AppActionButton* m_retry = nullptr;
    ui::AppActionButton* m_dismiss = nullptr;
    ScanEntrance* m_entrance = nullptr;
    ui::Tween* m_grow = nullptr;
};

} // namespace tavrin::employee_scanner
