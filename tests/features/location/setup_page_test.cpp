/*
 * Drives the first-run setup page from tenant choice through setup type, location and device name
 * to the summary and the binding. SetupPageFixture puts a real page over BindingWorld's fake
 * transport, so a test sets an answer for a route, acts through the page or the bloc, settles, and
 * then checks widgets, bloc state and the requests sent. An answer has to be in place before the
 * action that triggers its request. walkToNaming() is the shared path to the naming step, from
 * which the tests of names and binding go on.
 */
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/location/view/pages/device_setup/setup_page.h"
#include "setup_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::location;
using namespace tavrin::location::testing;
using tavrin::testing::settle;

namespace {

// The caller's tenants replace those of the stock snapshot; the number matters, because a single
// tenant is selected by the page itself while two leave the choice open.
AppSessionSnapshot unclaimed(std::vector<TenantEntity> tenants)
{
    AppSessionSnapshot s = snapshot(DeviceMode::unClaimed);
    s.tenants = std::move(tenants);
    return s;
}

// The first-run page in a window, with where it left to recorded.
struct SetupPageFixture {
    // The world comes before the window because win is initialised from world.session. On
    // destruction the window, and the page inside it, goes first, while the bloc it uses still
    // exists.
    BindingWorld world;
    ThemedWindow win;
    SetupPage* page = nullptr;
    int landings = 0;
    int modeChoices = 0;

    explicit SetupPageFixture(std::optional<AppSessionSnapshot> stored, int width = 1280, const QString& lang = "en",
                              std::optional<int> initialStep = std::nullopt)
        : world(std::move(stored)), win(world.session, width, false, lang)
    {
        // The exits only count calls, so a test can tell leaving for the landing page from leaving
        // for the mode choice without any navigation. They capture this, so the fixture must not
        // be moved.
        SetupPage::Exits exits{[this] { ++landings; }, [this] { ++modeChoices; }};
        page = new SetupPage(world.bloc, initialStep, win.host(), exits);
        win.put(page);
        settle();
    }

    [[nodiscard]] const LocationBindingState& state() const { return world.bloc->state(); }
    // Null when the page has no navigation bar; nextEnabled() then answers false, just as for a
    // disabled button. A test that must tell the two apart has to check the pointer.
    [[nodiscard]] ui::AppActionButton* nextButton() const { return page->navBar() ? page->navBar()->nextButton() : nullptr; }
    [[nodiscard]] bool nextEnabled() const { return nextButton() && nextButton()->isEnabled(); }
    // Labels hidden relative to the page are skipped, so text left in a concealed part of the page
    // does not count as shown. shows() compares whole label texts, not fragments.
    [[nodiscard]] QStringList texts() const
    {
        QStringList out;
        for (auto* l : page->findChildren<QLabel*>())
            if (l->isVisibleTo(page))
                out << l->text();
        return out;
    }
    [[nodiscard]] bool shows(const QString& text) const { return texts().contains(text); }
    void next()
    {
        page->next();
        settle();
    }
    // Tenant, setup type and a location chosen; on the naming step with the devices listed.
    void walkToNaming(QStringList registered = {}, bool personal = false)
    {
        // Both lists are set before any step is taken, since arriving at the location and naming
        // steps sends the requests for them.
        world.rest->answer(ApiRoute::location_list, locationsAnswer({locationJson(8, "Main", "الرئيسي", "M1")}));
        world.rest->answer(ApiRoute::location_devices, devicesAnswer(registered));
        settle();
        // With one tenant the page has already chosen it. With several, the one with id acme is
        // picked here, unless the test chose another beforehand.
        if (!state().selection.tenant)
            page->pickTenant(QStringLiteral("acme"));
        settle();
        next();
        // The setup type goes to the bloc as an event instead of through a card, and must be
        // settled before next(), which stays disabled without a type.
        world.bloc->add(LocationBindingEvent::UserTypeSelected{personal});
        settle();
        next();
        // Ids are text on the page side, so "8" names the location sent as the number 8 in the
        // answer above.
        page->pickLocation(QStringLiteral("8"));
        settle();
        next();
        // A failed ASSERT returns from this helper only; the calling test carries on from wherever
        // the page stopped.
        ASSERT_EQ(page->step(), 3);
    }
};

} // namespace

// The landing exit is taken once, during construction, for the three modes that mean a finished
// setup. An unclaimed device stays on the page even though its snapshot has a tenant and a
// location.
TEST(SetupPage, AComputerThatIsSetUpGoesStraightToTheLandingPage)
{
    for (DeviceMode mode : {DeviceMode::personal, DeviceMode::locationPersonal, DeviceMode::store, DeviceMode::unClaimed}) {
        SetupPageFixture f(snapshot(mode, tenant(QStringLiteral("acme")), session::testing::location(8)));
        EXPECT_EQ(f.landings, mode == DeviceMode::unClaimed ? 0 : 1) << int(mode);
    }
}

// Steps run from 0 to 3, so 7 becomes 3 and -2 becomes 0. Two tenants are used because a single
// one would be selected at once, and the bloc state could then not equal a default-constructed
// one.
TEST(SetupPage, OpensAtTheRouteStepClampedAndClearsTheContainer)
{
    SetupPageFixture f(unclaimed({tenant("acme"), tenant("beta")}), 1280, "en", 7);
    EXPECT_EQ(f.page->step(), 3);
    SetupPageFixture g(unclaimed({tenant("acme"), tenant("beta")}), 1280, "en", -2);
    EXPECT_EQ(g.page->step(), 0);
    EXPECT_EQ(g.state(), LocationBindingState{});
}

// Checks the selection in two places: the bloc's state and the active tenant of the session
// snapshot, which must follow each pick.
TEST(SetupPage, ASingleTenantIsSelectedByItselfAndTheSessionFollowsIt)
{
    SetupPageFixture f(unclaimed({tenant("acme")}));
    ASSERT_TRUE(f.state().selection.tenant);
    EXPECT_EQ(f.state().selection.tenant->id, QStringLiteral("acme"));
    ASSERT_TRUE(f.world.snapshot()->activeTenant);
    EXPECT_EQ(f.world.snapshot()->activeTenant->id, QStringLiteral("acme"));
    EXPECT_TRUE(f.nextEnabled());

    // With two tenants nothing is chosen for the user; an unknown id picks the first.
    SetupPageFixture two(unclaimed({tenant("acme"), tenant("beta")}));
    EXPECT_FALSE(two.state().selection.tenant);
    EXPECT_FALSE(two.nextEnabled());
    two.page->pickTenant(QStringLiteral("nope"));
    settle();
    EXPECT_EQ(two.state().selection.tenant->id, QStringLiteral("acme"));
    two.page->pickTenant(QStringLiteral("beta"));
    settle();
    EXPECT_EQ(two.state().selection.tenant->id, QStringLiteral("beta"));
    EXPECT_EQ(two.world.snapshot()->activeTenant->id, QStringLiteral("beta"));
}

// Back from step 1 only returns to step 0, so modeChoices stays 0; the next back, from step 0,
// raises it to 1.
TEST(SetupPage, BackLeavesForTheModeChoiceOnlyFromTheFirstStep)
{
    SetupPageFixture f(unclaimed({tenant("acme")}));
    f.next();
    EXPECT_EQ(f.page->step(), 1);
    EXPECT_FALSE(f.nextEnabled()); // no setup type yet
    f.page->back();
    settle();
    EXPECT_EQ(f.page->step(), 0);
    EXPECT_EQ(f.modeChoices, 0);
    f.page->back();
    EXPECT_EQ(f.modeChoices, 1);
}

// The device count of 1 shows that arriving on the naming step asks once, and for the location
// just picked.
TEST(SetupPage, ArrivingAtALoadedStepAsksForItsFirstPage)
{
    SetupPageFixture f(unclaimed({tenant("acme")}));
    f.walkToNaming({QStringLiteral("Till 1")});
    EXPECT_EQ(f.world.rest->last(ApiRoute::location_list)->options.queryParams.value("page").toInt(), 1);
    EXPECT_EQ(f.world.rest->count(ApiRoute::location_devices), 1);
    EXPECT_EQ(f.world.rest->last(ApiRoute::location_devices)->options.queryParams.value("location_id").toInteger(), 8);
}

// The typed name is compared trimmed and without regard to case: "  front TILL " clashes with
// "Front Till". The registered name is not trimmed, so "Back Office" does not clash with "Back
// Office " and keeps Next enabled. Blank input disables Next but shows no duplicate error.
TEST(SetupPage, ATakenNameAmongTheLoadedDevicesKeepsNextDisabledWithoutAskingTheBackend)
{
    SetupPageFixture f(unclaimed({tenant("acme")}));
    f.walkToNaming({QStringLiteral("Front Till"), QStringLiteral("Back Office ")});
    DeviceRegisterStep* step = f.page->deviceStep();
    ASSERT_NE(step, nullptr);
    struct Case {
        const char* typed;
        bool enabled;
        bool duplicateShown;
    };
    for (const Case& c : {Case{"", false, false}, Case{"   ", false, false}, Case{"  front TILL ", false, true},
                          Case{"Back Office", true, false}, Case{"Till 3", true, false}}) {
        f.page->deviceName().setText(QString::fromUtf8(c.typed));
        settle();
        EXPECT_EQ(f.nextEnabled(), c.enabled) << c.typed;
        EXPECT_EQ(step->field()->errorText().has_value(), c.duplicateShown) << c.typed;
    }
    f.page->deviceName().setText(QStringLiteral(" front till"));
    settle();
    // The clash is reported in the registered spelling, not as typed, so the matching chip can be
    // marked.
    EXPECT_EQ(step->clashingChips(), QStringList{QStringLiteral("Front Till")});
    // The names were checked against the loaded list alone; the backend check is left for when
    // Next is pressed.
    EXPECT_EQ(f.world.rest->count(ApiRoute::check_device_name), 0);
}

// Follows one name check that is refused and one that succeeds. The refusal is tied to the name:
// editing the field clears the error and enables Next again, without a new request.
TEST(SetupPage, OnlyAnAvailableNameOpensTheSummaryAndSubmitBinds)
{
    SetupPageFixture f(unclaimed({tenant("acme")}));
    f.walkToNaming();
    EXPECT_TRUE(f.shows(QStringLiteral("No devices are registered at this location yet — this will be the first.")));
    // Refused without a message: the built-in sentence, and Next stays off until the name changes.
    f.world.rest->answer(ApiRoute::check_device_name, QJsonObject{{"status", "error"}, {"message", QJsonObject{}}});
    f.page->deviceName().setText(QStringLiteral("  Till 2 "));
    f.next();
    settle();
    // The surrounding blanks of "  Till 2 " are gone from the request, so the backend judges the
    // same text that will be registered.
    EXPECT_EQ(f.world.rest->last(ApiRoute::check_device_name)->options.queryParams.value("device_name").toString(),
              QStringLiteral("Till 2"));
    EXPECT_FALSE(f.page->showsSummary());
    ASSERT_TRUE(f.page->nameError());
    EXPECT_EQ(*f.page->nameError(), QStringLiteral("A device with this name is already registered at this location. Please "
                                                   "choose a different name."));
    EXPECT_FALSE(f.nextEnabled());
    f.page->deviceName().setText(QStringLiteral("Till 3"));
    settle();
    EXPECT_FALSE(f.page->nameError());
    EXPECT_TRUE(f.nextEnabled());

    // Replaces the refusal set earlier for this route, so the next check of a name passes.
    f.world.rest->answer(ApiRoute::check_device_name, QJsonObject{{"status", "success"}, {"message", QJsonObject{}}});
    f.next();
    settle();
    ASSERT_TRUE(f.page->showsSummary());
    auto* confirm = f.page->stepBody()->findChild<ConfirmStep*>();
    ASSERT_NE(confirm, nullptr);
    // The order is tenant, location, device name, setup type. walkToNaming() was called with
    // personal false, hence the shared location in the last place.
    EXPECT_EQ(confirm->values(), (QStringList{QStringLiteral("Company acme"), QStringLiteral("Main"),
                                              QStringLiteral("Till 3 (new registration)"), QStringLiteral("Shared location")}));

    // Back on the summary returns to naming with the name kept.
    f.page->back();
    settle();
    EXPECT_FALSE(f.page->showsSummary());
    EXPECT_EQ(f.page->deviceName().text(), QStringLiteral("Till 3"));
    // Returning from the summary does not keep it open: the name goes through next() again before
    // the summary appears.
    f.next();
    settle();
    ASSERT_TRUE(f.page->showsSummary());

    f.world.rest->answer(ApiRoute::set_location, bindAnswer(8, QStringLiteral("Till 3")));
    // On the summary the same next() submits the binding instead of moving a step. waitUntil() is
    // used because the success view may need more than one settle() to appear.
    f.next();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.page->successShown(); }));
    settle();
    // The body is a variant; std::get throws if the binding was sent as anything but a JSON
    // object.
    EXPECT_EQ(std::get<QJsonObject>(f.world.rest->last(ApiRoute::set_location)->options.body).value("device_name").toString(),
              QStringLiteral("Till 3"));
    EXPECT_EQ(f.page->stepKey(), QStringLiteral("success"));
    EXPECT_TRUE(f.shows(QStringLiteral("You're all set!")));
    // A shared setup ends as DeviceMode::store, and the session snapshot carries it, so the
    // binding has reached the session and not just the page.
    EXPECT_EQ(f.world.snapshot()->deviceMode, DeviceMode::store);
}

// After a failure the user must be able to try again, so the summary stays, the success view stays
// away and Next is enabled once more.
TEST(SetupPage, AFailedBindingFlashesAndStaysOnTheSummary)
{
    SetupPageFixture f(unclaimed({tenant("acme")}));
    f.walkToNaming();
    f.world.rest->answer(ApiRoute::check_device_name, QJsonObject{{"status", "success"}, {"message", QJsonObject{}}});
    f.page->deviceName().setText(QStringLiteral("Till 2"));
    f.next();
    settle();
    ASSERT_TRUE(f.page->showsSummary());
    f.world.rest->refuse(ApiRoute::set_location,
                         RestClientException::customBackend(L10nText{QString(), QString()}, 500, QJsonObject{}));
    f.next();
    settle();
    EXPECT_TRUE(f.page->showsSummary());
    EXPECT_FALSE(f.page->successShown());
    // Exactly one message: a failed binding must not be reported twice, for example by two
    // listeners of the same state.
    EXPECT_EQ(ui::AppFlash::itemIds(&f.win.window).size(), 1u);
    auto* flash = ui::AppFlash::overlay(&f.win.window);
    ASSERT_NE(flash, nullptr);
    QStringList flashTexts;
    for (auto* card : flash->findChildren<ui::AppFlashMessage*>())
        flashTexts << card->title();
    EXPECT_TRUE(flashTexts.contains(QStringLiteral("Bind failed"))) << flashTexts.join('|').toStdString() << f.state().toString().toStdString();
    EXPECT_TRUE(f.nextEnabled()); // Submit can be pressed again
}

// A width of 700 gives the compact layout, where success opens as a sheet. The sheet is tied to
// the binding succeeding once, not to each state that still says success, and its button takes the
// landing exit.
TEST(SetupPage, InTheCompactLayoutTheSuccessSheetOpensOnce)
{
    SetupPageFixture f(unclaimed({tenant("acme")}), 700);
    f.walkToNaming();
    f.world.rest->answer(ApiRoute::check_device_name, QJsonObject{{"status", "success"}, {"message", QJsonObject{}}});
    f.page->deviceName().setText(QStringLiteral("Till 2"));
    f.next();
    settle();
    f.world.rest->answer(ApiRoute::set_location, bindAnswer(8, QStringLiteral("Till 2")));
    f.next();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.page->successSheet() != nullptr; }));
    // More states from the container do not open it again.
    f.world.bloc->add(LocationBindingEvent::LocationsRequested{true});
    f.world.bloc->add(LocationBindingEvent::RegisteredDevicesRequested{true});
    settle();
    EXPECT_EQ(f.page->successSheetsOpened(), 1);
    auto* action = f.page->successSheet()->findChild<ui::AppActionButton*>();
    ASSERT_NE(action, nullptr);
    action->click();
    settle();
    EXPECT_EQ(f.landings, 1);
}

// Separates two kinds of empty list: one with no search, and one where a search found nothing and
// the text is quoted back. The paging part then compares what is loaded with the total.
TEST(SetupPage, LocationStepShowsItsEmptyStatesAndPaging)
{
    SetupPageFixture f(unclaimed({tenant("acme")}));
    f.world.rest->answer(ApiRoute::location_list, locationsAnswer({}));
    f.next();
    f.world.bloc->add(LocationBindingEvent::UserTypeSelected{true});
    settle();
    f.next();
    LocationPickStep* step = f.page->locationStep();
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(f.shows(QStringLiteral("No locations available")));

    f.page->search().setText(QStringLiteral("   "));
    // The search waits for a pause in typing. Moving the fake clock by the full delay fires it
    // without real waiting; settle() alone does not advance that clock.
    f.world.time.advance(LocationBindingBloc::kSearchDebounceMs);
    settle();
    EXPECT_TRUE(f.shows(QStringLiteral("No locations available"))); // blanks are no search
    f.page->search().setText(QStringLiteral("mall"));
    f.world.time.advance(LocationBindingBloc::kSearchDebounceMs);
    settle();
    EXPECT_TRUE(f.shows(QStringLiteral("No matching locations")));
    EXPECT_TRUE(f.shows(QStringLiteral("No locations match \"mall\".")));
    EXPECT_EQ(f.world.rest->last(ApiRoute::location_list)->options.queryParams.value("search").toString(), QStringLiteral("mall"));

    // 40 of 40 loaded: no footer; 40 of 41: the load-more link.
    QJsonArray forty;
    for (int i = 1; i <= 40; ++i)
        forty.append(locationJson(i, QStringLiteral("Branch %1").arg(i)));
    // The total also decides the more flag of the answer: 40 sends no next page address, 41 does.
    // With 40 cards in both rounds, the footer is the only difference.
    for (int total : {40, 41}) {
        f.world.rest->answer(ApiRoute::location_list, locationsAnswer(forty, total == 41, total));
        f.world.bloc->add(LocationBindingEvent::LocationsRequested{true});
        settle();
        // The step is fetched again in each round, so the checks do not rely on the earlier widget
        // surviving the new state.
        step = f.page->locationStep();
        ASSERT_NE(step->grid(), nullptr);
        EXPECT_EQ(step->cards().size(), 40);
        EXPECT_EQ(step->grid()->hasFooter(), total == 41) << total;
    }
}

// The backend message has English text only while the window is Arabic, so the page falls back to
// its own Arabic sentence and does not show "Down".
TEST(SetupPage, AFailedListShowsItsMessageAndRetriesFromTheFirstPage)
{
    SetupPageFixture f(unclaimed({tenant("acme")}), 1280, "ar");
    f.world.rest->refuse(ApiRoute::location_list,
                         RestClientException::customBackend(L10nText{QStringLiteral("Down"), QString()}, 500, QJsonObject{}));
    f.next();
    f.world.bloc->add(LocationBindingEvent::UserTypeSelected{true});
    settle();
    f.next();
    EXPECT_TRUE(f.shows(QStringLiteral("فشل التحميل"))); // no Arabic message: the built-in one
    // Counted just before the tap, so the check below sees the retry's own request, whatever was
    // asked on the way here.
    const int before = f.world.rest->count(ApiRoute::location_list);
    f.world.rest->answer(ApiRoute::location_list, locationsAnswer({locationJson(8, "Main", "الرئيسي")}));
    auto* retry = f.page->locationStep()->findChild<QWidget*>(QStringLiteral("setupRetry"));
    ASSERT_NE(retry, nullptr);
    // The event is a mouse release, which is what the retry widget acts on here; sendEvent()
    // delivers it before returning.
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(retry, &press);
    settle();
    EXPECT_EQ(f.world.rest->count(ApiRoute::location_list), before + 1);
    EXPECT_EQ(f.page->locationStep()->cards().size(), 1);
}

// The setup page keeps the built-in colours even inside a window themed for the tenant, so its
// theme must not be inherited from the parent.
TEST(SetupPage, NeverTakesTheTenantsColours)
{
    TenantEntity branded = tenant("acme");
    branded.primaryColor = QStringLiteral("#C2185B");
    branded.secondaryColor = QStringLiteral("#00796B");
    SetupPageFixture f(unclaimed({branded}));
    ASSERT_EQ(f.world.snapshot()->activeTenant->id, QStringLiteral("acme")); // the session follows the pick
    const QColor builtIn = ui::buildTheme(ui::Brightness::light, ui::ThemeInputs{}).scheme.primary;
    const QColor tenantPrimary =
        ui::buildTheme(ui::Brightness::light, ui::ThemeInputs{ui::keyColorsFor(ui::Brightness::light, branded.primaryColor,
                                                                               branded.secondaryColor)})
            .scheme.primary;
    // Guards the final check: if both palettes had the same primary colour, comparing against the
    // built-in one would prove nothing.
    ASSERT_NE(builtIn, tenantPrimary);
    // The window around it wears the tenant's colours, as the app's root does once a tenant is active.
    ui::setThemeOverride(&f.win.window,
                         std::make_shared<const ui::Theme>(ui::buildTheme(
                             ui::Brightness::light,
                             ui::ThemeInputs{ui::keyColorsFor(ui::Brightness::light, branded.primaryColor, branded.secondaryColor)})));
    EXPECT_EQ(ui::themeOf(f.page->stepBody()).scheme.primary, builtIn);
}
