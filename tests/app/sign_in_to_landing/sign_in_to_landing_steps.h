#pragma once
// The steps of the road from the splash to a bound store's landing, as a person takes them on
// the running app: the sign-in form, the device-setup wizard to a shared store device.

#include "sign_in_to_landing_fixture.h"

#include "core/utils/widgets/inputs/app_input.h"
#include "features/location/view/state/location_binding_bloc.h"
#include "features/location/view/widgets/setup_pieces.h"

#include <QApplication>
#include <QJsonArray>

namespace tavrin::testing {

using location::SetupChoiceCard;

inline QJsonObject otherDevice(int id, const QString& name)
{
    return {{"id", id}, {"device_id", QStringLiteral("other-%1").arg(id)}, {"device_name", name}, {"version", "1"},
            {"location_id", "1"}, {"location_name", QJsonObject{}}};
}

// Twenty more branches, so the list comes in two pages of fifteen; sixteen devices at the demo
// store, so the taken name is not among those the wizard lists and only the backend's check
// finds it.
inline void furnish(SessionBackend& s)
{
    for (int i = 0; i < 20; ++i)
        s.places.append({QStringLiteral("demo"), extraBranch(100 + i, QStringLiteral("Branch %1").arg(i), QStringLiteral("فرع %1").arg(i)), {}});
    for (int i = 1; i <= 15; ++i)
        s.places[0].devices.append(otherDevice(i, QStringLiteral("Till %1").arg(i)));
    s.places[0].devices.append(otherDevice(16, QStringLiteral("Front Till")));
}

inline QList<SetupChoiceCard*> shownCards(QWidget* root)
{
    QList<SetupChoiceCard*> out;
    for (auto* c : root->findChildren<SetupChoiceCard*>())
        if (c->isVisible())
            out << c;
    return out;
}

inline SetupChoiceCard* cardTitled(QWidget* root, const QString& title)
{
    return shownWhere<SetupChoiceCard>(root, [&](SetupChoiceCard* c) { return c->title() == title; });
}

struct Texts {
    QString emailOrPhone, password, search, deviceName, noNetwork, refused, nameTaken, toDashboard;
};

inline const Texts english{QStringLiteral("Email or Phone number"), QStringLiteral("Password"), QStringLiteral("Search branches…"),
                    QStringLiteral("Device Name"), QStringLiteral("Check your Internet Connection"),
                    QStringLiteral("Invalid credentials"), QStringLiteral("Name taken"), QStringLiteral("Continue to dashboard")};
inline const Texts arabic{QStringLiteral("البريد الإلكتروني أو رقم الجوال"), QStringLiteral("كلمة المرور"), QStringLiteral("ابحث عن الفروع…"),
                   QStringLiteral("اسم الجهاز"), QStringLiteral("تحقق من اتصال الإنترنت الخاص بك"),
                   QStringLiteral("بيانات الدخول غير صحيحة"), QStringLiteral("الاسم مستخدم"),
                   QStringLiteral("المتابعة إلى لوحة التحكم")};

// The sign-in form as a person fills it: the identifier (a leading digit turns the field to
// phone entry, where the rest of the number goes), the password, the button.
inline void fillSignIn(SignInToLandingApp& app, const Texts& t, const QString& identifier, const QString& password)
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
inline void expectRefusal(SignInToLandingApp& app, const Texts& t, const QString& identifier, const QString& password,
                   const QString& text)
{
    app.time->skip(tavrin::testing::kFlashGoneMs);
    fillSignIn(app, t, identifier, password);
    EXPECT_TRUE(waitUntil([&] { return flashTitles().contains(text); }, 10000)) << flashTitles().join(" | ").toStdString();
    EXPECT_TRUE(app.at(AppRoute::logIn));
    app.time->skip(tavrin::testing::kFlashGoneMs);
}

// Mode choice → personal use; ends on the landing page.
inline void setUpForPersonalUse(SignInToLandingApp& app)
{
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::modeChoice) && shownNamed(app.page(), "personalChoice"); }, 10000));
    click(shownNamed(app.page(), "personalChoice"));
    click(shownNamed(app.page(), "continueButton"));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000));
}

// Mode choice → the device-setup wizard → a shared store device at the demo store named
// `name`, with a taken name refused by the backend's check first; ends on the landing page.
inline void setUpAStore(SignInToLandingApp& app, const Texts& t, const QString& demoTitle, const QString& name)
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

inline QWidget* namedOnAnyWindow(const QString& objectName)
{
    return shownOnAnyWindow<QWidget>([&](QWidget* w) { return w->objectName() == objectName; });
}

} // namespace tavrin::testing
