/*
 * Lays out the sign-in page in two ways from the same LoginBodyDeps: one scrolling column for
 * narrow windows, and a card beside a banner for wide ones. Spacings are fractions of the window's
 * size read while building, so they stay as built when the window changes. The compact body is
 * fixed after its constructor. The expanded body swaps the content of its switcher between the
 * sign-in form and a reset flow, and m_step, m_form and m_flow follow that swap. A reset flow can
 * move from one expanded body to the next through takeResetFlow and the keptFlow argument.
 */
#include "features/authenticate/view/login_bodies.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/app_bar/app_bar_parts.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "features/authenticate/view/auth_components.h"
#include "features/authenticate/view/log_in_form.h"
#include "features/authenticate/view/login_banner.h"
#include "features/authenticate/view/password_reset_flow.h"
#include "features/authenticate/view/slide_fade_auth_transition.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::authenticate {

namespace {

// The sign-in card: white in light, the surface colour in dark, corners of 28.
class LoginCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::Theme& t = ui::themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without this the default pen would draw a thin outline around the card.
        p.setPen(Qt::NoPen);
        p.setBrush(t.isDark() ? t.scheme.surface : QColor(Qt::white));
        p.drawRoundedRect(QRectF(rect()), 28, 28);
    }
};

// Both the area with its content widget (by style sheet) and the viewport (by its auto-fill flag)
// have to stay unpainted, or the gradient or card behind would be covered.
QScrollArea* transparentScroll(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content is stretched to at least the viewport's height, which gives the addStretch calls
    // in the callers' columns room to work.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}"));
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace

LoginCompactBody::LoginCompactBody(const LoginBodyDeps& deps, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loginCompactBody"));
    // Theme, window size and motion are asked through the parent where there is one, and through
    // this widget otherwise.
    const ui::Theme& t = ui::themeOf(parent ? parent : this);
    const double h = ui::windowHeight(parent ? parent : this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bg = new ui::AppGradientBackground(this);
    outer->addWidget(bg);
    auto* bgl = new QVBoxLayout(bg);
    bgl->setContentsMargins(0, 0, 0, 0);
    auto* scroll = transparentScroll(bg);
    bgl->addWidget(scroll);
    auto* column = new QWidget(scroll);
    column->setAutoFillBackground(false);
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(26, 26, 26, 26);
    col->setSpacing(0);
    col->addWidget(new AuthHeader(true, column));
    // A share of the window's height: 800 pixels give 32 here and 40 below the greeting.
    col->addSpacing(qRound(h * 0.04));
    col->addWidget(new AuthWelcomeBlock(column));
    col->addSpacing(qRound(h * 0.05));
    m_form = new LogInForm(deps.controller, deps.auth, deps.onForgotPassword, true, deps.biometrics, column);
    col->addWidget(m_form);
    // Takes up the spare height, so the footer sits at the bottom of a tall window. On a short one
    // it shrinks to nothing and the 16 pixels below remain as the gap.
    col->addStretch(1);
    col->addSpacing(16);
    ui::TextStyle maker = t.style(ui::TextRole::bodyLarge).withColor(t.scheme.outline);
    col->addWidget(new ui::AppPoweredByFooter({}, maker, column));
    scroll->setWidget(column);
    ui::fadeIn(bg, ui::kitEnv(parent ? parent : this)->motion(400), false);
}

LoginExpandedBody::LoginExpandedBody(const LoginBodyDeps& deps, AuthStep step, std::function<void()> onResetClose,
                                     PasswordResetFlow* keptFlow, QWidget* parent)
    : QWidget(parent), m_deps(deps), m_onResetClose(std::move(onResetClose)), m_step(step)
{
    // The body takes over keptFlow in either case: it becomes the switcher's child on the reset
    // step and is deleted on the sign-in step.
    setObjectName(QStringLiteral("loginExpandedBody"));
    const double w = ui::windowWidth(parent ? parent : this);
    const double h = ui::windowHeight(parent ? parent : this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Parented from the start, so every piece finds the window's theme and language.
    auto* rowHost = new QWidget(this);
    auto* row = new QHBoxLayout(rowHost);
    const int pad = qRound(h * 0.041);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(20);
    auto* limited = new ui::ConstrainedWidth(rowHost, std::nullopt, this);
    outer->addWidget(limited);

    auto* card = new LoginCard(rowHost);
    card->setObjectName(QStringLiteral("loginCard"));
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(qRound(w * 0.03), qRound(h * 0.04), qRound(w * 0.03), qRound(h * 0.04));
    cl->setSpacing(0);
    cl->addWidget(new AuthHeader(true, card));
    cl->addSpacing(qRound(h * 0.051));
    m_switcher = new AuthStepSwitcher(0.15, card);
    cl->addWidget(m_switcher, 1);
    // The stretch factors 9 and 10 divide what padding and gap leave. A row 1000 wide with padding
    // of 30 has 1000 - 60 - 20 = 920 to share, about 436 for the card and 484 for the banner, as
    // long as neither needs more.
    row->addWidget(card, 9);
    m_banner = new LoginBanner(rowHost);
    row->addWidget(m_banner, 10);

    if (step == AuthStep::resetPassword) {
        if (keptFlow) {
            m_flow = keptFlow;
            // The flow arrives without a parent. It gets one before retranslate, which looks its
            // texts up through the flow's place in the window.
            keptFlow->setParent(m_switcher);
            keptFlow->retranslate();
        } else {
            m_flow = new PasswordResetFlow(m_deps.auth, m_onResetClose, m_deps.timers, m_deps.clock, m_switcher);
        }
        m_switcher->setCurrent(m_flow, true);
    } else {
        // A flow handed over by takeResetFlow has no parent to delete it, so it would leak if it
        // were just ignored here.
        if (keptFlow)
            keptFlow->deleteLater();
        m_switcher->setCurrent(buildSignIn(), true);
    }
    ui::fadeIn(rowHost, ui::kitEnv(parent ? parent : this)->motion(600), false);
}

// Builds new sign-in content as a child of the switcher, which therefore has to exist already, and
// points m_form at the new form. The equal stretches above and below keep greeting and form in the
// vertical middle.
QWidget* LoginExpandedBody::buildSignIn()
{
    auto* content = new QWidget(m_switcher);
    content->setObjectName(QStringLiteral("signInContent"));
    auto* l = new QVBoxLayout(content);
    l->setContentsMargins(0, 0, 0, 0);
    auto* scroll = transparentScroll(content);
    l->addWidget(scroll);
    auto* inner = new QWidget(scroll);
    inner->setAutoFillBackground(false);
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addStretch(1);
    col->addWidget(new AuthWelcomeBlock(inner));
    col->addSpacing(qRound(ui::windowHeight(this) * 0.07));
    m_form = new LogInForm(m_deps.controller, m_deps.auth, m_deps.onForgotPassword, false, m_deps.biometrics, inner);
    col->addWidget(m_form);
    col->addStretch(1);
    scroll->setWidget(inner);
    return content;
}

void LoginExpandedBody::showStep(AuthStep step, bool animate)
{
    // Asking for the step already shown changes nothing, so a second call does not throw away a
    // reset in progress.
    if (step == m_step)
        return;
    m_step = step;
    QWidget* next = nullptr;
    if (step == AuthStep::resetPassword) {
        m_flow = new PasswordResetFlow(m_deps.auth, m_onResetClose, m_deps.timers, m_deps.clock, m_switcher);
        next = m_flow;
    } else {
        // From here resetFlow() answers none, even if the old flow is still on its way out of the
        // card.
        m_flow = nullptr;
        next = buildSignIn();
    }
    // The flag is the direction: forward into the reset, backward to the sign-in.
    m_switcher->setCurrent(next, step == AuthStep::resetPassword);
    if (!animate)
        m_switcher->finish();
}

LogInForm* LoginExpandedBody::form() const { return m_form; }
PasswordResetFlow* LoginExpandedBody::resetFlow() const { return m_flow; }

// Gives none when no flow is held. Otherwise the caller becomes the owner: cutting the parent link
// is what keeps the flow alive when this body is deleted.
PasswordResetFlow* LoginExpandedBody::takeResetFlow()
{
    PasswordResetFlow* flow = m_flow;
    if (flow) {
        flow->setParent(nullptr);
        m_flow = nullptr;
    }
    return flow;
}

} // namespace tavrin::authenticate
