/*
 * Builds the panel once for its variant, then redraws it from each scanner state passed to
 * render(). The orb, status line, hint, device and last value share one column, which lies on the
 * panel itself in fullscreen and on a glass card otherwise. render() first works out whether a
 * failure is being flashed, and the orb, status text and card all follow that one result. A flash
 * ends through a timer that renders the kept state again, without a call from the owner.
 */
#include "features/employee_scanner/view/components/hardware_scanner_panel.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/employee_scanner/support/scanner_presentation.h"
#include "features/employee_scanner/view/page/scanner_glass_card.h"
#include "features/employee_scanner/view/page/scanner_orb.h"
#include "features/employee_scanner/view/page/scanner_status_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::employee_scanner {

namespace {

// Text is fixed as plain, so tags inside a scanned code or a device name are shown as typed
// instead of styling the label.
QLabel* plainLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

HardwareScannerPanel::HardwareScannerPanel(HardwareScannerVariant variant, std::function<void()> pauseResume,
                                           std::shared_ptr<TimerFactory> timers, QWidget* parent)
    : QFrame(parent), m_variant(variant), m_pauseResume(std::move(pauseResume)), m_timers(std::move(timers))
{
    setObjectName(QStringLiteral("HardwareScannerPanel"));
    setFrameShape(QFrame::NoFrame);
    const bool fullscreen = variant == HardwareScannerVariant::fullscreen;
    setAutoFillBackground(fullscreen);
    // The wide pane's hero: the rounded card with the listener's state, its button below it.
    QWidget* body = this;
    QVBoxLayout* hero = nullptr;
    if (!fullscreen) {
        hero = new QVBoxLayout(this);
        hero->setContentsMargins(0, 0, 0, 0);
        hero->setSpacing(13);
        m_heroCard = new ScannerGlassCard(this);
        m_heroCard->setObjectName(QStringLiteral("scannerHeroCard"));
        hero->addWidget(m_heroCard);
        body = m_heroCard;
    }
    // The card's margins are fixed below, while the full panel gets its own in each render because
    // they depend on continuous mode.
    m_column = new QVBoxLayout(body);
    m_column->setSpacing(fullscreen ? 10 : 13);
    if (fullscreen)
        m_column->addStretch(1);
    else
        m_column->setContentsMargins(20, 22, 20, 22);
    m_orb = new ScannerOrb(fullscreen ? 130 : 55, body, fullscreen);
    m_column->addWidget(m_orb, 0, Qt::AlignHCenter);
    m_status = new ScannerStatusText(body);
    m_status->setObjectName(QStringLiteral("scannerStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_hint = plainLabel(body, "scannerHint");
    m_device = plainLabel(body, "scannerDevice");
    m_lastValue = plainLabel(body, "scannerLastValue");
    // A scanned value reads left to right in either language.
    m_lastValue->setLayoutDirection(Qt::LeftToRight);
    m_column->addWidget(m_status);
    if (fullscreen) {
        // The hint wraps within 280 at the middle.
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        m_hint->setFixedWidth(280);
        row->addWidget(m_hint);
        row->addStretch(1);
        m_column->addLayout(row);
    } else {
        m_column->addWidget(m_hint);
    }
    m_column->addWidget(m_device);
    m_column->addWidget(m_lastValue);
    if (fullscreen) {
        // The status line grows by 1.6 and is rounded to whole pixels: 15 px gives 24, and 14 px
        // gives 22.4 and so 22.
        QFont big = m_status->font();
        // The theme sets fonts in pixels; a font in points scales by its points.
        if (big.pixelSize() > 0)
            big.setPixelSize(int(std::lround(big.pixelSize() * 1.6)));
        else
            big.setPointSizeF(big.pointSizeF() * 1.6);
        big.setBold(true);
        m_status->setFont(big);
        m_column->addStretch(1);
    } else {
        // The label stays empty until render() sets it. The button lies on the panel, outside the
        // card's column; in fullscreen it is not made, so m_button stays null and render() has to
        // test for it.
        m_button = new ui::AppActionButton({}, this);
        m_button->setObjectName(QStringLiteral("scannerPanelPause"));
        m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_button->setOnPressed(m_pauseResume);
        hero->addWidget(m_button);
    }
}

HardwareScannerPanel::~HardwareScannerPanel() = default;

QString HardwareScannerPanel::tr2(const char* en, const char* ar) const
{
    return ui::kitEnv(this)->isAr() ? QString::fromUtf8(ar) : QString::fromUtf8(en);
}

void HardwareScannerPanel::render(const EmployeeScannerState& s)
{
    // Kept for the flash timer, which has no state of its own to draw from. That later call passes
    // the kept copy itself, so s may refer to m_state here.
    m_state = s;
    const bool arabic = ui::kitEnv(this)->isAr();
    // A new failure shows for 1.8 s; each new one starts that time again. One already there when
    // the panel is first drawn does not flash.
    std::optional<QDateTime> errorTime;
    if (const auto* f = s.failed())
        errorTime = f->scan.time;
    // m_lastErrorTime is not cleared when the failure goes away, so a state that brings the same
    // failure back does not start a second flash. Failures are told apart by their scan time
    // alone.
    if (!m_rendered) {
        m_rendered = true;
        m_lastErrorTime = errorTime;
    } else if (errorTime && errorTime != m_lastErrorTime && m_timers) {
        // Recorded before the timer starts, so the render that ends the flash finds nothing new
        // and does not replace the timer while it is still signalling.
        m_lastErrorTime = errorTime;
        m_flashing = true;
        // Replacing the timer destroys the one before it along with its pending timeout. With
        // failures at 0 and 1000 ms the flash therefore lasts until 2800 ms, not 1800.
        m_flashTimer = m_timers->create();
        m_flashTimer->setSingleShot(true);
        connect(m_flashTimer.get(), &Timer::timeout, this, [this] {
            m_flashing = false;
            if (m_state)
                render(*m_state);
        });
        m_flashTimer->start(kErrorFlashMs);
    }
    // The failure must also be current: if the state moves on within the 1.8 s, the error look
    // goes at once although the timer still runs.
    m_errorMode = m_flashing && s.failed();
    const bool live = s.isLive();
    const ui::Theme& theme = ui::themeOf(this);
    // The orb: red with an exclamation mark in a failure's flash, the success colour with a check
    // while a code resolves, else the scanner's own colour.
    if (m_errorMode)
        m_orb->set(live, true, ui::AppIcon::exclamationCircle, theme.scheme.error);
    else if (s.isResolving())
        m_orb->set(live, true, ui::AppIcon::check, theme.appColors().success);
    else
        m_orb->set(live, false, ui::AppIcon::qrScanner, theme.scheme.primary);
    // Tested in the same order as for the orb, so icon and words tell the same state.
    if (m_errorMode)
        m_status->showText(resolveText(failureMessage(s.failed()->kind), arabic));
    else if (s.isResolving())
        m_status->showText(tr2("Code captured", "تم التقاط الرمز"));
    else if (live)
        m_status->showText(tr2("Ready to scan", "جاهز للمسح"));
    else
        m_status->showText(tr2("Scanner paused", "الماسح متوقف"));
    m_status->setProperty("errorMode", m_errorMode);
    if (m_heroCard)
        m_heroCard->setEmphasis(live || m_errorMode, m_errorMode ? theme.scheme.error : theme.appColors().success);
    m_hint->setText(live ? tr2("Pull the trigger on your scanner — each code lands below instantly.",
                               "اضغط زر الماسح المحمول — يظهر كل رمز أدناه فورًا.")
                         : tr2("Resume to capture scans from your device.", "استأنف لالتقاط المسحات من جهازك."));
    m_device->setText(resolveText(hardwareLabel(s), arabic) + QStringLiteral(" · ") + tr2("connected", "متصل"));
    m_lastValue->setText(s.lastScan ? s.lastScan->value : QString());
    m_lastValue->setVisible(s.lastScan.has_value());
    // The label follows whether scanning is live; the press follows the paused flag.
    if (m_button)
        m_button->setLabel(live ? tr2("Pause", "إيقاف مؤقت") : tr2("Resume", "استئناف"));
    else
        // The full panel keeps clear of the dock and, in continuous mode, the sheet.
        m_column->setContentsMargins(24, 80, 24, s.continuous ? 218 : 110);
    applyColors();
}

// Runs at the end of each render, so changed theme colours show with the next one. Only the
// fullscreen panel fills its own background; for the others the palette is left alone.
void HardwareScannerPanel::applyColors()
{
    const ui::ColorScheme& c = ui::themeOf(this).scheme;
    if (autoFillBackground()) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, c.surfaceContainerHigh);
        setPalette(pal);
    }
    for (QLabel* l : {static_cast<QLabel*>(m_status), m_device, m_lastValue})
        ui::setLabelColor(l, c.onSurface);
    ui::setLabelColor(m_hint, c.onSurfaceVariant);
}

} // namespace tavrin::employee_scanner
