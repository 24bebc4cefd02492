/*
 * Checks who may enter the panel, how it is left, how it divides itself by width, and how its
 * section list behaves. PanelFixture takes the stored session, whether administrator mode is on
 * and the window width, then builds blocs, environment, window and page in that order. The order
 * matters because the page decides on access when it is built. Tests then act on the page's
 * widgets and read its state, the counters for its two callbacks and the record of sections it
 * asked content for.
 */
#include "core/app_session/view/app_session_scope.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/admin/view/pages/admin_panel_page.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::admin;
using namespace tavrin::authenticate;
using namespace tavrin::session::testing;
using tavrin::testing::settle;

namespace {

// The permission that lets a personal device into the panel without a separate administrator
// login.
const QString kChangeLocation = QStringLiteral("change device location");

class AcceptingAdmin final : public AdminAccessRepository {
public:
    QCoro::Task<Result<UserEntity>> adminLogin(LoginParams) override
    {
        UserEntity u;
        u.token = QStringLiteral("pat-1");
        co_return u;
    }
};

// Sends only the release, at a point just inside the widget, so it suits widgets that act on
// release. Delivery is synchronous, so the event can live on the stack.
void click(QWidget* w)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), w->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// The panel in a window under a session scope, with the working sections stood in by labels.
struct PanelFixture {
    std::shared_ptr<FakeSessionRepository> repo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    std::shared_ptr<AppSessionBloc> session;
    std::shared_ptr<AdminSessionBloc> admin;
    // Declared before the window, which is given its address, and therefore destroyed after it.
    ui::KitEnvironment env;
    QWidget window;
    // host and page end up in the window's layouts and are deleted with it, so these pointers
    // carry no ownership.
    QWidget* host = nullptr;
    AdminPanelPage* page = nullptr;
    int closes = 0;
    int accessRequests = 0;
    // Sections in the order the page asked for their content; a section missing here was never
    // requested.
    QList<AdminSection> built;

    PanelFixture(AppSessionSnapshot stored, bool adminActive, int width)
    {
        tokens->yieldOnHydrate = false;
        // Stored before the session bloc is built, and settled after it, so that the page finds
        // the intended device.
        repo->stored = std::move(stored);
        session = std::make_shared<AppSessionBloc>(repo, tokens);
        settle();
        admin = std::make_shared<AdminSessionBloc>(std::make_shared<AdminUseCase>(std::make_shared<AcceptingAdmin>()), session);
        if (adminActive) {
            admin->add(AdminSessionEvent::LoginRequested::of(adminLoginParams("boss@example.com", "pw")));
            // Without this wait the page could be built before the login had taken effect, and
            // would then refuse access for good.
            settle();
        }
        // The expected texts in these tests are English. With motion reduced, changes such as a
        // card's hover apply at once, so tests need no waiting; the hover test switches motion
        // back on.
        env.setLanguage("en");
        env.setReduceMotion(true);
        ui::setKitEnv(&window, &env);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        host = new QWidget;
        auto* hl = new QVBoxLayout(host);
        hl->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new AppSessionScope(session, host));
        // The width is set before the page exists, so its first layout already falls on the
        // intended side of the breakpoint.
        window.resize(width, 760);
        // Lets show() run, so that the window is laid out at its real size without appearing on
        // the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        settle();
        AdminSectionContent content = [this](AdminSection s, CrumbSink crumbs, QWidget* parent) -> QWidget* {
            built << s;
            // The sink may be empty, so it is tested before use. The extra crumb "inner" lets a
            // test tell crumbs set by the section from those the panel sets itself.
            if (crumbs)
                crumbs({sectionTitle(s, false), QStringLiteral("inner")});
            return new QLabel(QStringLiteral("content of ") + toString(s), parent);
        };
        // The first callback asks for the panel to be closed, the second for the access guard;
        // both only count here.
        page = new AdminPanelPage(admin, content, host, {[this] { ++closes; }, [this] { ++accessRequests; }});
        hl->addWidget(page);
        settle();
    }
};

AppSessionSnapshot storeDevice() { return snapshot(DeviceMode::store, tenant("acme"), location(1)); }

// Both personal modes hold the permission. Only the pure personal device has no location; any
// other mode is bound to location 1.
AppSessionSnapshot personalDevice(DeviceMode mode)
{
    return snapshot(mode, tenant("acme", {kChangeLocation}), mode == DeviceMode::personal ? std::nullopt : std::optional(location(1)));
}

} // namespace

TEST(AdminPanel, WithoutTheRightTheRedirectHandsOverToTheGuard)
{
    PanelFixture f(storeDevice(), false, 1280);
    // An empty optional would mean that no decision was made, so its presence is checked before
    // its value is read.
    ASSERT_TRUE(f.page->accessAllowed().has_value());
    EXPECT_FALSE(*f.page->accessAllowed());
    EXPECT_NE(f.page->findChild<QWidget*>(QStringLiteral("adminAccessRedirect")), nullptr);
    EXPECT_EQ(f.accessRequests, 1);
    // The refused page builds no section list, so nothing of the panel shows behind the redirect.
    EXPECT_EQ(f.page->sectionList(), nullptr);
    // Becoming an administrator later does not change the decision of this page.
    f.admin->add(AdminSessionEvent::LoginRequested::of(adminLoginParams("boss@example.com", "pw")));
    settle();
    EXPECT_FALSE(*f.page->accessAllowed());
    EXPECT_EQ(f.page->sectionList(), nullptr);
}

TEST(AdminPanel, OnAStoreDeviceTheExitPillEndsAdminModeAndCloses)
{
    PanelFixture f(storeDevice(), true, 1280);
    ASSERT_TRUE(*f.page->accessAllowed());
    EXPECT_FALSE(f.page->personalMode());
    EXPECT_EQ(f.page->backButton(), nullptr);
    ASSERT_NE(f.page->exitPill(), nullptr);
    EXPECT_EQ(f.page->exitPill()->label(), QStringLiteral("Exit admin"));
    f.page->exitPill()->tap();
    settle();
    // The pill does two things, and both are checked: administrator mode ends, and the page asks
    // once to be closed.
    EXPECT_EQ(f.admin->state(), AdminSessionState::idle());
    EXPECT_EQ(f.closes, 1);
}

TEST(AdminPanel, InThePersonalModesThereIsABackButtonAndNoExitPill)
{
    for (DeviceMode mode : {DeviceMode::personal, DeviceMode::locationPersonal}) {
        PanelFixture f(personalDevice(mode), true, 1280);
        ASSERT_TRUE(*f.page->accessAllowed()) << int(mode);
        EXPECT_TRUE(f.page->personalMode());
        EXPECT_EQ(f.page->exitPill(), nullptr);
        QWidget* back = f.page->backButton();
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->isHidden());
        qobject_cast<QAbstractButton*>(back)->click();
        settle();
        EXPECT_EQ(f.closes, 1);
        EXPECT_TRUE(f.admin->state().isActive()); // leaving keeps administrator mode
    }
    // The session's own permission opens the panel without administrator mode.
    PanelFixture bySession(personalDevice(DeviceMode::locationPersonal), false, 1280);
    EXPECT_TRUE(*bySession.page->accessAllowed());
}

TEST(AdminPanel, SplitsAtTheBreakpointWithLocationBindingSelected)
{
    // 920 is the narrowest width that splits and 919, further down, the widest that does not, so
    // the pair fixes the breakpoint exactly.
    PanelFixture wide(storeDevice(), true, 920);
    EXPECT_TRUE(wide.page->isSplit());
    ASSERT_NE(wide.page->detail(), nullptr);
    EXPECT_EQ(wide.page->selected(), AdminSection::locationBinding);
    EXPECT_TRUE(wide.page->sectionList()->entryFor(AdminSection::locationBinding)->property("selected").toBool());
    // The section sets its own crumbs under the root.
    EXPECT_EQ(wide.page->detail()->breadcrumb()->shownTexts(),
              (QStringList{QStringLiteral("Admin settings"), QStringLiteral("Location binding"), QStringLiteral("inner")}));

    // Nothing is open on a narrow window until a card is tapped, so there is no detail and no
    // entry is marked as selected.
    PanelFixture narrow(storeDevice(), true, 919);
    EXPECT_FALSE(narrow.page->isSplit());
    EXPECT_EQ(narrow.page->detail(), nullptr);
    for (QWidget* e : narrow.page->sectionList()->entries())
        EXPECT_FALSE(e->property("selected").toBool());
    // A card opens its section in a sheet.
    click(narrow.page->sectionList()->entryFor(AdminSection::deviceNaming));
    settle();
    ASSERT_NE(narrow.page->sectionSheet(), nullptr);
    EXPECT_NE(narrow.page->sectionSheet()->findChild<AdminSectionDetail*>(), nullptr);
    EXPECT_EQ(narrow.built.last(), AdminSection::deviceNaming);
}

TEST(AdminPanel, ListsTheCategoriesThatHaveSections)
{
    PanelFixture f(storeDevice(), true, 1280);
    // AdminCategory also has integrations, but no section belongs to it, so its header is left
    // out.
    EXPECT_EQ(f.page->sectionList()->headers(),
              (QStringList{QStringLiteral("Device"), QStringLiteral("Tenant administration"), QStringLiteral("System")}));
    EXPECT_EQ(f.page->sectionList()->entries().size(), 6);
}

TEST(AdminPanel, SectionsNotBuiltYetShowThePlaceholder)
{
    PanelFixture f(storeDevice(), true, 1280);
    click(f.page->sectionList()->entryFor(AdminSection::accounting));
    settle();
    EXPECT_EQ(f.page->selected(), AdminSection::accounting);
    ASSERT_TRUE(f.page->detail()->isPlaceholder());
    auto* sentence = f.page->detail()->findChild<QLabel*>(QStringLiteral("comingSoonSentence"));
    ASSERT_NE(sentence, nullptr);
    EXPECT_EQ(sentence->text(), QStringLiteral("Accounting will be configurable from here in an upcoming release."));
    EXPECT_FALSE(f.built.contains(AdminSection::accounting)); // the composition is not asked for it
    // crumbs() leaves out the root, unlike shownTexts(), which begins with "Admin settings". The
    // placeholder has no section to set crumbs, so the panel supplies the title.
    EXPECT_EQ(f.page->detail()->breadcrumb()->crumbs(), QStringList{QStringLiteral("Accounting")});
}

TEST(AdminPanel, BadgesShrinkToTheirIconBelowTheBreakpoint)
{
    PanelFixture narrow(storeDevice(), true, 919);
    ASSERT_NE(narrow.page->exitPill(), nullptr);
    EXPECT_TRUE(narrow.page->exitPill()->iconOnly());
    // With the label gone, the tooltip is what still tells the user what the icon does.
    EXPECT_EQ(narrow.page->exitPill()->toolTip(), QStringLiteral("Exit admin"));
    PanelFixture wide(storeDevice(), true, 920);
    EXPECT_FALSE(wide.page->exitPill()->iconOnly());
}

TEST(AdminPanel, EachSectionShowsItsOwnIcon)
{
    PanelFixture f(storeDevice(), true, 1280);
    const std::vector<std::pair<AdminSection, QString>> icons{
        {AdminSection::locationBinding, QStringLiteral("mapPin")},
        {AdminSection::deviceNaming, QStringLiteral("desktopComputer")},
        {AdminSection::usersAndPermissions, QStringLiteral("users")},
        {AdminSection::accounting, QStringLiteral("banknotes")},
        {AdminSection::generalSettings, QStringLiteral("cog")},
        {AdminSection::systemCompany, QStringLiteral("officeBuilding")},
    };
    for (const auto& [section, icon] : icons) {
        // Looked up inside the section's own entry, because each entry uses the same object name
        // for its icon.
        auto* tile = f.page->sectionList()->entryFor(section)->findChild<QWidget*>(QStringLiteral("sectionIcon"));
        ASSERT_NE(tile, nullptr) << toString(section).toStdString();
        EXPECT_EQ(tile->property("icon").toString(), icon) << toString(section).toStdString();
    }
}

TEST(AdminPanel, HoveringACardTintsItAndSlidesItsChevronIn120Milliseconds)
{
    {
        PanelFixture f(storeDevice(), true, 700);
        // The fixture reduces motion, which would skip the animation this part measures.
        f.env.setReduceMotion(false);
        QWidget* card = f.page->sectionList()->entryFor(AdminSection::accounting);
        ASSERT_NE(card, nullptr);
        auto* chevron = card->findChild<QWidget*>(QStringLiteral("sectionChevron"));
        auto* animation = card->findChild<QVariantAnimation*>();
        ASSERT_NE(chevron, nullptr);
        ASSERT_NE(animation, nullptr);
        // The resting offset is read instead of assumed, so the checks cover only the movement:
        // 4.0 out on entering and exactly back to rest on leaving.
        const double rest = chevron->property("slide").toDouble();

        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), card->mapToGlobal(QPointF(4, 4)));
        QCoreApplication::sendEvent(card, &enter);
        EXPECT_EQ(animation->duration(), 120);
        // Waits for the end value and not for 120 milliseconds, since a loaded machine may deliver
        // the animation's ticks late.
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return card->property("hover").toDouble() == 1.0; }));
        EXPECT_EQ(chevron->property("slide").toDouble() - rest, 4.0) << "towards the end side";

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(card, &leave);
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return card->property("hover").toDouble() == 0.0; }));
        EXPECT_EQ(chevron->property("slide").toDouble(), rest);

        // Without animations the card follows the pointer at once.
        f.env.setReduceMotion(true);
        // The same enter event is sent again; sendEvent does not take it over. The value is read
        // straight after it with no waiting, so a running animation would fail the check.
        QCoreApplication::sendEvent(card, &enter);
        EXPECT_EQ(card->property("hover").toDouble(), 1.0);
    }
}

TEST(AdminSections, TextFormsAndOrder)
{
    EXPECT_EQ(toString(AdminSection::systemCompany), QStringLiteral("AdminSection.systemCompany"));
    EXPECT_EQ(toString(AdminCategory::integrations), QStringLiteral("AdminCategory.integrations"));
    // Has to grow with each new section, as do the entry count and the icon table above.
    EXPECT_EQ(allAdminSections().size(), 6);
    // Of the six sections only location binding and device naming are finished, so isSoon must be
    // true for the other four. A section that gains real content has to be added to this
    // condition.
    for (AdminSection s : allAdminSections())
        EXPECT_EQ(isSoon(s), s != AdminSection::locationBinding && s != AdminSection::deviceNaming) << toString(s).toStdString();
}
