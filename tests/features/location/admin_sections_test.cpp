/*
 * Drives the location binding section, its rebind wizard and the device naming section as live
 * widgets over a scripted backend, and checks what they show, what they send and what the session
 * holds afterwards. A test builds a SectionFixture, which sets the backend's answers before a
 * section exists, then puts one section in the window and acts on it. The bloc, session and
 * backend are shared through the fixture's world, so an event added straight to the bloc reaches
 * the wizard as well. Results come later than the call, so settle() or waitUntil() stands between
 * an action and the checks that depend on it.
 */
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/location/view/admin_sections/location_admin_sections.h"
#include "setup_fixture.h"
#include "support/flash_titles.h"

#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::location;
using namespace tavrin::location::testing;
using tavrin::testing::settle;

namespace {

// A store computer bound to location 8 of tenant acme. Id 8 is also in the fixture's location
// list, which lets the wizard preselect it, and the default name differs only in case from the
// registered device "front till".
AppSessionSnapshot boundStore(const QString& deviceName = QStringLiteral("Front Till"))
{
    AppSessionSnapshot s = snapshot(DeviceMode::store, shownTenant("acme", "Acme Retail", "أكمي للتجزئة"),
                                    session::testing::location(8, QStringLiteral("Main"), QStringLiteral("الرئيسي")));
    s.deviceName = deviceName;
    s.deviceId = QStringLiteral("dev-1");
    s.locationToken = QStringLiteral("loc-old");
    return s;
}

QStringList flashTitles()
{
    return tavrin::testing::flashTitlesOnScreen();
}

// world is declared before win because win is built from world.session and members are initialised
// in declaration order. The callbacks handed to a section capture this, so the fixture has to stay
// in place for as long as the section can call them.
struct SectionFixture {
    BindingWorld world;
    ThemedWindow win;
    QStringList crumbs;
    int resets = 0;

    explicit SectionFixture(std::optional<AppSessionSnapshot> stored, int width = 1280)
        : world(std::move(stored)), win(world.session, width)
    {
        world.rest->answer(ApiRoute::location_list, locationsAnswer({locationJson(7, "Airport"), locationJson(8, "Main", "الرئيسي")}));
        world.rest->answer(ApiRoute::location_devices, devicesAnswer({"front till", "Back Office"}));
        world.rest->answer(ApiRoute::check_device_name, QJsonObject{{"status", "success"}, {"message", QJsonObject{}}});
    }
    // Each call replaces the stored trail, so crumbs holds the latest one and not a history.
    CrumbSink sink()
    {
        return [this](QStringList c) { crumbs = std::move(c); };
    }
    LocationBindingSection* bindingSection()
    {
        auto* s = new LocationBindingSection(world.bloc, [this] { ++resets; }, sink(), win.host());
        win.put(s);
        settle();
        return s;
    }
};

} // namespace

TEST(LocationBindingSection, ShowsTheSessionsBindingWithWhatIsMissing)
{
    SectionFixture bound(boundStore());
    auto* s = bound.bindingSection();
    EXPECT_EQ(s->cardValues(), (QStringList{"Acme Retail", "Main", "Front Till", "Active"}));
    EXPECT_EQ(s->statusTag(), QStringLiteral("Active"));
    EXPECT_EQ(bound.crumbs, QStringList{QStringLiteral("Location binding")});

    // A snapshot made from the mode alone has nothing to show for the location and device name, so
    // those cards fall back to a dash.
    AppSessionSnapshot left = snapshot(DeviceMode::personal);
    SectionFixture personal(left);
    auto* p = personal.bindingSection();
    EXPECT_EQ(p->cardValues(), (QStringList{"Tavrin", "—", "—", "Not bound"}));
    EXPECT_EQ(p->statusTag(), QStringLiteral("Inactive"));
}

TEST(LocationBindingSection, EditOpensTheRebindWizardPrefilledFromTheSession)
{
    SectionFixture f(boundStore());
    auto* s = f.bindingSection();
    s->edit();
    settle();
    ASSERT_NE(s->wizard(), nullptr);
    EXPECT_EQ(f.crumbs, (QStringList{QStringLiteral("Location binding"), QStringLiteral("Reassign device")}));
    const auto& st = f.world.bloc->state();
    // The choice is optional, so comparing with false also rules out that it was left unset.
    EXPECT_EQ(st.selection.isPersonalDevice, false); // a store device
    ASSERT_TRUE(st.selection.tenant);
    EXPECT_EQ(st.selection.tenant->id, QStringLiteral("acme"));
    EXPECT_EQ(s->wizard()->deviceName().text(), QStringLiteral("Front Till"));
    // Opening the wizard fills the bloc's selection and leaves the session's own binding as it
    // was.
    EXPECT_EQ(f.world.snapshot()->activeTenant->id, QStringLiteral("acme"));
    // Back on the first step returns to the binding view.
    s->wizard()->back();
    settle();
    EXPECT_FALSE(s->editing());
    EXPECT_EQ(f.crumbs, QStringList{QStringLiteral("Location binding")});
}

TEST(LocationRebindWizard, TheBoundLocationIsPreselectedAndItsOwnNameIsFree)
{
    SectionFixture f(boundStore(QStringLiteral("Front Till")));
    auto* s = f.bindingSection();
    s->edit();
    settle();
    LocationRebindWizard* w = s->wizard();
    // The step number counts from zero: two calls of next() lead to the location step, 2, and a
    // third to the device name step, 3. Each call is settled before the following one.
    w->next();
    settle();
    w->next();
    settle();
    ASSERT_EQ(w->step(), 2);
    ASSERT_TRUE(f.world.bloc->state().selection.location);
    EXPECT_EQ(f.world.bloc->state().selection.location->id, 8);
    w->next();
    settle();
    ASSERT_EQ(w->step(), 3);
    // "front till" is registered here, yet it is this computer's own name at its own location.
    EXPECT_TRUE(w->canAdvance());
    EXPECT_FALSE(w->deviceStep()->field()->errorText());
    EXPECT_EQ(w->deviceStep()->clashingChips(), QStringList{QStringLiteral("front till")}); // still marked
    // At another location the same name is taken.
    w->back();
    settle();
    // The id is passed as text here. The scripted device list is the same for each location, so
    // "front till" is registered at 7 as well; what changes is that 7 is not the computer's own
    // location, and its exemption no longer applies.
    w->pickLocation(QStringLiteral("7"));
    settle();
    w->next();
    settle();
    EXPECT_FALSE(w->canAdvance());
    EXPECT_TRUE(w->deviceStep()->field()->errorText());
}

TEST(LocationRebindWizard, ScrollingToTheEndAsksForOnePageEvery800Ms)
{
    SectionFixture f(boundStore(), 1280);
    // Thirty rows in a window 600 pixels high make the list longer than its view. Without that the
    // scroll bar has no range and the test could not reach an end to scroll to.
    QJsonArray many;
    for (int i = 1; i <= 30; ++i)
        many.append(locationJson(100 + i, QStringLiteral("Branch %1").arg(i)));
    f.world.rest->answer(ApiRoute::location_list, locationsAnswer(many, true, 60));
    f.win.window.resize(1280, 600);
    auto* s = f.bindingSection();
    s->edit();
    settle();
    LocationRebindWizard* w = s->wizard();
    // The wizard reads the time through a reference to this variable, so the test moves its clock
    // by adding to it, with no real waiting.
    qint64 now = 10'000;
    w->setClock([&now] { return now; });
    w->next();
    settle();
    w->next();
    settle();
    ASSERT_EQ(w->step(), 2);
    const int before = f.world.rest->count(ApiRoute::location_list);
    QScrollBar* bar = w->stepScroll()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Each new page answers with a link to one more, so only the limit holds the requests back.
    for (int i = 0; i < 3; ++i) {
        // A scroll bar reports a change only when its value changes, so it goes to the top before
        // going to the end again. The three passes run at 10000, 10300 and 10600, the last 600 ms
        // after the first, and together they may cause one request.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        settle();
        now += 300;
    }
    EXPECT_EQ(f.world.rest->count(ApiRoute::location_list), before + 1);
    // The loop left the clock at 10900, so this makes it 11700: 1700 ms after the first pass and
    // 1100 ms after the last one, beyond the limit from either.
    now += 800;
    bar->setValue(0);
    bar->setValue(bar->maximum());
    settle();
    EXPECT_EQ(f.world.rest->count(ApiRoute::location_list), before + 2);
}

TEST(LocationRebindWizard, AFailedBindingStaysOnTheSummaryWithARetry)
{
    SectionFixture f(boundStore());
    auto* s = f.bindingSection();
    s->edit();
    settle();
    LocationRebindWizard* w = s->wizard();
    // Three steps forward reach the device name step; the next() after the name is typed opens the
    // summary, and the one after that submits.
    for (int i = 0; i < 3; ++i) {
        w->next();
        settle();
    }
    w->deviceName().setText(QStringLiteral("Counter 9"));
    w->next();
    settle();
    ASSERT_TRUE(w->showsSummary());
    // The refusal has to be in place before next(), because on the summary that call sends the
    // binding. Its English text is what bindError() must then return word for word.
    f.world.rest->refuse(ApiRoute::set_location, RestClientException::customBackend(
                                                     L10nText{QStringLiteral("Location is closed"), QString()}, 422, QJsonObject{}));
    w->next();
    settle();
    settle();
    EXPECT_TRUE(w->showsSummary());
    ASSERT_TRUE(w->bindError());
    EXPECT_EQ(*w->bindError(), QStringLiteral("Location is closed"));
    EXPECT_NE(w->stepBody()->findChild<QWidget*>(QStringLiteral("bindError")), nullptr);
    // The retry clears the error and submits again.
    f.world.rest->answer(ApiRoute::set_location, bindAnswer(8, QStringLiteral("Counter 9")));
    w->next();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w->hasSucceeded(); }));
    EXPECT_FALSE(w->bindError());
    // One request that was refused and one that was accepted.
    EXPECT_EQ(f.world.rest->count(ApiRoute::set_location), 2);
}

TEST(LocationRebindWizard, APersonalDeviceFromAStoreDeviceEndsWithResetApp)
{
    SectionFixture f(boundStore());
    auto* s = f.bindingSection();
    s->edit();
    settle();
    LocationRebindWizard* w = s->wizard();
    w->next();
    settle();
    // The device kind is chosen through the bloc while the wizard stands on step 1. The session is
    // still a store, and this move from store to personal is what makes the success require a
    // logout.
    f.world.bloc->add(LocationBindingEvent::UserTypeSelected{true});
    settle();
    w->next();
    settle();
    w->next();
    settle();
    w->deviceName().setText(QStringLiteral("My Laptop"));
    w->next();
    settle();
    ASSERT_TRUE(w->showsSummary());
    f.world.rest->answer(ApiRoute::set_location, bindAnswer(8, QStringLiteral("My Laptop")));
    w->next();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w->hasSucceeded(); }));
    settle();
    EXPECT_TRUE(w->requiresLogout());
    // findChild() looks at descendants and not at the object itself, so the cast covers the case
    // where the step body is the success view.
    auto* view = w->stepBody()->findChild<SetupSuccessView*>();
    if (!view)
        view = qobject_cast<SetupSuccessView*>(w->stepBody());
    ASSERT_NE(view, nullptr);
    view->actionButton()->click();
    settle();
    EXPECT_EQ(f.resets, 1);
    EXPECT_TRUE(s->editing()); // the sign-out takes over; the section stays
}

TEST(DeviceNamingSection, RenamesWithATrimmedNewNameOnly)
{
    SectionFixture f(boundStore(QStringLiteral("Front Till")));
    auto* section = new DeviceNamingSection(f.world.bloc, f.sink(), f.win.host());
    f.win.put(section);
    settle();
    EXPECT_EQ(f.crumbs, QStringList{QStringLiteral("Device naming")});
    EXPECT_EQ(section->name().text(), QStringLiteral("Front Till"));
    // The name already in use, blanks alone and an empty field each leave nothing to rename to, so
    // the button stays disabled.
    for (const char* typed : {"Front Till", "   ", ""}) {
        section->name().setText(QString::fromUtf8(typed));
        settle();
        EXPECT_FALSE(section->renameButton()->isEnabled()) << typed;
    }
    f.world.rest->answer(ApiRoute::device_name_change,
                         QJsonObject{{"device_name", "Counter 2"}, {"device_id", "dev-1"}, {"message", QJsonObject{}}});
    // The typed text and the answer differ in case on purpose. The request must carry the trimmed
    // "counter 2", while the session and the field must end with the backend's "Counter 2".
    section->name().setText(QStringLiteral("  counter 2 "));
    settle();
    ASSERT_TRUE(section->renameButton()->isEnabled());
    section->submit();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.world.snapshot()->deviceName == QStringLiteral("Counter 2"); }));
    settle();
    EXPECT_EQ(std::get<QJsonObject>(f.world.rest->last(ApiRoute::device_name_change)->options.body).value("device_name").toString(),
              QStringLiteral("counter 2"));
    EXPECT_EQ(section->name().text(), QStringLiteral("Counter 2")); // the answer's name
    EXPECT_TRUE(flashTitles().contains(QStringLiteral("Device renamed successfully")));
    EXPECT_EQ(f.world.bloc->state().status, BindStatus::idle()); // reset for the next screen
    // The field now equals the session's new name, so there is no change left to submit.
    EXPECT_FALSE(section->renameButton()->isEnabled());
}

TEST(DeviceNamingSection, AFailedRenameKeepsTheTypedName)
{
    SectionFixture f(boundStore());
    auto* section = new DeviceNamingSection(f.world.bloc, f.sink(), f.win.host());
    f.win.put(section);
    settle();
    // The refusal has no text in either language, which brings out the general title checked
    // below.
    f.world.rest->refuse(ApiRoute::device_name_change,
                         RestClientException::customBackend(L10nText{QString(), QString()}, 500, QJsonObject{}));
    section->name().setText(QStringLiteral("Counter 3"));
    section->submit();
    settle();
    settle();
    EXPECT_EQ(section->name().text(), QStringLiteral("Counter 3"));
    EXPECT_TRUE(flashTitles().contains(QStringLiteral("Something went wrong!"))) << flashTitles().join('|').toStdString();
    EXPECT_EQ(f.world.snapshot()->deviceName, QStringLiteral("Front Till"));
    EXPECT_TRUE(section->renameButton()->isEnabled());
}
