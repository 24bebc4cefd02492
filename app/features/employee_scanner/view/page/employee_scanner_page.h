#pragma once

#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/scanning/domain/scanner_input.h"
#include "core/time/clock.h"
#include "features/employee_scanner/application/scan_haptics.h"
#include "features/employee_scanner/application/scanner_use_cases.h"
#include "features/employee_scanner/view/page/scan_feedback.h"
#include "features/employee_scanner/view/state/employee_scanner_bloc.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class AppActionButton;
class AppTextLink;
class AppWideFooter;
class WideAppBar;
}

namespace tavrin::employee_scanner {

class ScannerCameraOverlay;
class ScannerCaptureFlash;
class ScannerOrb;
class ScannerStatusText;
class ScannerGlassCard;
class EmployeeScannerShell;
struct ScannerShellHooks;

// What the scanner page works with; the page hook fills it from the locator.
struct EmployeeScannerPageServices {
    std::shared_ptr<const Clock> clock;
    std::shared_ptr<TimerFactory> timers;
    std::shared_ptr<CodeActionUrlUseCase> actionUrl;
    // A camera reader of its own for each arming; none where the app has no camera slice.
    std::function<std::shared_ptr<scanning::CameraController>()> camera;
    // The name of an attached USB scanner, when the host knows one.
    std::function<std::optional<QString>()> detectExternalScanner;
    // Shows a signed page in the app and completes when it is closed.
    std::function<QCoro::Task<>(QWidget* from, QUrl url, QString title,
                                std::function<QCoro::Task<std::optional<QUrl>>()> refresh)>
        openInAppPage;
    // Opens an address outside the app (tel:, mailto:, a foreign https page); false when nothing could.
    std::function<bool(const QUrl&)> openExternally;
    // Plays the scan confirmation.
    std::function<void()> beep;
    // The vibration motor; Linux has none, so the product's does nothing.
    std::shared_ptr<ScanHaptics> haptics;
    QStringList backendHosts;
    QString mapsHost;
};

// The employee scanner: the hardware scanner panel, the dock with the scanning controls and
// settings, the feed of scanned codes, and in single-scan mode one result sheet at a time.
class EmployeeScannerPage : public QWidget {
    Q_OBJECT
public:
    EmployeeScannerPage(std::shared_ptr<EmployeeScannerBloc> bloc, EmployeeScannerPageServices services,
                        QWidget* parent = nullptr);
    // Built again for another language or look: takes over the container and its feed.
    EmployeeScannerPage(EmployeeScannerPage& replaced, EmployeeScannerPageServices services, QWidget* parent = nullptr);
    ~EmployeeScannerPage() override;

    // From this width on the input side and the feed stand side by side.
    static constexpr int kWideWidth = 920;
    static constexpr int kErrorFlashMs = 1800;
    static constexpr qint64 kFreshMs = 1600;
    [[nodiscard]] bool isWide() const;

    [[nodiscard]] const std::shared_ptr<EmployeeScannerBloc>& bloc() const { return m_bloc; }
    [[nodiscard]] QWidget* resultSheet() const { return m_sheet; }
    [[nodiscard]] QLabel* feedTitle() const { return m_feedTitle; }
    [[nodiscard]] QLabel* statusLine() const;
    [[nodiscard]] ScannerStatusText* statusText() const { return m_status; }
    [[nodiscard]] ui::AppWideFooter* footer() const;
    [[nodiscard]] EmployeeScannerShell* shell() const { return m_shell; }
    [[nodiscard]] ui::AppTextLink* clearLink() const { return m_clearLink; }
    [[nodiscard]] scanning::CameraScannerAdapter* cameraAdapter() const { return m_camera.get(); }
    [[nodiscard]] QWidget* livePanel() const { return m_livePanel; }
    [[nodiscard]] ScannerOrb* orb() const { return m_orb; }
    // The wide pane's card around the listener's state; none in the compact window's full panel.
    [[nodiscard]] ScannerGlassCard* heroCard() const { return m_heroCard; }
    [[nodiscard]] ScannerCaptureFlash* captureFlash() const { return m_flash; }
    // The wide shell's bar and the compact shell's back button; none in the other shell.
    [[nodiscard]] ui::WideAppBar* wideBar() const;
    [[nodiscard]] QWidget* compactBack() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void startScanning();
    void render();
    void onFlow(const EmployeeScannerState& s);
    // Runs the camera exactly while it is the surface shown and scanning is live.
    void syncCamera();
    void rebuildShell(bool wide);
    ScannerShellHooks shellHooks();
    QWidget* buildHardwarePanel(bool fullscreen, QWidget* parent);
    QWidget* buildCameraUnavailable(bool actionsInside, QWidget* parent);
    QWidget* buildFeedHeader(QWidget* parent);
    QWidget* buildFeedList(QWidget* parent);
    QWidget* buildLivePanel(QWidget* parent);
    void goLanding();

public:
    // The application going to the background stops the inputs; coming back starts them again.
    void onApplicationState(Qt::ApplicationState state);

private:
    void renderSheet(const EmployeeScannerState& s);
    void applyColors();
    void renderCameraActions(const EmployeeScannerState& s);
    QWidget* cardFor(const ScanFeedItem& item, bool inSheet);
    QWidget* entryBody(const ScanEntry& entry, qint64 itemId, QWidget* parent);
    QWidget* actionButton(const ScanAction& action, qint64 itemId, QWidget* parent);
    void openLink(const QUrl& url, const QString& title, std::function<void()> afterInAppPage,
                  std::function<QCoro::Task<std::optional<QUrl>>()> refresh = {});
    [[nodiscard]] QString tr2(const char* en, const char* ar) const;
    [[nodiscard]] QString text(const L10nText& t) const;
    [[nodiscard]] bool arabic() const;

    std::shared_ptr<EmployeeScannerBloc> m_bloc;
    EmployeeScannerPageServices m_services;
    std::shared_ptr<scanning::CameraController> m_cameraController;
    std::unique_ptr<scanning::CameraScannerAdapter> m_camera;
    std::unique_ptr<scanning::ScannerInputAdapter> m_wedge;
    std::unique_ptr<scanning::ScanArbiter> m_arbiter;
    bool m_started = false;
    bool m_suspended = false;
    std::optional<qint64> m_sheetItem;
    // The last flow the feedback answered, so a repeated state gives none.
    std::optional<ScanFlow> m_lastFlow;
    std::unique_ptr<ScanFeedback> m_feedback;
    std::optional<qint64> m_expanded;
    std::optional<qint64> m_newestSeen;
    bool m_rendered = false;
    bool m_flashing = false;
    std::optional<QDateTime> m_lastErrorTime;
    std::unique_ptr<Timer> m_flashTimer;
    ScannerStatusText* m_status = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_device = nullptr;
    QLabel* m_lastValue = nullptr;
    QLabel* m_feedTitle = nullptr;
    ui::AppActionButton* m_panelButton = nullptr;
    ui::AppTextLink* m_clearLink = nullptr;
    QVBoxLayout* m_outer = nullptr;
    EmployeeScannerShell* m_shell = nullptr;
    QWidget* m_hardwarePanel = nullptr;
    QWidget* m_cameraPanel = nullptr;
    QHBoxLayout* m_cameraActions = nullptr;
    // The recovery actions under the unavailable camera in the wide pane; inside it otherwise.
    QWidget* m_cameraActionsBox = nullptr;
    QVBoxLayout* m_feed = nullptr;
    QWidget* m_feedBox = nullptr;
    QWidget* m_sheet = nullptr;
    QWidget* m_livePanel = nullptr;
    ScannerCameraOverlay* m_overlay = nullptr;
    ScannerOrb* m_orb = nullptr;
    ScannerGlassCard* m_heroCard = nullptr;
    QWidget* m_preview = nullptr;
    QWidget* m_pausedScreen = nullptr;
    QLabel* m_cameraChip = nullptr;
    ScannerCaptureFlash* m_flash = nullptr;
    bool m_wasResolving = false;
};

} // namespace tavrin::employee_scanner
