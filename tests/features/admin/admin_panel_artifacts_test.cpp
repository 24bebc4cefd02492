/*
 * Brings the administrator screens to a chosen point in each look and hands the window to an
 * ArtifactWriter. Each capture starts from a newly built world and window, so no state leaks from
 * one look into the next. PanelWorld loads the REST answers first, signs the administrator in, and
 * only then builds the page over the real binding sections. The tests then drive those widgets as
 * a user would, settling after each action so that the capture shows a finished screen.
 */
#include "core/l10n/localization.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/admin/view/admin_access_guard.h"
#include "features/admin/view/admin_credentials_modal.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/admin/view/pages/admin_panel_page.h"
#include "features/location/setup_fixture.h"
#include "features/location/view/admin_sections/location_admin_sections.h"
#include "support/artifact_writer.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::admin;
using namespace tavrin::location;
using namespace tavrin::location::testing;
using tavrin::testing::settle;

namespace {

// Accepts any credentials, so a single login is enough to put the panel in administrator mode.
class AcceptingAdmin final : public AdminAccessRepository {
public:
    QCoro::Task<Result<UserEntity>> adminLogin(LoginParams) override
    {
        UserEntity u;
        u.token = QStringLiteral("pat-1");
        co_return u;
    }
};

// A store device bound to acme at location 8. The second tenant gives the wizard something to
// choose from, and both location 8 and "Front Till" appear again in the answers PanelWorld loads,
// so the current binding is among the listed entries.
AppSessionSnapshot boundStore()
{
    AppSessionSnapshot s = snapshot(DeviceMode::store, shownTenant("acme", "Acme Retail", "أكمي للتجزئة"),
                                    session::testing::location(8, QStringLiteral("Olaya Main Street"), QStringLiteral("العليا الرئيسي")));
    s.tenants.push_back(shownTenant("nile", "Nile Foods", "أغذية النيل"));
    s.deviceName = QStringLiteral("Front Till");
    s.deviceId = QStringLiteral("dev-1");
    s.locationToken = QStringLiteral("loc-old");
    return s;
}

// The panel over the real binding sections, administrator mode on.
struct PanelWorld {
    // Members are destroyed in reverse order, so the window goes before the administrator bloc,
    // and both go before the world whose session they use.
    BindingWorld world{boundStore()};
    std::shared_ptr<AdminSessionBloc> admin;
    std::unique_ptr<ThemedWindow> win;
    // Points into the window's widgets; it is not deleted here and is valid only as long as win
    // is.
    AdminPanelPage* page = nullptr;

    explicit PanelWorld(const tavrin::testing::Look& look)
    {
        world.rest->answer(ApiRoute::location_list,
                           locationsAnswer({locationJson(8, "Olaya Main Street", "العليا الرئيسي", "RUH-01"),
                                            locationJson(9, "Jeddah Corniche", "كورنيش جدة", "JED-02"),
                                            locationJson(10, "Dammam Mall", "مول الدمام", "DMM-03")}));
        world.rest->answer(ApiRoute::location_devices, devicesAnswer({"Front Till", "Back Office", "Drive-through"}));
        world.rest->answer(ApiRoute::check_device_name, QJsonObject{{"status", "success"}, {"message", QJsonObject{}}});
        // Matches what the wizard test picks, location 9 and the name "Counter 2", so the success
        // screen agrees with the input. Change the two together.
        world.rest->answer(ApiRoute::set_location, bindAnswer(9, QStringLiteral("Counter 2")));
        admin = std::make_shared<AdminSessionBloc>(std::make_shared<AdminUseCase>(std::make_shared<AcceptingAdmin>()), world.session);
        admin->add(AdminSessionEvent::LoginRequested::of(adminLoginParams("boss@example.com", "pw")));
        // The login has to finish before the page is built, because the page decides on access
        // once and a later login does not change that decision.
        settle();
        win = std::make_unique<ThemedWindow>(world.session, look.width, look.dark, look.lang, 860);
        auto bloc = world.bloc;
        // Holds its own shared copy of the bloc and does not capture this. Only the two working
        // sections get a widget; the others belong to the panel's own placeholder.
        AdminSectionContent content = [bloc](AdminSection s, CrumbSink crumbs, QWidget* parent) -> QWidget* {
            if (s == AdminSection::locationBinding)
                return new LocationBindingSection(bloc, [] {}, std::move(crumbs), parent);
            if (s == AdminSection::deviceNaming)
                return new DeviceNamingSection(bloc, std::move(crumbs), parent);
            return nullptr;
        };
        page = new AdminPanelPage(admin, content, win->host(), {[] {}, [] {}});
        win->put(page);
        settle();
    }
    // The section's content: in the detail on wide windows, in its sheet on narrow ones.
    QWidget* show(AdminSection s)
    {
        // Selecting also opens the sheet on a narrow window, so the layout is looked at only after
        // settling. Callers check the result for null.
        page->select(s);
        settle();
        if (page->isSplit())
            return page->detail();
        return page->sectionSheet();
    }
};

// The order matters: the values index the names below, give the number of wizard steps, and are
// compared with >= to decide which actions a shot needs.
enum class RebindShot { tenant, userType, location, device, summary, success };

const char* nameOf(RebindShot s)
{
    // One name for each RebindShot, in the same order. A new shot needs its name at the same
    // position, or the lookup returns the wrong one or reads past the end.
    static const char* names[] = {"admin_rebind_tenant", "admin_rebind_setup_type", "admin_rebind_location",
                                  "admin_rebind_device_name", "admin_rebind_summary", "admin_rebind_success"};
    return names[int(s)];
}

tavrin::testing::ArtifactOptions panelOptions()
{
    // The same height as the windows in these tests are built with, so change both together.
    tavrin::testing::ArtifactOptions o = tavrin::testing::atHeight(860);
    return o;
}

} // namespace

TEST(AdminPanelArtifacts, SectionsInEveryLook)
{
    tavrin::testing::ArtifactWriter list(QStringLiteral("admin_panel"), panelOptions());
    tavrin::testing::ArtifactWriter binding(QStringLiteral("admin_location_binding"), panelOptions());
    tavrin::testing::ArtifactWriter naming(QStringLiteral("admin_device_naming"), panelOptions());
    tavrin::testing::ArtifactWriter soon(QStringLiteral("admin_coming_soon"), panelOptions());
    for (const auto& look : tavrin::testing::looks()) {
        {
            PanelWorld w(look);
            list.capture(w.win->window, look);
        }
        // The writers live outside the loop over the looks and are passed as pointers, so each
        // gathers one section across all looks. usersAndPermissions stands for the sections that
        // have no content yet.
        for (auto [section, writer] : {std::pair{AdminSection::locationBinding, &binding},
                                       std::pair{AdminSection::deviceNaming, &naming},
                                       std::pair{AdminSection::usersAndPermissions, &soon}}) {
            PanelWorld w(look);
            ASSERT_NE(w.show(section), nullptr) << look.suffix().toStdString();
            writer->capture(w.win->window, look);
        }
    }
}

TEST(AdminPanelArtifacts, RebindWizardStepsInEveryLook)
{
    for (RebindShot shot : {RebindShot::tenant, RebindShot::userType, RebindShot::location, RebindShot::device,
                            RebindShot::summary, RebindShot::success}) {
        auto o = panelOptions();
        if (shot == RebindShot::success)
            o.mirror = tavrin::testing::Mirror::directionOnly; // centred
        tavrin::testing::ArtifactWriter writer(QString::fromLatin1(nameOf(shot)), o);
        for (const auto& look : tavrin::testing::looks()) {
            PanelWorld w(look);
            QWidget* shown = w.show(AdminSection::locationBinding);
            ASSERT_NE(shown, nullptr);
            // Searched by type below whatever show() returned, so the same code works for the
            // split detail and for the sheet.
            auto* section = shown->findChild<LocationBindingSection*>();
            ASSERT_NE(section, nullptr);
            section->edit();
            settle();
            LocationRebindWizard* wizard = section->wizard();
            ASSERT_NE(wizard, nullptr);
            // tenant, userType, location and device need 0 to 3 moves. summary and success are 4
            // and 5 but stop at 3 as well, because the name has to be typed before the wizard can
            // go further.
            const int steps = std::min(int(shot), 3);
            for (int i = 0; i < steps; ++i) {
                wizard->next();
                settle();
                // Reached after the second move. The location shot ends here with branch 9 already
                // chosen, while later shots need the choice for their next move.
                if (wizard->step() == 2) {
                    wizard->pickLocation(QStringLiteral("9")); // another branch than the bound one
                    settle();
                }
            }
            if (shot >= RebindShot::device) {
                wizard->deviceName().setText(QStringLiteral("Counter 2"));
                settle();
            }
            if (shot >= RebindShot::summary) {
                // Leaves the name step for the summary, which is checked before anything else so
                // that the next move is sure to start from there.
                wizard->next();
                settle();
                settle();
                ASSERT_TRUE(wizard->showsSummary()) << look.suffix().toStdString();
            }
            if (shot == RebindShot::success) {
                wizard->next();
                // Waits for the outcome itself, since a fixed number of event rounds might not
                // cover the binding request.
                ASSERT_TRUE(tavrin::testing::waitUntil([&] { return wizard->hasSucceeded(); }));
                settle();
            }
            if (shot == RebindShot::location) {
                // Also inside the narrow window's sheet the wizard finds the session and loads.
                EXPECT_EQ(w.world.bloc->state().locations.list.itemsOrEmpty().size(), 3) << look.suffix().toStdString();
            }
            writer.capture(w.win->window, look);
        }
    }
}

TEST(AdminPanelArtifacts, CredentialsModalInEveryLook)
{
    // The modal is the way in on a store device; a failed attempt shows its banner above Submit.
    auto o = panelOptions();
    o.mirror = tavrin::testing::Mirror::directionOnly; // a centred dialog over the page
    // Known in the kit: the dense field's reveal toggle (28 high) is taller than the dense field.
    o.mayOverflow = [](const QWidget* w) {
        return w->inherits("QToolButton") && w->parentWidget() && w->parentWidget()->parentWidget()
               && w->parentWidget()->parentWidget()->objectName() == QLatin1String("inputFrame");
    };
    tavrin::testing::ArtifactWriter writer(QStringLiteral("admin_credentials_modal"), o);
    // The active locale belongs to a shared instance, so it is remembered here and put back after
    // the loop; otherwise later tests would run in the last look's language.
    const QLocale before = Localization::instance().activeLocale();
    for (const auto& look : tavrin::testing::looks()) {
        // Set before any widget is built, so that texts made during construction are already in
        // the look's language.
        Localization::instance().setActiveLocale(QLocale(QString::fromLatin1(look.lang)));
        BindingWorld world{boundStore()};
        ThemedWindow win(world.session, look.width, look.dark, look.lang, 860);
        auto admin = std::make_shared<AdminSessionBloc>(
            std::make_shared<AdminUseCase>(std::make_shared<NoAdmin>()), world.session);
        // An empty label stands in for the page, giving the guard a widget inside the window to
        // open the dialog from.
        auto* behind = new QLabel(QString(), win.host());
        win.put(behind);
        settle();
        (void)AdminAccessGuard::openAdminPanel(behind, admin, world.snapshot());
        // The device is a store and nobody has signed in as administrator, so the guard asks for
        // credentials, and the form can be looked up by type once the dialog is up.
        settle();
        auto* form = win.window.findChild<AdminCredentialsModalContent*>();
        ASSERT_NE(form, nullptr) << look.suffix().toStdString();
        form->identifier().setText(QStringLiteral("boss@example.com"));
        form->password().setText(QStringLiteral("secret"));
        form->submit();
        settle();
        ASSERT_NE(form->errorBanner(), nullptr);
        writer.capture(win.window, look);
        // Closes the dialog while its window still exists, and the settling lets that finish
        // before the loop tears the window down.
        ui::ModalNavigator::of(&win.window)->pop();
        settle();
    }
    Localization::instance().setActiveLocale(before);
}
