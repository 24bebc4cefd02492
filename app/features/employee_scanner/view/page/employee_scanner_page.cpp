#include "features/employee_scanner/view/page/employee_scanner_page.h"

#include "core/routing/navigator.h"
#include "core/scanning/data/keyboard_wedge_adapter.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "features/employee_scanner/support/scanner_presentation.h"
#include "features/employee_scanner/view/cards/scan_card_services.h"
#include "features/employee_scanner/view/components/hardware_scanner_panel.h"
#include "features/employee_scanner/view/components/scanner_camera_view.h"
#include "features/employee_scanner/view/feed/scan_feed_header.h"
#include "features/employee_scanner/view/feed/scan_feed_list.h"
#include "features/employee_scanner/view/page/scanner_settings_sheet.h"
#include "features/employee_scanner/view/page/scanner_status_text.h"
#include "features/employee_scanner/view/page/scanner_shells.h"
#include "features/employee_scanner/view/sheets/single_scan_sheet.h"

#include <QApplication>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavrin::employee_scanner {

namespace ev = scanner_event;

EmployeeScannerPage::EmployeeScannerPage(std::shared_ptr<EmployeeScannerBloc> bloc, EmployeeScannerPageServices services,
                                         QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_services(std::move(services))
{
    if (!m_services.clock || !m_services.timers)
        throw std::logic_error("EmployeeScannerPage needs the clock and the timers");
    m_feedback = std::make_unique<ScanFeedback>(m_services.haptics, m_services.beep, *m_services.timers);
    m_cards = std::make_shared<ScanCardServices>();
    m_cards->clock = m_services.clock;
    m_cards->timers = m_services.timers;
    m_cards->actionUrl = m_services.actionUrl;
    m_cards->openInAppPage = m_services.openInAppPage;
    m_cards->openExternally = m_services.openExternally;
    m_cards->backendHosts = m_services.backendHosts;
    m_cards->mapsHost = m_services.mapsHost;
    m_cards->bloc = m_bloc;
    m_wasResolving = m_bloc->state().isResolving();
    build();
}

EmployeeScannerPage::EmployeeScannerPage(EmployeeScannerPage& replaced, EmployeeScannerPageServices services, QWidget* parent)
    : EmployeeScannerPage(replaced.m_bloc, std::move(services), parent)
{
    // The old page's arbiter goes with it; this page hands the container a new one when shown.
    m_lastFlow = replaced.m_lastFlow;
    m_sheet = std::exchange(replaced.m_sheet, nullptr);
    // An open sheet of scanned codes stays open.
    auto* before = qobject_cast<EmployeeScannerCompactShell*>(replaced.m_shell);
    if (auto* now = qobject_cast<EmployeeScannerCompactShell*>(m_shell); before && now)
        now->setSheetOpen(before->sheetOpen());
    // The replaced page lives on while the switch shows: the container's states are this page's now.
    QObject::disconnect(replaced.m_bloc.get(), nullptr, &replaced, nullptr);
    replaced.m_bloc.reset();
}

EmployeeScannerPage::~EmployeeScannerPage()
{
    // The feed holds scanned values: it goes with the page.
    if (m_bloc && m_bloc.use_count() == 1)
        m_bloc->close();
    if (m_arbiter)
        m_arbiter->dispose();
}

QString EmployeeScannerPage::tr2(const char* en, const char* ar) const
{
    return ui::kitEnv(this)->isAr() ? QString::fromUtf8(ar) : QString::fromUtf8(en);
}

void EmployeeScannerPage::build()
{
    setObjectName(QStringLiteral("EmployeeScannerPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::themeOf(this).scheme.surface);
    setPalette(pal);
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { onStateChanged(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &EmployeeScannerPage::onApplicationState);
    rebuildShell(width() >= kWideWidth);
}

ScannerShellHooks EmployeeScannerPage::shellHooks()
{
    QPointer<EmployeeScannerPage> self(this);
    ScannerShellHooks h;
    h.back = [self] {
        if (self)
            self->goLanding();
    };
    h.pauseResume = [self] {
        if (!self || !self->m_bloc)
            return;
        if (self->m_bloc->state().paused)
            self->m_bloc->add(ev::ScanningResumed{});
        else
            self->m_bloc->add(ev::ScanningPaused{});
    };
    h.changeSurface = [self](ScannerInputSurface surface) {
        if (self && self->m_bloc)
            self->m_bloc->add(ev::SurfaceChanged{surface});
    };
    h.toggleContinuous = [self] {
        if (self && self->m_bloc)
            self->m_bloc->add(ev::ContinuousToggled{});
    };
    h.toggleSound = [self] {
        if (self && self->m_bloc)
            self->m_bloc->add(ev::SoundToggled{});
    };
    h.openSettings = [self] {
        if (self && self->m_bloc)
            showScannerSettingsSheet(self, self->m_bloc);
    };
    // The wide footer: "Reload" arms the inputs again; support opens the support chat, which
    // another area owns, through the kit's hook.
    h.arm = [self] {
        if (self)
            self->startScanning();
    };
    h.openSupport = [self] {
        if (self)
            ui::kitEnv(self)->openSupportChat(self);
    };
    return h;
}

void EmployeeScannerPage::rebuildShell(bool wide)
{
    // An open sheet of scanned codes stays open over a new arming.
    bool sheetOpen = false;
    if (auto* compact = qobject_cast<EmployeeScannerCompactShell*>(m_shell))
        sheetOpen = compact->sheetOpen();
    if (m_shell) {
        // It may be the shell whose button asked for this: it goes once its event is over.
        m_shell->hide();
        m_shell->setParent(nullptr);
        m_shell->deleteLater();
    }
    if (wide)
        m_shell = new EmployeeScannerWideShell(shellHooks(), this);
    else
        m_shell = new EmployeeScannerCompactShell(shellHooks(), this);
    const ScannerShellHooks hooks = shellHooks();
    m_hardware = new HardwareScannerPanel(wide ? HardwareScannerVariant::hero : HardwareScannerVariant::fullscreen,
                                          hooks.pauseResume, m_services.timers, m_shell);
    QPointer<EmployeeScannerPage> self(this);
    ScannerCameraUnavailable::Hooks recovery;
    // Starting the inputs again is all a retry can do without a camera reader.
    recovery.retry = [self] {
        if (self && self->m_arbiter)
            self->m_bloc->add(ev::Started{self->m_arbiter.get(), false, false});
    };
    recovery.useScanner = [self] {
        if (self && self->m_bloc)
            self->m_bloc->add(ev::SurfaceChanged{ScannerInputSurface::hardware});
    };
    // Inside the dark area on a compact window, under it in the wide pane.
    m_unavailable = new ScannerCameraUnavailable(!wide, recovery, m_shell);
    m_live = nullptr;
    if (m_cameraController && m_cameraController->isAvailable())
        m_live = new ScannerCameraView(*m_cameraController, [self] {
            if (self && self->m_bloc)
                self->m_bloc->add(ev::ScanningResumed{});
        }, m_shell);
    m_feedHeader = new ScanFeedHeader([self] {
        if (self && self->m_bloc)
            self->m_bloc->add(ev::FeedCleared{});
    }, m_shell);
    m_feedList = new ScanFeedList(m_cards, m_shell);
    ScannerShellPieces pieces;
    pieces.hardwarePanel = m_hardware;
    pieces.cameraUnavailable = m_unavailable;
    pieces.cameraActions = wide ? m_unavailable->actions() : nullptr;
    pieces.livePanel = m_live;
    pieces.feedHeader = m_feedHeader;
    pieces.feedList = m_feedList;
    m_shell->place(pieces);
    if (auto* compact = qobject_cast<EmployeeScannerCompactShell*>(m_shell))
        compact->setSheetOpen(sheetOpen);
    m_outer->addWidget(m_shell);
    render();
}

void EmployeeScannerPage::syncCamera()
{
    if (!m_camera || !m_bloc)
        return;
    const EmployeeScannerState& s = m_bloc->state();
    const bool run = s.surface == ScannerInputSurface::camera && !s.paused && !std::holds_alternative<ScanFlowIdle>(s.flow);
    if (run && !m_camera->isRunning())
        (void)m_camera->start();
    else if (!run && m_camera->isRunning())
        m_camera->stop();
}

void EmployeeScannerPage::onApplicationState(Qt::ApplicationState state)
{
    // Before the first arming there is nothing to stop or start.
    if (!m_arbiter)
        return;
    if (state == Qt::ApplicationSuspended) {
        m_arbiter->stop();
        if (m_camera)
            m_camera->stop();
    } else if (state == Qt::ApplicationActive && m_suspended) {
        m_arbiter->start();
        syncCamera();
        m_bloc->add(ev::HardwareResumed{});
    }
    // Inactive and hidden change nothing.
    if (state == Qt::ApplicationSuspended || state == Qt::ApplicationActive)
        m_suspended = state == Qt::ApplicationSuspended;
}

void EmployeeScannerPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_started)
        startScanning();
}

void EmployeeScannerPage::goLanding()
{
    if (auto* nav = Navigator::of(this))
        nav->go(AppRoute::landing);
}

QLabel* EmployeeScannerPage::statusLine() const
{
    return statusText();
}

SingleScanModalBody* EmployeeScannerPage::resultSheet() const
{
    return m_sheet.data();
}

ScannerStatusText* EmployeeScannerPage::statusText() const
{
    return m_hardware ? m_hardware->statusText() : nullptr;
}

ScannerOrb* EmployeeScannerPage::orb() const
{
    return m_hardware ? m_hardware->orb() : nullptr;
}

ScannerGlassCard* EmployeeScannerPage::heroCard() const
{
    return m_hardware ? m_hardware->heroCard() : nullptr;
}

QWidget* EmployeeScannerPage::livePanel() const
{
    return m_live;
}

ScannerCaptureFlash* EmployeeScannerPage::captureFlash() const
{
    return m_live ? m_live->captureFlash() : nullptr;
}

ui::AppTextLink* EmployeeScannerPage::clearLink() const
{
    return m_feedHeader ? m_feedHeader->clearLink() : nullptr;
}

bool EmployeeScannerPage::isWide() const
{
    return m_shell && m_shell->isWide();
}

ui::WideAppBar* EmployeeScannerPage::wideBar() const
{
    auto* wide = qobject_cast<EmployeeScannerWideShell*>(m_shell);
    return wide ? wide->wideBar() : nullptr;
}

QWidget* EmployeeScannerPage::compactBack() const
{
    auto* compact = qobject_cast<EmployeeScannerCompactShell*>(m_shell);
    return compact ? compact->backButton() : nullptr;
}

ui::AppWideFooter* EmployeeScannerPage::footer() const
{
    auto* wide = qobject_cast<EmployeeScannerWideShell*>(m_shell);
    return wide ? wide->footer() : nullptr;
}

void EmployeeScannerPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout follows the width: the wide shell from 920 on, the compact one below.
    const bool wide = event->size().width() >= kWideWidth;
    if (!m_shell || m_shell->isWide() != wide)
        rebuildShell(wide);
}

void EmployeeScannerPage::startScanning()
{
    m_started = true;
    // A new arming replaces the old inputs once the container has moved to the new ones; the
    // old camera reader goes after its adapter.
    auto oldController = std::move(m_cameraController);
    auto oldCamera = std::move(m_camera);
    auto oldWedge = std::move(m_wedge);
    auto oldArbiter = std::move(m_arbiter);
    std::vector<scanning::ScannerInputAdapter*> adapters;
    if (m_services.camera)
        m_cameraController = m_services.camera();
    if (m_cameraController) {
        m_camera = std::make_unique<scanning::CameraScannerAdapter>(m_cameraController.get(), *m_services.clock, *m_services.timers);
        adapters.push_back(m_camera.get());
    }
    m_wedge = std::make_unique<scanning::KeyboardWedgeAdapter>(*m_services.clock, *m_services.timers);
    adapters.push_back(m_wedge.get());
    m_arbiter = std::make_unique<scanning::ScanArbiter>(adapters, *m_services.clock);
    // The shell is built again over the new camera.
    rebuildShell(isWide());
    // A computer without a camera starts on the hardware scanner.
    const bool cameraAvailable = m_cameraController && m_cameraController->isAvailable();
    m_bloc->add(ev::Started{m_arbiter.get(), false, cameraAvailable});
    if (oldArbiter)
        oldArbiter->dispose();
    if (m_services.detectExternalScanner)
        if (auto name = m_services.detectExternalScanner())
            m_bloc->add(ev::ExternalScannerDetected{*name});
}

void EmployeeScannerPage::onFlow(const EmployeeScannerState& s)
{
    if (m_lastFlow == s.flow)
        return;
    m_lastFlow = s.flow;
    // The capture confirmation comes as a scan enters resolving, before the backend answers; a
    // failure adds its own vibration and says what went wrong.
    if (s.isResolving()) {
        m_feedback->success(s.hapticsOn, s.soundOn);
    } else if (const auto* failed = s.failed()) {
        m_feedback->error(s.hapticsOn);
        ui::Ctx::showSnackBarMessage(this, ui::AppIcon::qrScanner,
                                     resolveText(failureMessage(failed->kind), ui::kitEnv(this)->isAr()), true);
    }
}

void EmployeeScannerPage::onStateChanged()
{
    const EmployeeScannerState& s = m_bloc->state();
    const bool startsResolving = s.isResolving() && !m_wasResolving;
    m_wasResolving = s.isResolving();
    render();
    // In single mode each scan opens its sheet as it starts resolving, with the loading card.
    if (startsResolving && !s.continuous)
        openSingleScanSheet();
}

void EmployeeScannerPage::openSingleScanSheet()
{
    if (auto* body = showSingleScanModal(this, m_bloc, m_cards))
        m_sheet = body;
}

void EmployeeScannerPage::render()
{
    if (!m_bloc || !m_shell)
        return;
    const EmployeeScannerState& s = m_bloc->state();
    onFlow(s);
    syncCamera();

    const bool onCamera = s.surface == ScannerInputSurface::camera;
    const bool hasPicture = m_live != nullptr;
    m_hardware->setVisible(!onCamera);
    m_hardware->render(s);
    m_unavailable->setVisible(onCamera && !hasPicture);
    if (!m_unavailable->actionsInside())
        m_unavailable->actions()->setVisible(onCamera && !hasPicture);
    // The compact window's scan window stands higher in continuous mode; the wide pane's at the middle.
    const double fraction = s.continuous && !isWide() ? 0.43 : 0.5;
    if (m_live) {
        m_live->setVisible(onCamera);
        m_live->render(s, s.continuous ? 0.43 : 0.5);
    }
    if (onCamera && !hasPicture)
        m_unavailable->render(s, fraction);

    m_feedHeader->setCount(int(s.feed.size()));
    m_feedList->setFeed(s.feed);
    // The switch between camera and scanner only once both are there. Last: the dock and the top
    // bar colour their own texts over the camera.
    m_shell->render(s, m_camera && s.hardwareDetected);
}

} // namespace tavrin::employee_scanner
