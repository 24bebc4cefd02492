/*
 * Builds canned JSON answers and a wired-up environment for tests of binding a device to a
 * location. BindingWorld joins real blocs and a real repository to fakes for transport, tokens,
 * the stored session and time: a test sets answers on rest, drives bloc, and reads the outcome
 * from its state or from snapshot(). ThemedWindow wraps the page under test in a session scope, a
 * theme and a layout slot. It takes the session made by the world, so the world has to be built
 * first.
 */
#pragma once

#include "core/app_session/view/app_session_scope.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/location/data/repositories/location_repository_impl.h"
#include "features/location/view/state/location_binding_bloc.h"
#include "support/fake_time.h"
#include "support/fake_dio.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/session/use_cases.h"
#include "support/wait.h"

#include <QJsonArray>
#include <QVBoxLayout>
#include <QWidget>

namespace tavrin::location::testing {

using namespace tavrin::session;
using namespace tavrin::session::testing;
using ::tavrin::testing::FakeDio;
using tavrin::net::ApiRoute;

// next_page_url is present only when more is true and names current + 1, so pageMeta(1, true, 41)
// points at page 2. per_page stays 15 however many items the answer carries.
inline QJsonObject pageMeta(qint64 current, bool more, qint64 total)
{
    QJsonObject p{{"total", total}, {"per_page", 15}, {"current_page", current}};
    if (more)
        p.insert("next_page_url", QStringLiteral("https://acme.example/api/locations?page=%1").arg(current + 1));
    return p;
}

// A negative total means the length of items. Pass a larger one to stand for rows not sent yet,
// such as 40 items with a total of 41.
inline QJsonObject locationsAnswer(QJsonArray items, bool more = false, qint64 total = -1)
{
    return {{"status", "success"},
            {"message", QJsonObject{}},
            {"locations", items},
            {"pagination", pageMeta(1, more, total < 0 ? items.size() : total)}};
}

// An empty ar falls back to en, so both languages have a name, and an empty code leaves the key
// out instead of sending a blank.
inline QJsonObject locationJson(qint64 id, const QString& en, const QString& ar = {}, const QString& code = {})
{
    QJsonObject o{{"id", id}, {"name", QJsonObject{{"en", en}, {"ar", ar.isEmpty() ? en : ar}}}};
    if (!code.isEmpty())
        o.insert("code", code);
    return o;
}

// Ids count from 1 in list order, so two names give devices 1 and 2 with device_id d-1 and d-2.
// The location is fixed to 8, whatever the test chose.
inline QJsonObject devicesAnswer(const QStringList& names, qint64 total = -1)
{
    QJsonArray items;
    for (int i = 0; i < names.size(); ++i)
        items.append(QJsonObject{{"id", i + 1}, {"device_id", QStringLiteral("d-%1").arg(i + 1)}, {"device_name", names[i]},
                                 {"version", "1"}, {"location_id", "8"}, {"location_name", QJsonObject{}}});
    return {{"location_devices", items}, {"pagination", pageMeta(1, false, total < 0 ? names.size() : total)}};
}

inline QJsonObject bindAnswer(qint64 locationId, const QString& deviceName)
{
    return QJsonObject{{"user", QJsonObject{{"id", 900}, {"name", "Main St account"}, {"email", "main@acme.example"}}},
                       {"location", QJsonObject{{"id", locationId}, {"name_ar", "الرئيسي"}, {"name_en", "Main"},
                                                {"telephone", "0500"}, {"is_active", 1}, {"code", "M1"}}},
                       {"token", "loc-token-new"},
                       {"message", QJsonObject{{"en", "Bound"}, {"ar", "تم الربط"}}},
                       {"device_name", deviceName},
                       {"device_id", "dev-77"}};
}

// A tenant the pictures can show: a real-looking name and no logo to fetch.
inline TenantEntity shownTenant(const QString& id, const QString& en, const QString& ar, QStringList permissions = {})
{
    TenantEntity t = tenant(id, std::move(permissions));
    t.companyNameEn = en;
    t.companyNameAr = ar;
    t.logoSquarePath.clear();
    return t;
}

// Fills the repository slot of AdminUseCase; a login through it ends in a server error and yields
// no user.
class NoAdmin final : public admin::AdminAccessRepository {
public:
    QCoro::Task<Result<authenticate::UserEntity>> adminLogin(authenticate::LoginParams) override
    {
        co_return fail(Failure::serverError());
    }
};

// The binding container over the fake REST delegate, the session over a fake store, and a
// window whose page finds the session through its scope.
struct BindingWorld {
    // Members are destroyed in reverse order, so the world lets go of bloc, admin and session
    // before the clock and the fakes they were built with.
    tavrin::testing::FakeTime time;
    std::shared_ptr<FakeDio> rest = std::make_shared<FakeDio>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    std::shared_ptr<FakeSessionRepository> sessionRepo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<AppSessionBloc> session;
    std::shared_ptr<admin::AdminSessionBloc> admin;
    std::shared_ptr<LocationBindingBloc> bloc;

    explicit BindingWorld(std::optional<AppSessionSnapshot> stored)
    {
        // Both fakes are prepared before AppSessionBloc is constructed with them, so whatever it
        // starts, which settle() below lets run, already finds the stored snapshot.
        tokens->yieldOnHydrate = false;
        sessionRepo->stored = std::move(stored);
        auto repo = std::make_shared<LocationRepositoryImpl>(
            std::make_shared<LocationRemoteDataSource>(rest, tokens, [] { return QStringLiteral("2.4.0"); }));
        session = std::make_shared<AppSessionBloc>(sessionRepo, tokens);
        tavrin::testing::settle();
        admin = std::make_shared<admin::AdminSessionBloc>(std::make_shared<admin::AdminUseCase>(std::make_shared<NoAdmin>()),
                                                          session);
        // The reader captures this, so a BindingWorld must keep its address while bloc can call
        // it. It asks the store at each call, and a failed read becomes a null snapshot.
        LocationBindingBloc::StoredSessionReader reader = [this]() -> QCoro::Task<SnapshotPtr> {
            const Result<StoredSession> read = co_await sessionRepo->bootstrap();
            co_return read ? read->snapshot : nullptr;
        };
        // The token is read from the admin bloc at the time of the call, not copied here, so a
        // later change of admin state is seen.
        bloc = std::make_shared<LocationBindingBloc>(locationUseCases(repo), session,
                                                     [a = admin] { return a->state().token(); }, tokens, reader, time);
    }
    [[nodiscard]] SnapshotPtr snapshot() const { return session->state().snapshot(); }
};

// A top-level window with its own kit environment and theme, and the session scope inside.
struct ThemedWindow {
    ui::KitEnvironment env;
    QWidget window;
    session::AppSessionScope* scope = nullptr;
    QVBoxLayout* slot = nullptr;

    ThemedWindow(std::shared_ptr<AppSessionBloc> session, int width, bool dark = false, const QString& lang = "en",
                 int height = 800)
    {
        env.setLanguage(lang);
        env.setThemeModeState(dark ? ThemeMode::dark : ThemeMode::light);
        env.setReduceMotion(true); // pictures and checks see the final frame
        ui::setKitEnv(&window, &env);
        ui::ThemeInputs in;
        if (dark)
            in.colors = ui::KeyColors::schemeDark();
        in.arabicScript = lang == "ar";
        in.fontFamily = ui::fontFamilyFor(lang == "ar");
        in.fallback = ui::fallbackFontsFor(lang == "ar");
        in.tier = ui::deviceClassForWidth(width);
        auto theme = std::make_shared<const ui::Theme>(ui::buildTheme(dark ? ui::Brightness::dark : ui::Brightness::light, in));
        ui::setThemeOverride(&window, theme);
        window.setPalette(theme->palette());
        window.setFont(theme->font(ui::TextRole::bodyMedium));
        window.setLayoutDirection(lang == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        auto* holder = new QWidget;
        slot = new QVBoxLayout(holder);
        slot->setContentsMargins(0, 0, 0, 0);
        scope = new session::AppSessionScope(std::move(session), holder);
        l->addWidget(scope);
        window.resize(width, height);
        // Set before show(), so Qt lays the window out and counts it as shown without putting it
        // on the screen. Tests that compare widths need that layout.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
    }
    // The parent a page is built under, so it reads this window's language and theme at once.
    [[nodiscard]] QWidget* host() const { return slot->parentWidget(); }
    // The layout reparents page to the holder widget, which then owns and deletes it.
    void put(QWidget* page) { slot->addWidget(page); }
};

} // namespace tavrin::location::testing
