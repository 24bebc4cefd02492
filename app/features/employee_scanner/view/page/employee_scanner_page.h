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

class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class AppTextLink;
class AppWideFooter;
class WideAppBar;
}

namespace tavrin::employee_scanner {

class EmployeeScannerShell;
class HardwareScannerPanel;
class ScanFeedHeader;
class ScanFeedList;
class ScannerCameraUnavailable;
class ScannerCameraView;
class ScannerCaptureFlash;
class ScannerGlassCard;
class ScannerOrb;
class ScannerStatusText;
class SingleScanModalBody;
struct ScanCardServices;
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

// The employee scanner: arms the inputs and keeps the camera running only while it is the input
// shown and scanning is live, answers each capture and failure, opens the single-scan sheet as a
// scan starts resolving in single mode, and lays the scanner out in the wide or the compact shell
// by width.
class EmployeeScannerPage : public QWidget {
    Q_OBJECT
public:
    EmployeeScannerPage(std::shared_ptr<EmployeeScannerBloc> bloc, EmployeeScannerPageServices services,
                        QWidget* parent = nullptr);
    // Built again for another language or look: takes over the container, its feed and an open sheet.
    EmployeeScannerPage(EmployeeScannerPage& replaced, EmployeeScannerPageServices services, QWidget* parent = nullptr);
    ~EmployeeScannerPage() override;

    // From this width on the input side and the feed stand side by side.
    static constexpr int kWideWidth = 920;
    [[nodiscard]] bool isWide() const;

    [[nodiscard]] const std::shared_ptr<EmployeeScannerBloc>& bloc() const { return m_bloc; }
    // The single-scan sheet while it is open.
    [[nodiscard]] SingleScanModalBody* resultSheet() const;
    [[nodiscard]] ScanFeedHeader* feedHeader() const { return m_feedHeader; }
    [[nodiscard]] ScanFeedList* feedList() const { return m_feedList; }
    [[nodiscard]] HardwareScannerPanel* hardwarePanel() const { return m_hardware; }
    [[nodiscard]] QLabel* statusLine() const;
    [[nodiscard]] ScannerStatusText* statusText() const;
    [[nodiscard]] ScannerOrb* orb() const;
    // The wide pane's card around the listener's state; none in the compact window's full panel.
    [[nodiscard]] ScannerGlassCard* heroCard() const;
    [[nodiscard]] ui::AppWideFooter* footer() const;
    [[nodiscard]] EmployeeScannerShell* shell() const { return m_shell; }
    [[nodiscard]] ui::AppTextLink* clearLink() const;
    [[nodiscard]] scanning::CameraScannerAdapter* cameraAdapter() const { return m_camera.get(); }
    [[nodiscard]] QWidget* livePanel() const;
    [[nodiscard]] ScannerCaptureFlash* captureFlash() const;
    // The wide shell's bar and the compact shell's back button; none in the other shell.
    [[nodiscard]] ui::WideAppBar* wideBar() const;
    [[nodiscard]] QWidget* compactBack() const;
    [[nodiscard]] const std::shared_ptr<ScanCardServices>& cardServices() const { return m_cards; }

    // The application going to the background stops the inputs; coming back starts them again.
    void onApplicationState(Qt::ApplicationState state);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void startScanning();
    void onStateChanged();
    void render();
    void onFlow(const EmployeeScannerState& s);
    // Runs the camera exactly while it is the surface shown and scanning is live.
    void syncCamera();
    void rebuildShell(bool wide);
    ScannerShellHooks shellHooks();
    void goLanding();
    void openSingleScanSheet();
    [[nodiscard]] QString tr2(const char* en, const char* ar) const;

    std::shared_ptr<EmployeeScannerBloc> m_bloc;
    EmployeeScannerPageServices m_services;
    std::shared_ptr<ScanCardServices> m_cards;
    std::shared_ptr<scanning::CameraController> m_cameraController;
    std::unique_ptr<scanning::CameraScannerAdapter> m_camera;
    std::unique_ptr<scanning::ScannerInputAdapter> m_wedge;
    std::unique_ptr<scanning::ScanArbiter> m_arbiter;
    bool m_started = false;
    bool m_suspended = false;
    // The last flow the feedback answered, so a repeated state gives none.
    std::optional<ScanFlow> m_lastFlow;
    // Whether the last state the page heard of was resolving: a sheet opens as resolving starts.
    bool m_wasResolving = false;
    std::unique_ptr<ScanFeedback> m_feedback;
    QPointer<SingleScanModalBody> m_sheet;
    QVBoxLayout* m_outer = nullptr;
    EmployeeScannerShell* m_shell = nullptr;
    HardwareScannerPanel* m_hardware = nullptr;
    ScannerCameraUnavailable* m_unavailable = nullptr;
    ScannerCameraView* m_live = nullptr;
    ScanFeedHeader* m_feedHeader = nullptr;
    ScanFeedList* m_feedList = nullptr;
};

} // namespace tavrin::employee_scanner
