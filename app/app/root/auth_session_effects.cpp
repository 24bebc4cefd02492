#include "app/root/auth_session_effects.h"

#include "core/l10n/localization.h"
#include "core/routing/navigator.h"

namespace tavrin {

const L10nText& UnauthorizedTexts::adminExpired()
{
    static const L10nText t{QStringLiteral("Admin session expired."), QStringLiteral("انتهت صلاحية صلاحيات المشرف")};
    return t;
}

const L10nText& UnauthorizedTexts::sessionExpired()
{
    static const L10nText t{QStringLiteral("Your session has expired. Please log in again."),
                            QStringLiteral("لقد انتهت صلاحية جلستك. سجل دخولك مرة أخرى")};
    return t;
}

const L10nText& UnauthorizedTexts::deviceDeactivated()
{
    static const L10nText t{QStringLiteral("This device is no longer activated."),
                            QStringLiteral("هذا الجهاز لم يعد مفعّلًا")};
    return t;
}

AuthSessionEffects::AuthSessionEffects(std::shared_ptr<SessionActions> actions, ErrorFlash flash)
    : m_actions(std::move(actions)), m_flash(std::move(flash))
{
}

void AuthSessionEffects::signOut()
{
    m_actions->logoutExpired();
    flash(UnauthorizedTexts::sessionExpired());
}

void AuthSessionEffects::endAdminSession()
{
    m_actions->endAdminSession();
    flash(UnauthorizedTexts::adminExpired());
}

void AuthSessionEffects::downgradeToPersonalMode()
{
    m_actions->downgradeToPersonalMode();
    flash(UnauthorizedTexts::deviceDeactivated());
}

void AuthSessionEffects::unbindDevice()
{
    m_actions->unbindDevice();
    m_actions->logoutExpired();
    flash(UnauthorizedTexts::deviceDeactivated());
}

bool AuthSessionEffects::mayRunOn(const Navigator* root)
{
    if (!root)
        return false;
    const auto route = root->currentRoute();
    return !route || requiresMode(*route);
}

void AuthSessionEffects::flash(const L10nText& text)
{
    // Without a place to show it, nothing is shown.
    if (m_flash)
        m_flash(Localization::instance().resolve(text));
}

} // namespace tavrin
