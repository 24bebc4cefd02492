/*
 * Hosts the sign-in page and keeps it in step with the window's width, the environment's language
 * and theme, and the authentication state. The first two lead to rebuild, which replaces the body
 * while the form controller and m_step live on in the screen. Authentication changes arrive in
 * onAuthState, which shows or hides the progress layer and acts on a flow once by comparing it
 * with m_lastFlow. onForgotPassword and onResetClose move a wide body into the reset step and
 * back.
 */
#include "features/authenticate/view/login_screen.h"

#include "core/routing/navigator.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/common/tenant_logo_loader.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/authenticate/view/auth_components.h"
#include "features/authenticate/view/log_in_form.h"
#include "features/authenticate/view/login_form_controller.h"
#include "features/authenticate/view/password_reset_flow.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::authenticate {

namespace {

// The scrim with the turning logo, over the whole screen.
class ProgressLayer : public QWidget {
public:
    explicit ProgressLayer(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("signInProgress"));
        auto* l = new QVBoxLayout(this);
        auto* loader = new ui::TenantLogoLoader(std::nullopt, this);
        loader->setFixedSize(64, 64);
        l->addWidget(loader, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ui::themeOf(this).appColors().scrim); }
};

} // namespace

// No body is built here; the first resize or show does that, when the width can be judged.
LoginScreen::LoginScreen(LoginScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_controller(new LoginFormController(this))
{
    setObjectName(QStringLiteral("loginScreen"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_host = new QWidget(this);
    auto* hl = new QVBoxLayout(m_host);
    hl->setContentsMargins(0, 0, 0, 0);
    // The update prompt shows the page it wraps unchanged.
    l->addWidget(new ui::AppUpgradeAlert(m_host, this));
    m_progress = new ProgressLayer(this);
    m_progress->hide();
    // Remembered before the first onAuthState, so a flow that is already there does not count as
    // news. A failure among them is set aside for showEvent instead.
    m_lastFlow = m_deps.auth->state().accessState.flow;
    if (m_lastFlow.kind() == AuthFlow::Kind::failure)
        m_failureOnArrival = m_lastFlow.failure();
    connect(m_deps.auth.get(), &BlocBase::stateChanged, this, &LoginScreen::onAuthState);
    connect(ui::kitEnv(parent ? parent : this), &ui::KitEnvironment::changed, this, &LoginScreen::onEnvironment);
    // Only brings the progress layer in line: the flow equals m_lastFlow, so the call returns
    // before any flash or realtime start.
    onAuthState();
}

LoginScreen::~LoginScreen() = default;

LoginCompactBody* LoginScreen::compactBody() const { return qobject_cast<LoginCompactBody*>(m_body.data()); }
LoginExpandedBody* LoginScreen::expandedBody() const { return qobject_cast<LoginExpandedBody*>(m_body.data()); }

LogInForm* LoginScreen::form() const
{
    if (auto* c = compactBody())
        return c->form();
    if (auto* e = expandedBody())
        return e->form();
    return nullptr;
}

// Asks for the layer's own flag, so the answer does not depend on the page itself being on screen.
bool LoginScreen::progressShown() const { return !m_progress->isHidden(); }

void LoginScreen::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_built)
        rebuild(false);
    // The exchange empties the member, so showing the page again does not repeat the message.
    if (const FailureRef arrived = std::exchange(m_failureOnArrival, {}))
        flashFailureMessage(this, arrived->exception.message());
}

void LoginScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The layer is in no layout and has to be sized by hand.
    placeProgress();
    // The body follows the window's width: across 920 the other body is built.
    if (!m_built || authIsCompact(this) != m_compact)
        rebuild(false);
}

void LoginScreen::onEnvironment()
{
    const ui::KitEnvironment* env = ui::kitEnv(this);
    // The signal may come for other changes too. Before the first build there is nothing to
    // replace, as rebuild reads the current values itself.
    if (!m_built || (env->languageCode() == m_builtLanguage && env->isDark() == m_builtDark))
        return;
    // A new language or theme: the same body anew, a reset in progress carried over. On the next
    // turn, once the settings have handed the environment every part of the change.
    QTimer::singleShot(0, this, [this] {
        const ui::KitEnvironment* e = ui::kitEnv(this);
        // Compared again because several changes can queue several of these calls: the first
        // rebuild records the new values and the rest find nothing to do.
        if (e->languageCode() != m_builtLanguage || e->isDark() != m_builtDark)
            rebuild(true);
    });
}

void LoginScreen::rebuild(bool keepResetFlow)
{
    const ui::KitEnvironment* env = ui::kitEnv(this);
    // These four members describe the body about to be built; resizeEvent and onEnvironment
    // compare against them to decide on the next rebuild.
    m_built = true;
    m_compact = authIsCompact(this);
    m_builtLanguage = env->languageCode();
    m_builtDark = env->isDark();
    PasswordResetFlow* kept = nullptr;
    // The flow has to leave the old body before that is deleted, or it would go with it. m_compact
    // already holds the new layout, so a flow is kept only from a wide body to a wide one.
    if (auto* old = expandedBody(); old && keepResetFlow && !m_compact)
        kept = old->takeResetFlow();
    if (m_body) {
        // deleteLater leaves the old body in place until the event loop runs again; hidden, it
        // does not share the host with the new one meanwhile.
        m_body->hide();
        m_body->deleteLater();
    }
    LoginBodyDeps deps{m_controller, m_deps.auth, m_deps.biometrics, [this] { onForgotPassword(); }, m_deps.timers,
                       m_deps.clock};
    if (m_compact) {
        m_body = new LoginCompactBody(deps, m_host);
    } else {
        // Without a flow carried over, a reset step starts again from its first step.
        m_body = new LoginExpandedBody(deps, m_step, [this] { onResetClose(); }, kept, m_host);
    }
    m_host->layout()->addWidget(m_body);
    m_progress->raise();
}

void LoginScreen::onForgotPassword()
{
    // A narrow window opens the reset as a page of its own and leaves m_step alone, so widening it
    // later still builds the sign-in step.
    if (authIsCompact(this)) {
        if (Navigator* nav = Navigator::of(this))
            nav->push(AppRoute::resetPassword);
        return;
    }
    // Kept in the screen as well, so a wide body built later opens on this step.
    m_step = AuthStep::resetPassword;
    if (auto* e = expandedBody())
        e->showStep(AuthStep::resetPassword, true);
}

void LoginScreen::onResetClose()
{
    m_step = AuthStep::signIn;
    if (auto* e = expandedBody())
        e->showStep(AuthStep::signIn, true);
}

void LoginScreen::placeProgress() { m_progress->setGeometry(rect()); }

void LoginScreen::onAuthState()
{
    const AuthState& access = m_deps.auth->state().accessState;
    // The status counts beside the flow, so the layer also stays up when the user is in and
    // nothing is loading.
    const bool busy = access.flow.kind() == AuthFlow::Kind::loading || access.status == AuthStatus::authenticated;
    m_progress->setVisible(busy);
    if (busy) {
        placeProgress();
        m_progress->raise();
    }
    // The signal covers more than the flow. Without this check the same failure would flash again
    // on an unrelated change.
    if (access.flow == m_lastFlow)
        return;
    m_lastFlow = access.flow;
    // A newer flow replaces a failure still waiting for the page to show.
    m_failureOnArrival = {};
    if (access.flow.kind() == AuthFlow::Kind::failure && access.flow.failure()) {
        flashFailureMessage(this, access.flow.failure()->exception.message());
    } else if (access.flow.kind() == AuthFlow::Kind::loaded && access.status == AuthStatus::authenticated) {
        if (m_deps.startRealtime)
            m_deps.startRealtime();
    }
}

} // namespace tavrin::authenticate
