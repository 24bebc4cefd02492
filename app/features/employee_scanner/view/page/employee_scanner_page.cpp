#include "features/employee_scanner/view/page/employee_scanner_page.h"

#include "core/utils/extensions/context_extension.h"

#include "core/scanning/data/keyboard_wedge_adapter.h"
#include "core/routing/navigator.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "features/employee_scanner/support/scanner_presentation.h"
#include "features/employee_scanner/view/page/scanner_camera_overlay.h"
#include "features/employee_scanner/view/page/scanner_orb.h"
#include "features/employee_scanner/view/page/scanner_glass_card.h"
#include "features/employee_scanner/view/page/scanner_status_text.h"
#include "features/employee_scanner/view/page/scanner_settings_sheet.h"
#include "features/employee_scanner/view/page/scanner_shells.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/scanning/view/camera_preview.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin::employee_scanner {

namespace ev = scanner_event;

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent, const char* name = nullptr)
{
    auto* l = new QLabel(parent);
    // Server texts are shown as they are: no markup, no links.
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setWordWrap(true);
    // The start side of the screen's language, whatever script the text is in.
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    l->setText(text);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

QFrame* panel(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    return f;
}

void fill(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// How deep a panel sits: cards on the page, their sections inside the cards.
int depthOf(const QWidget* w)
{
    int depth = 0;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QFrame*>(p) && p->autoFillBackground() && !qobject_cast<const QScrollArea*>(p))
            ++depth;
    return depth;
}

// The unavailable camera's dark area with faint diagonal stripes where the picture would be.
// The unavailable camera: a dark striped area with its message and, when it holds them, its
// recovery actions, placed around the scan window the picture would have.
constexpr int kInsideActionHeight = 40;

class HatchFrame final : public QFrame {
public:
    HatchFrame(QWidget* message, QWidget* actions, QWidget* parent) : QFrame(parent), m_message(message), m_actions(actions)
    {
        setFrameShape(QFrame::NoFrame);
        message->setParent(this);
        if (actions)
            actions->setParent(this);
    }
    void setFraction(double fraction)
    {
        if (fraction == m_fraction)
            return;
        m_fraction = fraction;
        place();
    }
    void place()
    {
        const int inner = std::max(0, width() - 40);
        const auto heightAt = [inner](QWidget* w) {
            return w->hasHeightForWidth() ? w->heightForWidth(inner) : w->sizeHint().height();
        };
        // The compact shell says where its dock stands over this area.
        std::optional<int> clearFrom;
        if (const QVariant dock = property("clearFrom"); dock.isValid())
            clearFrom = dock.toInt();
        const auto at = ScannerLayout::unavailablePlacement(size(), m_fraction, m_actions != nullptr, heightAt(m_message),
                                                            m_actions ? heightAt(m_actions) : 0, clearFrom);
        m_message->setGeometry(at.message);
        if (m_actions)
            m_actions->setGeometry(at.actions);
    }
    [[nodiscard]] QSize sizeHint() const override { return {400, 300}; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QFrame::resizeEvent(e);
        place();
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::DynamicPropertyChange)
            place();
        return QFrame::event(e);
    }
    void paintEvent(QPaintEvent* e) override
    {
        QFrame::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 10), 6));
        for (int x = -height(); x < width(); x += 22)
            p.drawLine(x, height(), x + height(), 0);
    }

private:
    QWidget* m_message;
    QWidget* m_actions;
    double m_fraction = 0.43;
};

} // namespace

EmployeeScannerPage::EmployeeScannerPage(std::shared_ptr<EmployeeScannerBloc> bloc, EmployeeScannerPageServices services,
                                         QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_services(std::move(services))
{
    if (!m_services.clock || !m_services.timers)
        throw std::logic_error("EmployeeScannerPage needs the clock and the timers");
    m_feedback = std::make_unique<ScanFeedback>(m_services.haptics, m_services.beep, *m_services.timers);
    build();
}

EmployeeScannerPage::EmployeeScannerPage(EmployeeScannerPage& replaced, EmployeeScannerPageServices services, QWidget* parent)
    : EmployeeScannerPage(replaced.m_bloc, std::move(services), parent)
{
    // The old page's arbiter goes with it; this page hands the container a new one when shown.
    m_sheetItem = replaced.m_sheetItem;
    m_lastFlow = replaced.m_lastFlow;
    // An open sheet of scanned codes stays open.
    auto* before = qobject_cast<EmployeeScannerCompactShell*>(replaced.m_shell);
    if (auto* now = qobject_cast<EmployeeScannerCompactShell*>(m_shell); before && now)
        now->setSheetOpen(before->sheetOpen());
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

bool EmployeeScannerPage::arabic() const
{
    return ui::kitEnv(this)->isAr();
}

QString EmployeeScannerPage::tr2(const char* en, const char* ar) const
{
    return arabic() ? QString::fromUtf8(ar) : QString::fromUtf8(en);
}

QString EmployeeScannerPage::text(const L10nText& t) const
{
    return resolveText(t, arabic());
}

void EmployeeScannerPage::build()
{
    setObjectName(QStringLiteral("EmployeeScannerPage"));
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { render(); });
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
    m_shell = nullptr;
    m_livePanel = nullptr;
    m_overlay = nullptr;
    m_preview = nullptr;
    m_pausedScreen = nullptr;
    m_cameraChip = nullptr;
    m_flash = nullptr;
    if (wide)
        m_shell = new EmployeeScannerWideShell(shellHooks(), this);
    else
        m_shell = new EmployeeScannerCompactShell(shellHooks(), this);
    ScannerShellPieces pieces;
    pieces.hardwarePanel = buildHardwarePanel(!wide, m_shell);
    pieces.cameraUnavailable = buildCameraUnavailable(!wide, m_shell);
    // The wide pane places the recovery actions under the camera; the compact one holds them inside.
    pieces.cameraActions = wide ? m_cameraActionsBox : nullptr;
    pieces.livePanel = buildLivePanel(m_shell);
    pieces.feedHeader = buildFeedHeader(m_shell);
    pieces.feedList = buildFeedList(m_shell);
    m_shell->place(pieces);
    if (auto* compact = qobject_cast<EmployeeScannerCompactShell*>(m_shell))
        compact->setSheetOpen(sheetOpen);
    m_outer->addWidget(m_shell);
    m_rendered = false;
    render();
}

QWidget* EmployeeScannerPage::buildHardwarePanel(bool fullscreen, QWidget* parent)
{
    // The listener's state, the device and the last value: the whole screen of a compact window,
    // a card with its own pause button in the wide pane.
    auto* hw = panel(parent, "HardwareScannerPanel");
    // The wide pane's hero: the rounded card with the listener's state, its button below it.
    QWidget* body = hw;
    QVBoxLayout* hero = nullptr;
    m_heroCard = nullptr;
    if (!fullscreen) {
        hw->setAutoFillBackground(false);
        hero = new QVBoxLayout(hw);
        hero->setContentsMargins(0, 0, 0, 0);
        hero->setSpacing(13);
        m_heroCard = new ScannerGlassCard(hw);
        m_heroCard->setObjectName(QStringLiteral("scannerHeroCard"));
        hero->addWidget(m_heroCard);
        body = m_heroCard;
    }
    auto* hwBox = new QVBoxLayout(body);
    hwBox->setSpacing(fullscreen ? 10 : 13);
    if (fullscreen)
        hwBox->addStretch(1);
    else
        hwBox->setContentsMargins(20, 22, 20, 22);
    m_orb = new ScannerOrb(fullscreen ? 130 : 55, body, fullscreen);
    hwBox->addWidget(m_orb, 0, Qt::AlignHCenter);
    m_status = new ScannerStatusText(body);
    m_status->setObjectName(QStringLiteral("scannerStatus"));
    m_hint = plainLabel({}, body, "scannerHint");
    m_device = plainLabel({}, body, "scannerDevice");
    m_lastValue = plainLabel({}, body, "scannerLastValue");
    // A scanned value reads left to right in either language.
    m_lastValue->setLayoutDirection(Qt::LeftToRight);
    m_lastValue->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {static_cast<QLabel*>(m_status), m_hint, m_device, m_lastValue}) {
        // A centred column in either variant.
        l->setAlignment(Qt::AlignCenter);
        if (!fullscreen) {
            hwBox->addWidget(l);
            continue;
        }
        if (l != m_hint) {
            hwBox->addWidget(l);
            continue;
        }
        // The hint wraps within 280 at the middle.
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        l->setFixedWidth(280);
        row->addWidget(l);
        row->addStretch(1);
        hwBox->addLayout(row);
    }
    if (fullscreen) {
        QFont big = m_status->font();
        big.setPointSizeF(big.pointSizeF() * 1.6);
        big.setBold(true);
        m_status->setFont(big);
        hwBox->addStretch(1);
        m_panelButton = nullptr;
    } else {
        m_panelButton = new ui::AppActionButton({}, hw);
        m_panelButton->setObjectName(QStringLiteral("scannerPanelPause"));
        m_panelButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_panelButton->setOnPressed(shellHooks().pauseResume);
        hero->addWidget(m_panelButton);
    }
    m_hardwarePanel = hw;
    return hw;
}

QWidget* EmployeeScannerPage::buildCameraUnavailable(bool actionsInside, QWidget* parent)
{
    // The camera reports unavailable on this build, so it shows why and the ways out: inside its
    // dark area on a compact window, under it in the wide pane.
    auto* message = new QWidget(parent);
    message->setObjectName(QStringLiteral("cameraMessage"));
    auto* messageCol = new QVBoxLayout(message);
    messageCol->setContentsMargins(0, 0, 0, 0);
    for (auto* l : {plainLabel(tr2("Camera unavailable", "الكاميرا غير متاحة"), message, "cameraTitle"),
                    plainLabel(tr2("Camera permission is blocked or no camera was found on this device.",
                                   "إذن الكاميرا محظور أو لا توجد كاميرا في هذا الجهاز."),
                               message, "cameraText")}) {
        l->setAlignment(Qt::AlignCenter);
        messageCol->addWidget(l);
    }
    m_cameraActions = new QHBoxLayout;
    m_cameraActions->setSpacing(8);
    m_cameraActions->setContentsMargins(0, 0, 0, 0);
    m_cameraActionsBox = new QWidget(parent);
    m_cameraActionsBox->setObjectName(QStringLiteral("CameraErrorActions"));
    m_cameraActionsBox->setLayout(m_cameraActions);
    m_cameraActionsBox->setMinimumHeight(actionsInside ? kInsideActionHeight : int(ui::kControlHeight));
    m_cameraPanel = new HatchFrame(message, actionsInside ? m_cameraActionsBox : nullptr, parent);
    m_cameraPanel->setObjectName(QStringLiteral("CameraUnavailable"));
    m_cameraPanel->setAutoFillBackground(true);
    return m_cameraPanel;
}

QWidget* EmployeeScannerPage::buildFeedHeader(QWidget* parent)
{
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("ScanFeedHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_feedTitle = plainLabel({}, header, "scannerFeedTitle");
    row->addWidget(m_feedTitle, 1);
    QPointer<EmployeeScannerPage> self(this);
    m_clearLink = new ui::AppTextLink(
        tr2("Clear list", "حذف القائمة"),
        [self] {
            if (self && self->m_bloc)
                self->m_bloc->add(ev::FeedCleared{});
        },
        ui::themeOf(this).scheme.error, ui::AppIcon::trash, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick, header);
    m_clearLink->setObjectName(QStringLiteral("scannerClear"));
    row->addWidget(m_clearLink);
    return header;
}

QWidget* EmployeeScannerPage::buildFeedList(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_feedBox = new QWidget(scroll);
    m_feedBox->setObjectName(QStringLiteral("ScanFeedList"));
    m_feed = new QVBoxLayout(m_feedBox);
    m_feed->setContentsMargins(0, 0, 0, 0);
    m_feed->setSpacing(8);
    scroll->setWidget(m_feedBox);
    return scroll;
}

QWidget* EmployeeScannerPage::buildLivePanel(QWidget* parent)
{
    if (!m_cameraController || !m_cameraController->isAvailable())
        return nullptr;
    // The live picture under the dimmed scan window.
    m_livePanel = new QWidget(parent);
    m_livePanel->setObjectName(QStringLiteral("ScannerCameraView"));
    m_livePanel->setMinimumHeight(320);
    m_livePanel->setAutoFillBackground(true);
    QPalette black = m_livePanel->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_livePanel->setPalette(black);
    auto* stack = new QStackedLayout(m_livePanel);
    stack->setStackingMode(QStackedLayout::StackAll);
    m_overlay = new ScannerCameraOverlay(m_livePanel);
    stack->addWidget(m_overlay);
    m_preview = new scanning::CameraPreview(*m_cameraController, m_livePanel);
    stack->addWidget(m_preview);
    // Above the picture: the paused screen in its middle and the status chip at its foot.
    auto* hud = new QWidget(m_livePanel);
    hud->setObjectName(QStringLiteral("ScannerCameraHud"));
    auto* hudCol = new QVBoxLayout(hud);
    hudCol->setContentsMargins(16, 16, 16, 8);
    hudCol->addStretch(1);
    m_pausedScreen = new QWidget(hud);
    m_pausedScreen->setObjectName(QStringLiteral("cameraPaused"));
    auto* pausedCol = new QVBoxLayout(m_pausedScreen);
    pausedCol->setSpacing(8);
    auto* resume = new ui::AppActionButton(tr2("Resume", "استئناف"), m_pausedScreen);
    resume->setObjectName(QStringLiteral("cameraResume"));
    resume->setOnPressed([this] { m_bloc->add(ev::ScanningResumed{}); });
    pausedCol->addWidget(resume, 0, Qt::AlignHCenter);
    for (auto* l : {plainLabel(tr2("Camera paused", "الكاميرا متوقفة"), m_pausedScreen, "cameraPausedTitle"),
                    plainLabel(tr2("Nothing is being captured. Tap to resume.", "لا يتم التقاط أي شيء. اضغط للاستئناف."),
                               m_pausedScreen, "cameraPausedText")}) {
        l->setAlignment(Qt::AlignCenter);
        ui::setLabelColor(l, Qt::white);
        pausedCol->addWidget(l);
    }
    hudCol->addWidget(m_pausedScreen);
    hudCol->addStretch(1);
    m_cameraChip = plainLabel({}, hud, "cameraStatusChip");
    m_cameraChip->setWordWrap(false);
    // The kit's glass chip: dark translucent with a faint white rim.
    m_cameraChip->setStyleSheet(QStringLiteral("background: rgba(10, 17, 31, 140); border: 1px solid rgba(255, 255, 255, 36);"
                                               "border-radius: 14px; padding: 6px 14px; color: white;"));
    hudCol->addWidget(m_cameraChip, 0, Qt::AlignHCenter);
    stack->addWidget(hud);
    m_flash = new ScannerCaptureFlash(m_livePanel);
    stack->addWidget(m_flash);
    stack->setCurrentWidget(m_overlay);
    hud->raise();
    return m_livePanel;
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
    return m_status;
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
    if (m_sheet) {
        m_sheet->setGeometry(rect());
        m_sheet->raise();
    }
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
        ui::Ctx::showSnackBarMessage(this, ui::AppIcon::warning, text(failureMessage(failed->kind)), true);
    }
}

void EmployeeScannerPage::render()
{
    if (!m_bloc)
        return;
    const EmployeeScannerState& s = m_bloc->state();

    onFlow(s);
    syncCamera();

    // A new failure shows in the panel for 1.8 s; each new one starts that time again. One
    // already there when the page is first drawn does not flash.
    std::optional<QDateTime> errorTime;
    if (const auto* f = s.failed())
        errorTime = f->scan.time;
    if (!m_rendered) {
        m_rendered = true;
        m_lastErrorTime = errorTime;
    } else if (errorTime && errorTime != m_lastErrorTime) {
        m_lastErrorTime = errorTime;
        m_flashing = true;
        m_flashTimer = m_services.timers->create();
        m_flashTimer->setSingleShot(true);
        connect(m_flashTimer.get(), &Timer::timeout, this, [this] {
            m_flashing = false;
            render();
        });
        m_flashTimer->start(kErrorFlashMs);
    }
    const bool errorMode = m_flashing && s.failed();
    const bool live = s.isLive();
    {
        const ui::Theme& theme = ui::themeOf(this);
        // The orb: red with an exclamation mark in a failure's flash, the success colour with a
        // check while a code resolves, else the scanner's own colour.
        if (errorMode)
            m_orb->set(live, true, ui::AppIcon::exclamationCircle, theme.scheme.error);
        else if (s.isResolving())
            m_orb->set(live, true, ui::AppIcon::check, theme.appColors().success);
        else
            m_orb->set(live, false, ui::AppIcon::qrScanner, theme.scheme.primary);
    }
    if (errorMode)
        m_status->showText(text(failureMessage(s.failed()->kind)));
    else if (s.isResolving())
        m_status->showText(tr2("Code captured", "تم التقاط الرمز"));
    else if (live)
        m_status->showText(tr2("Ready to scan", "جاهز للمسح"));
    else
        m_status->showText(tr2("Scanner paused", "الماسح متوقف"));
    m_status->setProperty("errorMode", errorMode);
    if (m_heroCard) {
        const ui::Theme& theme = ui::themeOf(this);
        m_heroCard->setEmphasis(live || errorMode, errorMode ? theme.scheme.error : theme.appColors().success);
    }
    m_hint->setText(live ? tr2("Pull the trigger on your scanner — each code lands below instantly.",
                               "اضغط زر الماسح المحمول — يظهر كل رمز أدناه فورًا.")
                         : tr2("Resume to capture scans from your device.", "استأنف لالتقاط المسحات من جهازك."));
    m_device->setText(text(hardwareLabel(s)) + QStringLiteral(" · ") + tr2("connected", "متصل"));
    m_lastValue->setText(s.lastScan ? s.lastScan->value : QString());
    m_lastValue->setVisible(s.lastScan.has_value());

    // The label follows whether scanning is live; the press follows the paused flag.
    if (m_panelButton)
        m_panelButton->setLabel(live ? tr2("Pause", "إيقاف مؤقت") : tr2("Resume", "استئناف"));
    m_clearLink->setVisible(!s.feed.isEmpty());
    if (!m_panelButton) {
        // The full panel keeps clear of the dock and, in continuous mode, the sheet.
        m_hardwarePanel->layout()->setContentsMargins(24, 80, 24, s.continuous ? 218 : 110);
    }
    const bool onCamera = s.surface == ScannerInputSurface::camera;
    const bool hasPicture = m_livePanel != nullptr;
    m_hardwarePanel->setVisible(!onCamera);
    m_cameraPanel->setVisible(onCamera && !hasPicture);
    if (m_cameraActionsBox)
        m_cameraActionsBox->setVisible(onCamera && !hasPicture);
    if (m_livePanel)
        m_livePanel->setVisible(onCamera);
    if (m_overlay) {
        m_overlay->setCentreFraction(s.continuous ? 0.43 : 0.5);
        m_flash->setCentreFraction(s.continuous ? 0.43 : 0.5);
        // Once as the flow enters resolving, never again while it stays there.
        if (s.isResolving() && !m_wasResolving && onCamera)
            m_flash->play();
        // Paused, the picture, its frame and the chip give way to the paused screen, unless a
        // capture is still being resolved.
        const bool pausedScreen = s.paused && !s.isResolving();
        m_overlay->setVisible(!pausedScreen);
        m_preview->setVisible(!pausedScreen);
        m_pausedScreen->setVisible(pausedScreen);
        m_cameraChip->setVisible(!pausedScreen);
        if (live)
            m_cameraChip->setText(tr2("Point at a pass or request code", "وجّه الكاميرا نحو رمز البطاقة أو الطلب"));
        else
            m_cameraChip->setText(tr2("Camera off", "الكاميرا متوقفة"));
    }
    m_wasResolving = s.isResolving();
    if (onCamera && !hasPicture) {
        renderCameraActions(s);
        // The compact window's scan window stands higher in continuous mode; the wide pane's at the middle.
        auto* hatch = static_cast<HatchFrame*>(m_cameraPanel);
        hatch->setFraction(s.continuous && !isWide() ? 0.43 : 0.5);
        hatch->place();
    }

    m_feedTitle->setText(tr2("Scanned codes", "الرموز الممسوحة")
                         + (s.feed.isEmpty() ? QString() : QStringLiteral("  (%1)").arg(s.feed.size())));
    // The newest result opens by itself once; closing it keeps it closed until a newer one.
    for (const ScanFeedItem& item : s.feed)
        if (const auto* success = std::get_if<ScanFeedSuccess>(&item)) {
            if (m_newestSeen != success->id) {
                m_newestSeen = success->id;
                m_expanded = success->id;
            }
            break;
        }
    while (QLayoutItem* item = m_feed->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    for (const ScanFeedItem& item : s.feed)
        m_feed->addWidget(cardFor(item, false));
    if (s.feed.isEmpty()) {
        auto* empty = panel(m_feedBox, "ScanFeedEmpty");
        auto* v = new QVBoxLayout(empty);
        v->setContentsMargins(24, 32, 24, 32);
        auto* hint = plainLabel(tr2("Scanned results appear here as cards.", "تظهر نتائج المسح هنا كبطاقات."), empty, "scanFeedEmpty");
        hint->setAlignment(Qt::AlignCenter);
        v->addWidget(hint);
        m_feed->addWidget(empty);
    }
    m_feed->addStretch(1);
    renderSheet(s);
    applyColors();
    // The switch between camera and scanner only once both are there. After the page's colours:
    // the dock and the top bar colour their own texts over the camera.
    m_shell->render(s, m_camera && s.hardwareDetected);
}

void EmployeeScannerPage::applyColors()
{
    const ui::ColorScheme& c = ui::themeOf(this).scheme;
    fill(this, c.surface);
    fill(m_feedBox, c.surface);
    if (auto* viewport = m_feedBox->parentWidget())
        fill(viewport, c.surface);
    const QColor levels[] = {c.surfaceContainerHigh, c.surfaceContainerHighest, c.surfaceContainerHighest};
    for (QFrame* f : findChildren<QFrame*>()) {
        if (qobject_cast<QLabel*>(f) || qobject_cast<QScrollArea*>(f) || !f->autoFillBackground())
            continue;
        if (f == m_sheet)
            fill(f, ui::withOpacity(c.scrim, 0.55));
        else if (f == m_cameraPanel)
            fill(f, QColor(0x14, 0x18, 0x1e)); // dark in either look, where the picture would be
        else
            fill(f, levels[std::min(depthOf(f), 2)]);
        if (f->property("fresh").toBool()) {
            f->setFrameShape(QFrame::Box);
            QPalette pal = f->palette();
            pal.setColor(QPalette::WindowText, ui::withOpacity(ui::themeOf(this).appColors().success, 0.45));
            f->setPalette(pal);
        }
    }
    for (QLabel* l : findChildren<QLabel*>()) {
        // The camera's own texts stay white over its dark picture.
        if (m_livePanel && m_livePanel->isAncestorOf(l))
            continue;
        if (m_cameraPanel && m_cameraPanel->isAncestorOf(l)) {
            ui::setLabelColor(l, l->objectName() == QLatin1String("cameraTitle") ? QColor(0xf1, 0xf3, 0xf5) : QColor(0xc9, 0xce, 0xd6));
            continue;
        }
        ui::setLabelColor(l, l->objectName() == QLatin1String("scannerHint") || l->objectName() == QLatin1String("scanTime")
                                 ? c.onSurfaceVariant
                                 : c.onSurface);
    }
}

void EmployeeScannerPage::renderCameraActions(const EmployeeScannerState& s)
{
    QWidget* actionsParent = m_cameraActionsBox ? m_cameraActionsBox : static_cast<QWidget*>(m_cameraPanel);
    while (QLayoutItem* item = m_cameraActions->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // This build has no camera reader, so no permission was ever denied.
    for (CameraRecovery r : cameraRecoveries(false, s.hardwareDetected)) {
        ui::AppActionButton* b = nullptr;
        switch (r) {
        case CameraRecovery::openSettings:
            b = new ui::AppActionButton(tr2("Open settings", "فتح الإعدادات"), actionsParent);
            b->setObjectName(QStringLiteral("cameraOpenSettings"));
            break;
        case CameraRecovery::retry:
            b = new ui::AppActionButton(tr2("Re-try", "إعادة المحاولة"), actionsParent);
            b->setObjectName(QStringLiteral("cameraRetry"));
            // Starting the inputs again is all a retry can do without a camera reader.
            b->setOnPressed([this] {
                if (m_arbiter)
                    m_bloc->add(ev::Started{m_arbiter.get(), false, false});
            });
            break;
        case CameraRecovery::useScanner:
            b = new ui::AppActionButton(tr2("Use scanner", "استخدم الماسح"), actionsParent);
            b->setObjectName(QStringLiteral("cameraUseScanner"));
            b->setOnPressed([this] { m_bloc->add(ev::SurfaceChanged{ScannerInputSurface::hardware}); });
            break;
        }
        // The row spans the width in equal parts, so it mirrors whatever its labels' lengths.
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Inside the compact camera the row fits the 56 between the scan window and the dock.
        if (m_cameraActionsBox->parentWidget() == m_cameraPanel)
            b->setFixedHeight(kInsideActionHeight);
        m_cameraActions->addWidget(b, 1);
    }
}

void EmployeeScannerPage::renderSheet(const EmployeeScannerState& s)
{
    // Single-scan mode shows the result that paused scanning, one sheet at a time.
    std::optional<qint64> shown;
    if (!s.continuous && s.paused && !s.isResolving() && !s.feed.isEmpty()
        && !std::holds_alternative<ScanFeedLoading>(s.feed.front()))
        shown = itemId(s.feed.front());
    if (shown && m_sheet && m_sheetItem == shown)
        return;
    if (m_sheet) {
        m_sheet->deleteLater();
        m_sheet = nullptr;
    }
    m_sheetItem = shown;
    if (!shown)
        return;
    m_sheet = new QFrame(this);
    m_sheet->setObjectName(QStringLiteral("SingleScanSheet"));
    m_sheet->setAutoFillBackground(true);
    auto* box = new QVBoxLayout(m_sheet);
    box->setContentsMargins(24, 24, 24, 24);
    box->addStretch(1);
    box->addWidget(cardFor(s.feed.front(), true));
    auto* next = new ui::AppActionButton(tr2("Close & scan the next code", "إغلاق ومسح الرمز التالي"), m_sheet);
    next->setObjectName(QStringLiteral("scannerNext"));
    next->setOnPressed([this] {
        // One resume per sheet, however often the button is pressed.
        if (!m_sheet)
            return;
        m_sheet->hide();
        m_sheet->deleteLater();
        m_sheet = nullptr;
        if (m_bloc->state().paused)
            m_bloc->add(ev::ScanningResumed{});
    });
    box->addWidget(next);
    m_sheet->setGeometry(rect());
    m_sheet->show();
    m_sheet->raise();
}

QWidget* EmployeeScannerPage::cardFor(const ScanFeedItem& item, bool inSheet)
{
    QWidget* parent = inSheet ? static_cast<QWidget*>(m_sheet) : m_feedBox;
    auto* card = panel(parent, "ScanFeedCard");
    auto* box = new QVBoxLayout(card);
    const qint64 id = itemId(item);
    const QString at = itemAt(item).toString(QStringLiteral("HH:mm:ss"));
    if (std::holds_alternative<ScanFeedLoading>(item)) {
        box->addWidget(plainLabel(tr2("Looking up the code…", "جارٍ البحث عن الرمز…"), card, "scanLoading"));
        return card;
    }
    if (const auto* error = std::get_if<ScanFeedError>(&item)) {
        card->setObjectName(QStringLiteral("ScanErrorCard"));
        box->addWidget(plainLabel(text(failureMessage(error->kind)), card, "scanErrorTitle"));
        box->addWidget(plainLabel(text(failureDescription(error->kind)), card, "scanErrorText"));
        auto* row = new QHBoxLayout;
        if (failureRetryable(error->kind)) {
            auto* retry = new ui::AppActionButton(tr2("Re-try", "إعادة المحاولة"), card);
            retry->setObjectName(QStringLiteral("scanRetry"));
            retry->setOnPressed([this, id] { m_bloc->add(ev::RetryRequested{id}); });
            row->addWidget(retry);
        }
        if (!inSheet) {
            auto* dismiss = new ui::AppActionButton(tr2("Dismiss", "إخفاء"), card);
            dismiss->setObjectName(QStringLiteral("scanDismiss"));
            dismiss->setOnPressed([this, id] { m_bloc->add(ev::FeedItemDismissed{id}); });
            row->addWidget(dismiss);
        }
        row->addStretch(1);
        box->addLayout(row);
        return card;
    }
    const auto& success = std::get<ScanFeedSuccess>(item);
    const ScanHeader& head = success.entry.head();
    auto* top = new QHBoxLayout;
    top->addWidget(plainLabel(head.title, card, "scanTitle"), 1);
    for (const auto* badge : {&head.badge, &head.status})
        if (*badge)
            top->addWidget(plainLabel(text((*badge)->label), card, "scanBadge"));
    if (!inSheet) {
        top->addWidget(plainLabel(at, card, "scanTime"));
        const bool open = m_expanded == id;
        auto* toggle = new ui::AppActionButton(open ? tr2("Hide details", "إخفاء التفاصيل") : tr2("Show details", "عرض التفاصيل"), card);
        toggle->setObjectName(QStringLiteral("scanCardToggle"));
        toggle->setOnPressed([this, id] {
            m_expanded = m_expanded == id ? std::nullopt : std::optional<qint64>(id);
            render();
        });
        top->addWidget(toggle);
        // A result that arrived under 1.6 s ago is highlighted when its card is built.
        card->setProperty("fresh", success.at.msecsTo(m_services.clock->now()) < kFreshMs);
    }
    box->addLayout(top);
    if (inSheet || m_expanded == id)
        box->addWidget(entryBody(success.entry, id, card));
    return card;
}

QWidget* EmployeeScannerPage::entryBody(const ScanEntry& entry, qint64 itemId, QWidget* parent)
{
    auto* body = new QWidget(parent);
    auto* box = new QVBoxLayout(body);
    box->setContentsMargins(0, 0, 0, 0);
    for (const ScanBlock& block : entry.blocks) {
        if (const auto* metric = std::get_if<ScanMetricBlock>(&block)) {
            auto* strip = panel(body, "ScanMetricStrip");
            auto* v = new QVBoxLayout(strip);
            if (metric->title && !(metric->title->en.isEmpty() && metric->title->ar.isEmpty()))
                v->addWidget(plainLabel(text(*metric->title), strip, "metricTitle"));
            auto* line = new QHBoxLayout;
            line->addWidget(plainLabel(metric->value, strip, "metricValue"));
            if (metric->metric)
                line->addWidget(plainLabel(text(*metric->metric), strip, "metricCaption"));
            line->addStretch(1);
            if (metric->badge)
                line->addWidget(plainLabel(text(metric->badge->label), strip, "scanBadge"));
            v->addLayout(line);
            box->addWidget(strip);
        } else if (const auto* fields = std::get_if<ScanFieldsBlock>(&block)) {
            if (fields->fields.isEmpty() && fields->intents.isEmpty())
                continue;
            auto* section = panel(body, "ScanFieldsSection");
            auto* v = new QVBoxLayout(section);
            if (fields->title && !(fields->title->en.isEmpty() && fields->title->ar.isEmpty()))
                v->addWidget(plainLabel(text(*fields->title).toUpper(), section, "fieldsTitle"));
            for (const ScanRow& row : fields->fields) {
                auto* line = new QHBoxLayout;
                line->addWidget(plainLabel(text(row.label), section, "fieldLabel"), 1);
                line->addWidget(plainLabel(text(row.value), section, "fieldValue"));
                v->addLayout(line);
            }
            for (const ScanIntentRow& row : fields->intents) {
                if (row.value.isEmpty())
                    continue;
                const auto address = intentAddress(row, m_services.mapsHost);
                auto* line = new QHBoxLayout;
                line->addWidget(plainLabel(text(row.label), section, "intentLabel"));
                line->addWidget(plainLabel(row.value, section, "intentValue"), 1);
                if (address) {
                    const QString label = row.intent == ScanIntent::viewMap ? tr2("Open in maps", "فتح في الخرائط")
                                                                            : tr2("Open", "فتح");
                    auto* open = new ui::AppActionButton(label, section);
                    open->setObjectName(QStringLiteral("intentOpen"));
                    const QUrl url = *address;
                    open->setOnPressed([this, url] { openLink(url, {}, {}); });
                    line->addWidget(open);
                }
                v->addLayout(line);
            }
            box->addWidget(section);
        }
    }
    bool any = false;
    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    for (const ScanAction& action : entry.actions) {
        if (!isRenderable(action, arabic()))
            continue;
        any = true;
        footer->addWidget(actionButton(action, itemId, body), 1);
    }
    if (any)
        box->addLayout(footer);
    else
        delete footer;
    return body;
}

QWidget* EmployeeScannerPage::actionButton(const ScanAction& action, qint64 itemId, QWidget* parent)
{
    auto* button = new ui::AppActionButton(text(actionLabel(action)), parent);
    button->setObjectName(QStringLiteral("scanAction"));
    button->setFilled(actionStyle(action) == ScanActionStyle::primary);
    const QString title = text(actionLabel(action));
    const auto* open = std::get_if<ScanOpenRecordAction>(&action);
    if (open && open->id) {
        const CodeActionParams params{open->target, *open->id};
        const std::optional<QString> fallback = open->webUrl;
        QPointer<ui::AppActionButton> guard(button);
        button->setOnPressed([this, guard, params, fallback, title, itemId] {
            if (!guard || guard->isBusy())
                return;
            guard->setBusy(true);
            auto run = [](QPointer<EmployeeScannerPage> page, QPointer<ui::AppActionButton> b, CodeActionParams p,
                          std::optional<QString> fb, QString t, qint64 id) -> QCoro::Task<> {
                auto call = page->m_services.actionUrl->call(p);
                const Result<QUrl> url = co_await std::move(call);
                if (!page || !b)
                    co_return;
                b->setBusy(false);
                if (url) {
                    auto useCase = page->m_services.actionUrl;
                    // Each signed address serves the one page it was asked for.
                    auto refresh = [useCase, p]() -> QCoro::Task<std::optional<QUrl>> {
                        auto again = useCase->call(p);
                        const Result<QUrl> fresh = co_await std::move(again);
                        co_return fresh ? std::optional<QUrl>(*fresh) : std::nullopt;
                    };
                    page->openLink(*url, t, [page, id] {
                        if (page && page->m_bloc)
                            page->m_bloc->add(ev::UpdateReviewedRecord{id});
                    }, refresh);
                    co_return;
                }
                if (fb) {
                    const QUrl web(*fb, QUrl::StrictMode);
                    if (web.isValid() && !web.scheme().isEmpty()) {
                        page->openLink(web, t, {});
                        co_return;
                    }
                }
                page->m_status->setText(resolveText(failureMessage(classifyFailure(url.error())), page->arabic()));
            };
            run(this, guard, params, fallback, title, itemId);
        });
    } else if (const auto& web = actionWebUrl(action); web && !web->isEmpty()) {
        const QUrl url(*web, QUrl::StrictMode);
        button->setOnPressed([this, url, title] {
            if (url.isValid())
                openLink(url, title, {});
        });
    }
    return button;
}

void EmployeeScannerPage::openLink(const QUrl& url, const QString& title, std::function<void()> afterInAppPage,
                                   std::function<QCoro::Task<std::optional<QUrl>>()> refresh)
{
    switch (linkTarget(url, m_services.backendHosts)) {
    case LinkTarget::ignored:
        return;
    case LinkTarget::inAppPage: {
        if (!m_services.openInAppPage)
            return;
        auto run = [](QPointer<EmployeeScannerPage> page, QUrl u, QString t, std::function<void()> after,
                      std::function<QCoro::Task<std::optional<QUrl>>()> r) -> QCoro::Task<> {
            auto shown = page->m_services.openInAppPage(page.data(), u, t, r);
            co_await std::move(shown);
            if (page && after)
                after();
        };
        run(this, url, title, std::move(afterInAppPage), std::move(refresh));
        return;
    }
    case LinkTarget::systemBrowser:
        if (m_services.openExternally && !m_services.openExternally(url))
            m_status->setText(tr2("Something went wrong — try again", "حدث خطأ ما — حاول مرة أخرى"));
        return;
    case LinkTarget::launcher:
        if (m_services.openExternally && m_services.openExternally(url))
            return;
        // Nothing here dials or mails: the number or the address is copied instead.
        QApplication::clipboard()->setText(url.path());
        m_status->setText(tr2("Copied", "تم النسخ") + QStringLiteral(": ") + url.path());
        return;
    }
}

} // namespace tavrin::employee_scanner
