#pragma once

#include "core/app_session/view/app_session_scope.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/settings/domain/app_theme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/look_window.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/wait.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <QWidget>
#include <memory>

namespace tavrin::session::testing {

// A window of a given size with the app's theme for a look and its language set for the kit.
struct Window {
    ui::KitEnvironment env;
    QWidget window;
    Window(int width, int height = 800, const QString& lang = QStringLiteral("en"), bool dark = false)
    {
        env.setReduceMotion(true);
        env.setLanguage(lang);
        env.setThemeModeState(dark ? ThemeMode::dark : ThemeMode::light);
        ui::setKitEnv(&window, &env);
        tavrin::testing::applyAppTheme(window, dark, lang);
        window.resize(width, height);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        window.show();
    }
    template <class W>
    W* add(W* w)
    {
        window.layout()->addWidget(w);
        tavrin::testing::settle();
        return w;
    }
};

// A session container over a stored snapshot (none: signed out).
struct Session {
    std::shared_ptr<FakeSessionRepository> repo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    std::shared_ptr<AppSessionBloc> bloc;

    explicit Session(std::optional<AppSessionSnapshot> stored)
    {
        repo->stored = std::move(stored);
        tokens->yieldOnHydrate = false;
        bloc = std::make_shared<AppSessionBloc>(repo, tokens);
        EXPECT_TRUE(tavrin::testing::waitUntil([&] { return bloc->state().status() == AppSessionStatus::idle; }));
    }
};

// A signed-in user whose computer has no mode yet, with or without "change device location".
inline AppSessionSnapshot unclaimed(bool mayChangeLocation, bool withTenant = true)
{
    return snapshot(DeviceMode::unClaimed,
                    withTenant ? std::optional(tenant(QStringLiteral("acme"),
                                                      mayChangeLocation ? QStringList{QStringLiteral("change device location")}
                                                                        : QStringList{}))
                               : std::nullopt);
}

} // namespace tavrin::session::testing
