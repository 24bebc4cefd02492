/*
 * Gives the app bar tests a filled-in session and a window whose environment records the hooks
 * that get called. Widgets put on the window work with that environment, and the calls list then
 * tells what a click set off and in which order.
 */
#pragma once

#include "core/constant/session_view.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QStringList>
#include <QWidget>

namespace tavrin::ui::testing::app_bars {

// Names are filled in for both languages, so a test can switch language and still find text.
inline SessionView session(DeviceMode mode, bool canChange = false)
{
    SessionView s;
    s.deviceMode = mode;
    s.activeTenantId = "acme";
    s.companyNameEn = "Acme Foods";
    s.companyNameAr = "أكمي";
    s.role = "Cashier";
    s.boundLocationId = 3;
    s.locationNameEn = "Olaya Branch";
    s.locationNameAr = "فرع العليا";
    s.userName = "Sara Ali Hassan";
    s.canChangeDeviceLocation = canChange;
    return s;
}

struct Host {
    // Declared before the window because members are destroyed in reverse: the window and its
    // child widgets go while the environment still exists.
    KitEnvironment env;
    QWidget window;
    QStringList calls;
    explicit Host(int width = 1280)
    {
        setKitEnv(&window, &env);
        window.resize(width, 720);
        // The window counts as shown, with layout and events, without appearing on the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        // The hooks capture this, so a Host has to stay where it was built.
        env.hooks.goLanding = [this] { calls << "landing"; };
        env.hooks.openCommandPalette = [this](QWidget*) { calls << "palette"; };
        env.hooks.openNotificationList = [this](QWidget*) { calls << "notifications"; };
        env.hooks.requestInbox = [this] { calls << "inbox"; };
        env.hooks.logout = [this] { calls << "logout"; };
        env.hooks.checkForUpdate = [this] { calls << "update"; };
        env.hooks.notAvailable = [this](const QString& f) { calls << "notAvailable:" + f; };
    }
};

} // namespace tavrin::ui::testing::app_bars
