/*
 * Gives the sign-in view tests an off-screen window and a sign-in container whose repositories are
 * fakes. A test creates a SignIn first, scripts the answers on its repo, then creates a Window and
 * adds a screen built from the container's auth bloc and clock. In that order the window and its
 * widgets are destroyed before the objects they point to. The free functions supply a signed-in
 * user and typical failures as answers.
 */
#pragma once

#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/settings/domain/app_theme.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/look_window.h"
#include "support/fake_time.h"
#include "support/session/fake_auth.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/session/use_cases.h"
#include "support/wait.h"
#include "support/flash_titles.h"

#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace tavrin::authenticate::testing {

using namespace tavrin::session::testing;

// A window of a given size with the app's theme for a look and its language set for the kit.
struct Window {
    // Declared before window, so it is destroyed after it; the window is handed a pointer to it in
    // the constructor.
    ui::KitEnvironment env;
    QWidget window;
    Window(int width, int height = 800, const QString& lang = QStringLiteral("en"), bool dark = false)
    {
        env.setReduceMotion(true); // states, not frames of an animation
        env.setLanguage(lang);
        env.setThemeModeState(dark ? ThemeMode::dark : ThemeMode::light);
        // The environment and theme are in place before any content is added, so a screen is built
        // with the right language and colours from the start.
        ui::setKitEnv(&window, &env);
        setTheme(lang, dark);
        window.resize(width, height);
        // Has to be set before show(): the window then counts as visible and is laid out without
        // appearing on the desktop.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        window.show();
    }
    void setTheme(const QString& lang, bool dark) { tavrin::testing::applyAppTheme(window, dark, lang); }
    // A new language (and theme) as the settings would set it.
    void switchTo(const QString& lang, bool dark = false)
    {
        setTheme(lang, dark);
        env.setThemeModeState(dark ? ThemeMode::dark : ThemeMode::light);
        env.setLanguage(lang);
    }
    // The layout makes the window the parent of w, so the window deletes it and the caller must
    // not. The pointer comes back in its own type, ready for the caller to use.
    template <class W>
    W* add(W* w)
    {
        window.layout()->addWidget(w);
        tavrin::testing::settle();
        return w;
    }
};

// A sign-in container over scripted sign-in answers.
struct SignIn {
    // First member and so the last one destroyed. Screens get its address as their clock and
    // timers, which lets a test control countdowns.
    tavrin::testing::FakeTime time;
    std::shared_ptr<FakeSessionRepository> sessionRepo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    std::shared_ptr<FakeAuthRepository> repo = std::make_shared<FakeAuthRepository>();
    std::shared_ptr<FakeAuthCache> cache = std::make_shared<FakeAuthCache>();
    std::shared_ptr<session::AppSessionPrefs> prefs = std::make_shared<session::AppSessionPrefs>(
        std::make_shared<InMemoryPreferenceStore>(), std::make_shared<InMemorySecureStore>());
    std::shared_ptr<session::AppSessionBloc> session;
    std::shared_ptr<AuthBloc> auth;

    SignIn()
    {
        // Switched off before the session bloc is created, because the bloc receives this token
        // link in its constructor.
        tokens->yieldOnHydrate = false;
        session = std::make_shared<session::AppSessionBloc>(sessionRepo, tokens);
        tavrin::testing::settle();
        // Built on a session that has already settled. Started is then added and settled as well,
        // so a test receives a container that is past its start-up.
        auth = std::make_shared<AuthBloc>(authUseCases(repo, cache), session, tokens, prefs);
        auth->add(AuthEvent::Started{});
        tavrin::testing::settle();
    }
};

// The titles of the floating messages on screen, oldest first.
inline QStringList flashTitles()
{
    return tavrin::testing::flashTitlesOnScreen();
}

inline UserEntity signedInUser()
{
    UserEntity u;
    u.status = QStringLiteral("success");
    u.user = user(42);
    u.token = QStringLiteral("tok-1");
    u.tenants = {tenant(QStringLiteral("acme"))};
    return u;
}

inline Failure wrongPassword()
{
    return backendFailure(422);
}

// Both texts are decoded as UTF-8, so Arabic literals can be passed directly. The failure is made
// from a client exception, so it takes the same conversion as any other exception given to
// fromException.
inline Failure refusedWith(int status, const char* en, const char* ar)
{
    auto e = RestClientException::customBackend(L10nText{QString::fromUtf8(en), QString::fromUtf8(ar)}, status, {});
    return Failure::fromException(e);
}

} // namespace tavrin::authenticate::testing
