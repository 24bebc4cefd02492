#pragma once

#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/inventory/view/components/inventory_components.h"
#include "features/inventory/view/state/inventory_state.h"
#include "features/inventory/view/state/inventory_view_rules.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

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
    void showFeedback(ScanFeedbackTone tone, const QString& title, const QString& message);
    void rebuildAdded();
    void showOverlays(bool shown);

    CameraPageEnv m_env;
    bool m_single = true;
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
    QVBoxLayout* m_column = nullptr;
    QWidget* m_added = nullptr;
    QPushButton* m_singleButton = nullptr;
    QPushButton* m_multiButton = nullptr;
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

private:
    CameraPageEnv m_env;
    bool m_done = false;
};

} // namespace tavrin::inventory
