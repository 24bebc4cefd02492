/*
 * Hosts the password reset flow as a page, with a header above it and a gradient behind. The
 * content is built on the first show, then again when the environment's language or dark mode
 * differs from the values recorded at the last build. A rebuild replaces the background and header
 * but carries the same flow widget over, so the reset keeps its step.
 */
#include "features/authenticate/view/reset_password_page.h"

#include "core/routing/navigator.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/authenticate/view/auth_components.h"
#include "features/authenticate/view/password_reset_flow.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::authenticate {

ResetPasswordPage::ResetPasswordPage(std::shared_ptr<AuthBloc> auth, TimerFactory* timers, const Clock* clock, QWidget* parent)
    : QWidget(parent), m_auth(std::move(auth)), m_timers(timers), m_clock(clock)
{
    setObjectName(QStringLiteral("resetPasswordPage"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    connect(ui::kitEnv(parent ? parent : this), &ui::KitEnvironment::changed, this, &ResetPasswordPage::onEnvironment);
}

PasswordResetFlow* ResetPasswordPage::flow() const { return m_flow; }

void ResetPasswordPage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_content)
        build();
}

void ResetPasswordPage::onEnvironment()
{
    const ui::KitEnvironment* env = ui::kitEnv(this);
    // Before the first build there is nothing to refresh, as build() reads the current values
    // itself.
    if (!m_content || (env->languageCode() == m_builtLanguage && env->isDark() == m_builtDark))
        return;
    // On the next turn, once the settings have handed the environment every part of the change.
    QTimer::singleShot(0, this, [this] {
        // Compared again because several changes can queue several calls: the first to build
        // records the new values, and the rest then do nothing.
        const ui::KitEnvironment* e = ui::kitEnv(this);
        if (e->languageCode() != m_builtLanguage || e->isDark() != m_builtDark)
            build();
    });
}

void ResetPasswordPage::build()
{
    const ui::KitEnvironment* env = ui::kitEnv(this);
    m_builtLanguage = env->languageCode();
    m_builtDark = env->isDark();
    // A new language keeps the reset where it stands.
    PasswordResetFlow* kept = m_flow;
    // The flow is a child of the old background and would be destroyed with it unless detached
    // first.
    if (kept)
        kept->setParent(nullptr);
    if (m_content) {
        // Deletion waits for the event loop, so hiding keeps the old content from sharing the
        // layout with the new.
        m_content->hide();
        m_content->deleteLater();
    }
    const double h = ui::windowHeight(this);
    auto* bg = new ui::AppGradientBackground(this);
    bg->setObjectName(QStringLiteral("resetBackground"));
    auto* col = new QVBoxLayout(bg);
    col->setContentsMargins(26, 26, 26, 26);
    col->setSpacing(0);
    col->addWidget(new AuthHeader(false, bg));
    // Scales with the window: at a height of 800 this gap is 32 and the bottom one 8.
    col->addSpacing(qRound(h * 0.04));
    if (kept) {
        kept->setParent(bg);
        kept->retranslate();
        m_flow = kept;
    } else {
        m_flow = new PasswordResetFlow(m_auth, [this] { close(); }, m_timers, m_clock, bg);
    }
    col->addWidget(m_flow, 1);
    col->addSpacing(qRound(h * 0.01));
    m_content = bg;
    layout()->addWidget(bg);
    bg->show();
    // Changing a widget's parent hides it, so a kept flow must be shown explicitly.
    m_flow->show();
}

void ResetPasswordPage::close()
{
    Navigator* nav = Navigator::of(this);
    // Without a navigator, or with nothing to pop, the page stays open.
    if (nav && nav->canPop())
        nav->pop();
}

void ResetPasswordPage::paintEvent(QPaintEvent*)
{
    // Transparent behind the gradient in light, the page background in dark.
    if (ui::Ctx::isDark(this))
        QPainter(this).fillRect(rect(), ui::Ctx::pageBackground(this));
}

} // namespace tavrin::authenticate
