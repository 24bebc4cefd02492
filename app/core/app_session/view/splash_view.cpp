/*
 * Draws the animated logo and name, and after a fixed wait starts the sign-in and, for a stored
 * login, the realtime stack. The first show event starts both the intro animation and the wait
 * timer, which run independently. The animation only moves the elapsed time forward, and painting
 * derives every position and opacity from that one number.
 */
#include "core/app_session/view/splash_view.h"

#include "core/app_session/data/app_session_prefs.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QEasingCurve>
#include <QPainter>

#include <algorithm>

namespace tavrin::session {

namespace {
constexpr int kIntroMs = 1200;
constexpr int kLogo = 60;
constexpr int kGap = 18;

// Eased progress of one stage of the intro, clamped to 0..1 outside its span. With from 250 and
// length 450, an elapsed time of 475 gives t = 0.5, which OutCubic turns into 1 - 0.5^3 = 0.875.
double part(double elapsed, double from, double length, QEasingCurve::Type type = QEasingCurve::OutCubic)
{
    const double t = std::clamp((elapsed - from) / length, 0.0, 1.0);
    return QEasingCurve(type).valueForProgress(t);
}
} // namespace

SplashView::SplashView(SplashDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_logo(QStringLiteral(":/assets/logo/kav_logo.png"))
{
    setObjectName(QStringLiteral("splashView"));
    if (!m_deps.timers) {
        m_ownTimers = std::make_unique<QtTimerFactory>();
        m_deps.timers = m_ownTimers.get();
    }
    // The animated value runs from 0 to the duration in step with time, so it can be used directly
    // as elapsed milliseconds.
    m_intro.setStartValue(0.0);
    m_intro.setEndValue(double(kIntroMs));
    m_intro.setDuration(kIntroMs);
    connect(&m_intro, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_elapsed = v.toDouble();
        update();
    });
    // Starts at the end of the intro, so the finished picture is painted when no animation runs.
    m_elapsed = kIntroMs;
}

SplashView::~SplashView() = default;

void SplashView::holdIntroAt(std::optional<int> ms)
{
    if (ms) {
        m_intro.stop();
        m_elapsed = *ms;
    } else {
        m_intro.start();
    }
    update();
}

void SplashView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Show events can repeat. The waiting flag is never cleared, so the wait is armed once per
    // widget.
    if (m_waiting || m_started)
        return;
    m_waiting = true;
    // A motion length of zero skips the intro but not the wait.
    if (ui::kitEnv(this)->motion(kIntroMs) > 0) {
        m_elapsed = 0;
        m_intro.start();
    }
    m_wait = m_deps.timers->create();
    m_wait->setSingleShot(true);
    connect(m_wait.get(), &Timer::timeout, this, &SplashView::afterWait);
    m_wait->start(kWaitMs);
}

void SplashView::afterWait()
{
    // A splash already replaced sends nothing.
    if (!isVisible())
        return;
    m_started = true;
    if (m_deps.startSignIn)
        m_deps.startSignIn();
    // Missing preferences or a missing value count as not logged in.
    const bool loggedIn = m_deps.prefs && m_deps.prefs->isLoggedIn().read().value_or(false);
    if (loggedIn && m_deps.startRealtime)
        m_deps.startRealtime();
}

void SplashView::paintEvent(QPaintEvent*)
{
    const ui::Theme& t = ui::themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont f = t.font(ui::TextRole::displayLarge);
    f.setWeight(QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    const QString name = QStringLiteral("KAV");
    const QFontMetrics fm(f);
    const int textW = fm.horizontalAdvance(name);
    const int rowW = kLogo + kGap + textW;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Centres logo, gap and name as one row. In a width of 360 with a name 100 wide, the row is
    // 178 and x0 is 91: the logo sits at 91 and the name at 169, or in right-to-left layout the
    // name at 91 and the logo at 209.
    const int x0 = (width() - rowW) / 2;
    const int cy = height() / 2;
    // The logo fades in over 400 ms and turns into place over 1200 ms.
    const double fade = part(m_elapsed, 0, 400);
    const double turn = part(m_elapsed, 0, kIntroMs);
    const QRectF logoRect(rtl ? x0 + textW + kGap : x0, cy - kLogo / 2.0, kLogo, kLogo);
    // Turns the logo about its own centre, from -90 degrees to 0. The save and restore keep the
    // rotation and fade away from the name drawn next.
    p.save();
    p.setOpacity(fade);
    p.translate(logoRect.center());
    p.rotate((1.0 - turn) * -90.0);
    p.translate(-logoRect.center());
    if (!m_logo.isNull())
        p.drawImage(logoRect, m_logo);
    p.restore();
    // The name slides in from 0.8 of its width towards the logo and fades in, after 250 ms.
    const double slide = part(m_elapsed, 250, 450);
    const double dir = rtl ? 1.0 : -1.0;
    const double textX = (rtl ? x0 : x0 + kLogo + kGap) + dir * 0.8 * textW * (1.0 - slide);
    p.setOpacity(slide);
    p.setFont(f);
    p.setPen(t.scheme.onSurface);
    p.drawText(QRectF(textX, cy - fm.height() / 2.0, textW + 8, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
}

} // namespace tavrin::session
