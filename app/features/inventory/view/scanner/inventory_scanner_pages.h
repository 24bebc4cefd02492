#pragma once

#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/inventory/view/components/scan_feedback_banner.h"
#include "features/inventory/view/state/inventory_state.h"
#include "features/inventory/view/state/inventory_view_rules.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class KitIconButton;
class KitPillButton;
} // namespace tavrin::ui

namespace tavrin {
class Clock;
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::inventory {

class InventoryBloc;

struct CameraPageEnv {
    std::shared_ptr<InventoryBloc> bloc;
    std::shared_ptr<scanning::CameraController> camera;
    const Clock* clock = nullptr;
    TimerFactory* timers = nullptr;
    // Closes the page, with the scanned code for the stock scanner.
    std::function<void(std::optional<QString>)> close;
};

// Scans product barcodes with the camera and adds them to the stock: one at a time with a review
// of the quantity (Single), or 1 per scan (Multi), listing what this visit added.
class InventoryAddScannerPage : public QWidget {
    Q_OBJECT
public:
    explicit InventoryAddScannerPage(CameraPageEnv env, QWidget* parent = nullptr);
    ~InventoryAddScannerPage() override;

    [[nodiscard]] bool single() const { return m_single; }
    void setSingle(bool single);
    [[nodiscard]] bool torchOn() const { return m_torchOn; }
    // The top bar's controls.
    [[nodiscard]] ui::KitIconButton* backButton() const { return m_back; }
    [[nodiscard]] ui::KitIconButton* torchButton() const { return m_torch; }
    [[nodiscard]] ui::KitPillButton* modeButton(bool single) const { return single ? m_singleButton : m_multiButton; }
    [[nodiscard]] const QList<rules::AddedEntry>& sessionAdds() const { return m_sessionAdds; }
    [[nodiscard]] ScanFeedbackBanner* banner() const { return m_banner; }
    [[nodiscard]] bool reviewing() const { return m_reviewing; }
    // The review dialog's route while it is open.
    [[nodiscard]] ui::ModalRoute* reviewCard() const { return m_review; }
    // Closes the review without adding, as its close button does.
    void closeReview();
    void onDetect(const std::vector<scanning::BarcodeDetection>& barcodes);

private:
    QCoro::Task<> handleMultiScan(QString code);
    QCoro::Task<> handleSingleScan(QString code);
    void onAddProductAction(const InventoryAddProductState& action);
    void showFeedback(ScanFeedbackTone tone, const QString& title, const QString& message, std::optional<ui::AppIcon> icon = {});
    void rebuildAdded();
    void showOverlays(bool shown);
    void toggleTorch();

    CameraPageEnv m_env;
    bool m_single = true;
    bool m_torchOn = false;
    bool m_reviewing = false;
    bool m_scanBusy = false;
    QList<rules::AddedEntry> m_sessionAdds;
    QHash<int, InventoryItemEntity> m_pending;
    rules::RepeatGuard m_repeat;
    InventoryAddProductState m_lastAction;
    std::unique_ptr<Timer> m_feedbackTimer;
    QPointer<ScanFeedbackBanner> m_banner;
    QPointer<ui::ModalRoute> m_review;
    QLabel* m_hint = nullptr;
    QVBoxLayout* m_chrome = nullptr;
    QWidget* m_added = nullptr;
    QWidget* m_hintRoom = nullptr;
    ui::KitIconButton* m_back = nullptr;
    ui::KitIconButton* m_torch = nullptr;
    ui::KitPillButton* m_singleButton = nullptr;
    ui::KitPillButton* m_multiButton = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Scans one code with the camera and hands it back to the stock screen.
class InventoryScannerPage : public QWidget {
    Q_OBJECT
public:
    explicit InventoryScannerPage(CameraPageEnv env, QWidget* parent = nullptr);
    ~InventoryScannerPage() override;
    void onDetect(const std::vector<scanning::BarcodeDetection>& barcodes);
    [[nodiscard]] bool done() const { return m_done; }
    [[nodiscard]] ui::KitIconButton* closeButton() const { return m_close; }

private:
    CameraPageEnv m_env;
    bool m_done = false;
    ui::KitIconButton* m_close = nullptr;
};

} // namespace tavrin::inventory
