// From the splash to the landing page on the running app, driven through its widgets as a person
// would against the fake backend: sign in (by e-mail, and by phone in Arabic), choose to set up a
// location, walk the device-setup wizard to a store binding, land; sign out and in again. The
// refusals on the way (no network, a wrong password, a taken device name) show their own texts,
// in English and in Arabic. From the store's landing an administrator moves the computer to
// another branch and renames it.
#include "sign_in_to_landing_steps.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/settings/setting_modal.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/location/view/state/location_binding_bloc.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

QWidget* sectionEntry(SignInToLandingApp& app, const QString& title)
{
    return shownWhere<QWidget>(app.page(), [&](QWidget* w) { return w->property("section").isValid() && w->accessibleName() == title; });
}

QAbstractButton* buttonNamed(QWidget* root, const QString& accessibleName)
{
    return shownWhere<QAbstractButton>(root, [&](QAbstractButton* b) { return b->accessibleName() == accessibleName; });
}

// From the bound store's landing into the administrator panel as a person goes: the settings
// from the app bar, "Admin settings", the administrator's credentials.
void openAdminPanel(SignInToLandingApp& app)
{
    QAbstractButton* settings = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (settings = buttonNamed(app.page(), QStringLiteral("Settings"))) != nullptr; }, 10000))
        << "no settings button on the landing's app bar";
    click(settings);
    ui::SettingMenuContent* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = shownOnAnyWindow<ui::SettingMenuContent>([](auto*) { return true; })) != nullptr; }, 10000));
    ASSERT_TRUE(menu->rowTitles().contains(QStringLiteral("Admin settings"))) << menu->rowTitles().join(", ").toStdString();
    click(menu->rowAction(QStringLiteral("Admin settings")));

    auto field = [](const char* name) {
        QWidget* input = namedOnAnyWindow(QString::fromLatin1(name));
        return input ? input->findChild<QLineEdit*>() : nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return field("adminIdentifier") && field("adminPassword"); }, 10000));
    EXPECT_EQ(field("adminIdentifier")->accessibleName(), QStringLiteral("Email or Phone number"));
    EXPECT_EQ(field("adminPassword")->accessibleName(), QStringLiteral("Password"));
    auto* submit = qobject_cast<QAbstractButton*>(namedOnAnyWindow(QStringLiteral("adminSubmit")));
    ASSERT_TRUE(submit);
    EXPECT_FALSE(submit->isEnabled());
    typeInto(field("adminIdentifier"), QStringLiteral("demo@tavrin.test"));
    typeInto(field("adminPassword"), QStringLiteral("demo1234"));
    ASSERT_TRUE(submit->isEnabled());
    click(submit);
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::adminPanel) && app.page()->objectName() == QLatin1String("adminPanelPage"); }, 10000))
        << toString(app.nav()->currentRoute().value_or(AppRoute::splash)).toStdString();
    EXPECT_TRUE(app.sl.get<admin::AdminSessionBloc>()->state().isActive());
    ASSERT_TRUE(waitUntil([&] { return !namedOnAnyWindow(QStringLiteral("adminSubmit")); }, 10000)) << "the credentials modal stays open";
}

} // namespace

TEST(SignInToLanding, ByEmailToAStoreThenSignOutAndInAgain)
{
    SignInToLandingApp app;
    furnish(*app.state);
    // No network at first.
    app.start(QLocale(QLocale::English), false);
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::splash) || app.at(AppRoute::logIn); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    EXPECT_EQ(app.window()->layoutDirection(), Qt::LeftToRight);
    // Keys reach the e-mail field as the page appears, without a click.
    EXPECT_TRUE(waitUntil([&] { return app.window()->focusWidget() && app.window()->focusWidget() == shownField(app.page(), english.emailOrPhone); }, 10000))
        << (app.window()->focusWidget() ? app.window()->focusWidget()->metaObject()->className() : "nothing");

    expectRefusal(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"), english.noNetwork);
    app.restoreNetwork();
    expectRefusal(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("wrong"), english.refused);
    fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Counter 1"));
    ASSERT_TRUE(waitUntil([&] { return app.page()->objectName() == QLatin1String("landingScreen") && shownNamed(app.page(), "storeLandingView"); }, 10000));

    // Signed out, the bound store computer asks for a sign-in again and lands once more.
    app.root->kitEnvironment()->logout();
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing) && shownNamed(app.page(), "storeLandingView"); }, 10000));
    ASSERT_TRUE(app.session->snapshot());
    EXPECT_EQ(app.session->snapshot()->deviceMode, DeviceMode::store);
    EXPECT_EQ(app.session->snapshot()->deviceName, QStringLiteral("Counter 1"));
}

TEST(SignInToLanding, ByPhoneInArabicToAStore)
{
    SignInToLandingApp app;
    furnish(*app.state);
    app.start(QLocale(QLocale::Arabic), false);
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    EXPECT_EQ(app.window()->layoutDirection(), Qt::RightToLeft);

    expectRefusal(app, arabic, QStringLiteral("500000001"), QStringLiteral("demo1234"), arabic.noNetwork);
    app.restoreNetwork();
    expectRefusal(app, arabic, QStringLiteral("500000001"), QStringLiteral("wrong"), arabic.refused);
    fillSignIn(app, arabic, QStringLiteral("500000001"), QStringLiteral("demo1234"));
    setUpAStore(app, arabic, QStringLiteral("متجر العرض"), QStringLiteral("Counter 2"));
    EXPECT_TRUE(app.backend.requestsTo(QStringLiteral("/api/auth/login")).last().json().contains("phone_number"));
    ASSERT_TRUE(waitUntil([&] { return app.page()->objectName() == QLatin1String("landingScreen") && shownNamed(app.page(), "storeLandingView"); }, 10000));
    EXPECT_EQ(app.page()->layoutDirection(), Qt::RightToLeft);
}

// The bound store computer, from its landing, goes into the administrator panel: moved to another
// branch through the rebind wizard, then renamed; the backend's registration and the session follow.
TEST(SignInToLanding, FromTheStoreLandingAnAdministratorMovesAndRenamesTheComputer)
{
    SignInToLandingApp app;
    furnish(*app.state);
    app.start(QLocale(QLocale::English));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Counter 1"));
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "storeLandingView"); }, 10000));
    openAdminPanel(app);
    if (HasFatalFailure())
        return;

    // Location binding → Edit → the wizard: tenant and store mode are kept, the bound branch is
    // chosen already; another one, the name carried over, the summary, the move.
    QWidget* bindingEntry = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (bindingEntry = sectionEntry(app, QStringLiteral("Location binding"))) != nullptr; }, 10000));
    click(bindingEntry);
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "bindingEdit"); }, 10000));
    click(shownNamed(app.page(), "bindingEdit"));
    auto next = [&] { return shownNamed<QAbstractButton>(app.page(), "setupNext"); };
    auto wizard = [&] { return shownNamed(app.page(), "locationRebindWizard"); };
    ASSERT_TRUE(waitUntil([&] { return wizard() && next() && next()->isEnabled() && shownNamed(app.page(), "tenantPickStep"); }, 10000));
    click(next());
    ASSERT_TRUE(waitUntil([&] { return next() && next()->isEnabled() && !shownNamed(app.page(), "tenantPickStep"); }, 10000));
    click(next());
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "locationPickStep") && cardTitled(app.page(), QStringLiteral("Branch 5")); }, 10000));
    // The bound branch is chosen already; the administrator picks another.
    auto selectedCard = [&](const QString& title) {
        SetupChoiceCard* c = cardTitled(app.page(), title);
        return c && c->isSelected();
    };
    EXPECT_TRUE(waitUntil([&] { return selectedCard(QStringLiteral("Demo Store")); }, 10000)) << "the bound branch is not preselected";
    click(cardTitled(app.page(), QStringLiteral("Branch 5")));
    ASSERT_TRUE(waitUntil([&] { return selectedCard(QStringLiteral("Branch 5")) && next()->isEnabled(); }, 10000));
    click(next());
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "deviceRegisterStep") && shownField(app.page(), english.deviceName); }, 10000));
    EXPECT_EQ(shownField(app.page(), english.deviceName)->text(), QStringLiteral("Counter 1"));
    ASSERT_TRUE(waitUntil([&] { return next()->isEnabled(); }, 10000));
    click(next());
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "confirmStep") && next() && next()->isEnabled(); }, 10000));
    click(next());
    auto done = [&] { return buttonNamed(app.page(), QStringLiteral("Done")); };
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "setupSuccessView") && done(); }, 15000))
        << "no success view";
    ASSERT_TRUE(waitUntil([&] { return app.session->snapshot()->boundLocation && app.session->snapshot()->boundLocation->id == 105; }, 10000));
    EXPECT_FALSE(deviceNamesAt(*app.state, 1).contains(QStringLiteral("Counter 1")));
    EXPECT_EQ(deviceNamesAt(*app.state, 105), QStringList{QStringLiteral("Counter 1")});
    click(done());
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "bindingInfoView"); }, 10000));

    // Device naming → a new name → the success message; the registration at the new branch is renamed.
    app.time->skip(tavrin::testing::kFlashGoneMs);
    QWidget* namingEntry = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (namingEntry = sectionEntry(app, QStringLiteral("Device naming"))) != nullptr; }, 10000));
    click(namingEntry);
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "deviceNamingSection") && shownField(app.page(), english.deviceName); }, 10000));
    EXPECT_EQ(shownField(app.page(), english.deviceName)->text(), QStringLiteral("Counter 1"));
    typeInto(shownField(app.page(), english.deviceName), QStringLiteral("Counter 9"));
    auto rename = [&] { return shownNamed<QAbstractButton>(app.page(), "renameDevice"); };
    ASSERT_TRUE(waitUntil([&] { return rename() && rename()->isEnabled(); }, 10000));
    click(rename());
    ASSERT_TRUE(waitUntil([&] { return flashTitles().contains(QStringLiteral("Device renamed successfully")); }, 10000))
        << flashTitles().join(" | ").toStdString();
    ASSERT_TRUE(waitUntil([&] { return app.session->snapshot()->deviceName == QStringLiteral("Counter 9"); }, 10000));
    EXPECT_EQ(app.session->snapshot()->boundLocation->id, 105);
    EXPECT_EQ(deviceNamesAt(*app.state, 105), QStringList{QStringLiteral("Counter 9")});
    EXPECT_FALSE(deviceNamesAt(*app.state, 1).contains(QStringLiteral("Counter 9")));
}
