// From the splash to the landing page on the running app, driven through its widgets as a person
// would against the fake backend: sign in (by e-mail, and by phone in Arabic), choose to set up a
// location, walk the device-setup wizard to a store binding, land; sign out and in again. The
// refusals on the way (no network, a wrong password, a taken device name) show their own texts,
// in English and in Arabic. From the store's landing an administrator moves the computer to
// another branch and renames it.
#include "sign_in_to_landing_fixture.h"

#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/settings/setting_modal.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/location/view/state/location_binding_bloc.h"
#include "features/location/view/widgets/setup_pieces.h"

#include <QApplication>
#include <QJsonArray>

using namespace tavrin;
using namespace tavrin::testing;

using location::SetupChoiceCard;

namespace {

QJsonObject branch(qint64 id, const QString& en, const QString& ar)
{
    return {{"id", id}, {"name_ar", ar}, {"name_en", en}, {"store_code", "B"}, {"telephone", "0"}, {"is_active", 1},
            {"code", QStringLiteral("B-%1").arg(id)}};
}

QJsonObject device(int id, const QString& name)
{
    return {{"id", id}, {"device_id", QStringLiteral("other-%1").arg(id)}, {"device_name", name}, {"version", "1"},
            {"location_id", "1"}, {"location_name", QJsonObject{}}};
}

// Twenty more branches, so the list comes in two pages of fifteen; sixteen devices at the demo
// store, so the taken name is not among those the wizard lists and only the backend's check
// finds it.
void furnish(SessionBackend& s)
{
    for (int i = 0; i < 20; ++i)
        s.places.append({QStringLiteral("demo"), branch(100 + i, QStringLiteral("Branch %1").arg(i), QStringLiteral("فرع %1").arg(i)), {}});
    for (int i = 1; i <= 15; ++i)
        s.places[0].devices.append(device(i, QStringLiteral("Till %1").arg(i)));
    s.places[0].devices.append(device(16, QStringLiteral("Front Till")));
}

QStringList deviceNamesAt(const SessionBackend& s, qint64 locationId)
{
    QStringList out;
    for (const auto& p : s.places)
        if (p.location.value("id").toInteger() == locationId)
            for (const auto& d : p.devices)
                out << d.toObject().value("device_name").toString();
    return out;
}

QList<SetupChoiceCard*> shownCards(QWidget* root)
{
    QList<SetupChoiceCard*> out;
    for (auto* c : root->findChildren<SetupChoiceCard*>())
        if (c->isVisible())
            out << c;
    return out;
}

SetupChoiceCard* cardTitled(QWidget* root, const QString& title)
{
    return shownWhere<SetupChoiceCard>(root, [&](SetupChoiceCard* c) { return c->title() == title; });
}

struct Texts {
    QString emailOrPhone, password, search, deviceName, noNetwork, refused, nameTaken, toDashboard;
};

const Texts english{QStringLiteral("Email or Phone number"), QStringLiteral("Password"), QStringLiteral("Search branches…"),
                    QStringLiteral("Device Name"), QStringLiteral("Check your Internet Connection"),
                    QStringLiteral("Invalid credentials"), QStringLiteral("Name taken"), QStringLiteral("Continue to dashboard")};
const Texts arabic{QStringLiteral("البريد الإلكتروني أو رقم الجوال"), QStringLiteral("كلمة المرور"), QStringLiteral("ابحث عن الفروع…"),
                   QStringLiteral("اسم الجهاز"), QStringLiteral("تحقق من اتصال الإنترنت الخاص بك"),
                   QStringLiteral("بيانات الدخول غير صحيحة"), QStringLiteral("الاسم مستخدم"),
                   QStringLiteral("المتابعة إلى لوحة التحكم")};

// The sign-in form as a person fills it: the identifier (a leading digit turns the field to
// phone entry, where the rest of the number goes), the password, the button.
void fillSignIn(SignInToLandingApp& app, const Texts& t, const QString& identifier, const QString& password)
{
    const QString phoneName = QStringLiteral("Phone number");
    ASSERT_TRUE(waitUntil([&] { return shownField(app.page(), t.emailOrPhone) || shownField(app.page(), phoneName); }, 10000));
    if (QLineEdit* phone = shownField(app.page(), phoneName)) {
        phone->setFocus();
        phone->selectAll();
        QTest::keyClicks(phone, identifier);
    } else {
        QLineEdit* email = shownField(app.page(), t.emailOrPhone);
        typeInto(email, identifier.left(1));
        if (identifier.front().isDigit()) {
            ASSERT_TRUE(waitUntil([&] { return shownField(app.page(), phoneName) != nullptr; }));
            QTest::keyClicks(shownField(app.page(), phoneName), identifier.mid(1));
        } else {
            QTest::keyClicks(email, identifier.mid(1));
        }
    }
    settle();
    typeInto(shownField(app.page(), t.password), password);
    click(shownNamed(app.page(), "signInButton"));
}

// A refusal on the sign-in screen shows its text, and the form stays for another try.
void expectRefusal(SignInToLandingApp& app, const Texts& t, const QString& identifier, const QString& password,
                   const QString& text)
{
    ui::AppFlash::resetForTests();
    fillSignIn(app, t, identifier, password);
    EXPECT_TRUE(waitUntil([&] { return flashTitles().contains(text); }, 10000)) << flashTitles().join(" | ").toStdString();
    EXPECT_TRUE(app.at(AppRoute::logIn));
    ui::AppFlash::resetForTests();
}

// Mode choice → the device-setup wizard → a shared store device at the demo store named
// `name`, with a taken name refused by the backend's check first; ends on the landing page.
void setUpAStore(SignInToLandingApp& app, const Texts& t, const QString& demoTitle, const QString& name)
{
    ASSERT_TRUE(waitUntil([&] { return !app.at(AppRoute::logIn); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::modeChoice) && shownNamed(app.page(), "locationChoice"); }, 10000));
    click(shownNamed(app.page(), "locationChoice"));
    click(shownNamed(app.page(), "continueButton"));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::deviceSetup); }, 10000));

    // The one tenant is chosen already; a shared store device.
    auto next = [&] { return shownNamed<QAbstractButton>(app.page(), "setupNext"); };
    ASSERT_TRUE(waitUntil([&] { return next() && next()->isEnabled() && shownNamed(app.page(), "tenantPickStep"); }, 10000));
    click(next());
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "sharedStoreDevice"); }));
    click(shownNamed(app.page(), "sharedStoreDevice"));
    ASSERT_TRUE(waitUntil([&] { return next()->isEnabled(); }));
    click(next());

    // The branches, a page at a time, then a search on the backend.
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "locationPickStep") && shownCards(app.page()).size() == 15; }, 10000));
    QWidget* more = shownNamed(app.page(), "setupLoadMore");
    ASSERT_TRUE(more);
    click(more->findChildren<QWidget*>().value(0, more));
    ASSERT_TRUE(waitUntil([&] { return shownCards(app.page()).size() == 21; }, 10000)) << shownCards(app.page()).size();
    EXPECT_FALSE(shownNamed(app.page(), "setupLoadMore")) << "nothing more to load";
    typeInto(shownField(app.page(), t.search), QStringLiteral("Demo"));
    ASSERT_TRUE(waitUntil([&] { return shownCards(app.page()).size() == 1; }, 10000));
    click(cardTitled(app.page(), demoTitle));
    ASSERT_TRUE(waitUntil([&] { return next()->isEnabled(); }));
    click(next());

    // A name the backend knows at this store is refused with its message; a free one goes on.
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "deviceRegisterStep") && shownNamed(app.page(), "deviceChips"); }, 10000));
    typeInto(shownField(app.page(), t.deviceName), QStringLiteral("Front Till"));
    ASSERT_TRUE(next()->isEnabled()) << "the taken name is not among the listed devices";
    click(next());
    auto shownNameError = [&] {
        auto* f = shownWhere<ui::AppInput>(app.page(), [&](ui::AppInput* i) { return i->editor()->accessibleName() == t.deviceName; });
        return f ? f->shownError() : QString();
    };
    ASSERT_TRUE(waitUntil([&] { return shownNameError() == t.nameTaken; }, 10000)) << shownNameError().toStdString();
    EXPECT_FALSE(shownNamed(app.page(), "confirmStep"));
    typeInto(shownField(app.page(), t.deviceName), name);
    ASSERT_TRUE(waitUntil([&] { return next()->isEnabled(); }));
    click(next());
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "confirmStep") && next() && next()->isEnabled(); }, 10000));
    click(next());
    // The success view's one button leads on to the landing page.
    auto toDashboard = [&] {
        return shownWhere<QAbstractButton>(app.page(), [&](QAbstractButton* b) { return b->accessibleName() == t.toDashboard; });
    };
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "setupSuccess") && toDashboard(); }, 15000))
        << app.sl.get<location::LocationBindingBloc>()->state().status.toString().toStdString();
    ASSERT_TRUE(app.session->snapshot());
    EXPECT_EQ(app.session->snapshot()->deviceMode, DeviceMode::store);
    EXPECT_EQ(app.session->snapshot()->deviceName, name);
    EXPECT_TRUE(deviceNamesAt(*app.state, 1).contains(name));
    click(toDashboard());
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000)) << toString(app.nav()->currentRoute().value_or(AppRoute::splash)).toStdString();
}


// Modals and side sheets may sit on their own top-level surface: look on every shown window.
template <class W = QWidget, class Pred>
W* shownOnAnyWindow(Pred pred)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            if (W* w = shownWhere<W>(top, pred))
                return w;
    return nullptr;
}

QWidget* namedOnAnyWindow(const QString& objectName)
{
    return shownOnAnyWindow<QWidget>([&](QWidget* w) { return w->objectName() == objectName; });
}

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
    auto* settings = buttonNamed(app.page(), QStringLiteral("Settings"));
    ASSERT_TRUE(settings) << "no settings button on the landing's app bar";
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
    ASSERT_TRUE(waitUntil([&] { return selectedCard(QStringLiteral("Branch 5")) && next()->isEnabled(); }));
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
    ui::AppFlash::resetForTests();
    ASSERT_TRUE(sectionEntry(app, QStringLiteral("Device naming")));
    click(sectionEntry(app, QStringLiteral("Device naming")));
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "deviceNamingSection") && shownField(app.page(), english.deviceName); }, 10000));
    EXPECT_EQ(shownField(app.page(), english.deviceName)->text(), QStringLiteral("Counter 1"));
    typeInto(shownField(app.page(), english.deviceName), QStringLiteral("Counter 9"));
    auto* rename = shownNamed<QAbstractButton>(app.page(), "renameDevice");
    ASSERT_TRUE(rename);
    ASSERT_TRUE(waitUntil([&] { return rename->isEnabled(); }));
    click(rename);
    ASSERT_TRUE(waitUntil([&] { return flashTitles().contains(QStringLiteral("Device renamed successfully")); }, 10000))
        << flashTitles().join(" | ").toStdString();
    ASSERT_TRUE(waitUntil([&] { return app.session->snapshot()->deviceName == QStringLiteral("Counter 9"); }, 10000));
    EXPECT_EQ(app.session->snapshot()->boundLocation->id, 105);
    EXPECT_EQ(deviceNamesAt(*app.state, 105), QStringList{QStringLiteral("Counter 9")});
    EXPECT_FALSE(deviceNamesAt(*app.state, 1).contains(QStringLiteral("Counter 9")));
}
