/*
 * Runs the delivery orders page in a window, with a fake repository and a clock the tests move by
 * hand, and reads the result off its widgets. A test opens the page at a width, which picks the
 * wide or the compact shell, then puts an answer in the repository or an event in the bloc, lets
 * things settle, and checks cards, tabs, texts and colours. The fixture shares the window, bloc,
 * repository, log and clock between these steps, so the page has to be opened before orders are
 * loaded and deleted before the fixture is torn down. Counters for cards made and cards rebound
 * show whether a change touched one row or rebuilt the list.
 */
#include "features/delivery/view/page/orders_delivery_page.h"

#include "features/delivery/view/cards/delivery_carousel_cards.h"
#include "features/delivery/view/cards/delivery_order_cards.h"

#include "core/state/bloc_observer.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_motion.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "features/delivery/view/components/delivery_status_style.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "support/delivery_screen_fixture.h"
#include "support/delivery_view_fixtures.h"
#include "support/fake_driver_repositories.h"
#include "support/fake_reachability.h"
#include "support/fake_time.h"
#include "support/look_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QVariantAnimation>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// Order 1 gets the reference R1: the Arabic card test reads it as #R1, and the on-site test pairs
// the order with its group through it.
Order order(qint64 id, const QString& status, const QString& customer) { return plainOrder(id, status, customer); }

// The failure carries its message in English and Arabic, so one answer serves both language tests.
// The status decides what the page does with it: 400 opens the attendance prompt, while the 422
// used by refusalSnack() ends in a snack bar.
Failure refusedWith(int status)
{
    return Failure::ofRemoteCall(RestClientException::customBackend(L10nText{"Refused", "مرفوض"}, status, QJsonObject{}));
}

class DeliveryPageTest : public DeliveryScreenTest {
protected:
    OrdersDeliveryPage* page = nullptr;
    int prompts = 0;
    // Set each time the page asks for a prompt, and called by a test to tell the page that the
    // prompt has closed. It is empty until then, and calling an empty std::function throws, so a
    // test checks it before the first call.
    std::function<void()> closePrompt;

    // The page works on the bloc, realtime and clock of the base fixture, so it goes before the
    // base tears down. A test that deletes the page itself must set the pointer to null, which
    // makes this delete do nothing.
    void TearDown() override
    {
        delete page;
        page = nullptr;
        DeliveryScreenTest::TearDown();
    }

    // The page joins the layout before the window is shown, so its first showing already has the
    // width the window gives it. A second call in the same test needs the earlier page and the
    // window's layout removed first.
    void open(int width, const QString& lang = QStringLiteral("en"))
    {
        auto* l = dressWindow(width, lang);
        DeliveryPageServices services;
        services.clock = time.get();
        services.timers = time.get();
        // No real prompt is built: the request is counted and the page's callback kept, so the
        // prompt counts as open until a test calls closePrompt.
        services.openAttendancePrompt = [this](QWidget*, std::function<void()> closed) {
            ++prompts;
            closePrompt = std::move(closed);
        };
        page = new OrdersDeliveryPage(bloc, realtime, services, &window);
        l->addWidget(page);
        window.show();
        settle();
    }
    // Timers fire from the fake clock, and settling afterwards lets what they started reach the
    // widgets. A test can therefore stop one millisecond short of a wait and look.
    void advance(int ms)
    {
        time->advance(ms);
        settle();
    }
    // What the snack bar says after a refused load: the message alone, not the failure's log line.
    QString refusalSnack()
    {
        repo->orders = std::unexpected(refusedWith(422));
        bloc->add(OrdersDeliveryEvent::ListActiveOrders{});
        settle();
        QWidget* snack = ui::SnackBarMessenger::of(&window)->current();
        auto* text = snack ? snack->findChild<QLabel*>(QStringLiteral("snackMessage")) : nullptr;
        // With no snack bar on show the helper returns a marker text, so the caller's comparison
        // fails with a readable reason and no null pointer is followed.
        return text ? text->text() : QStringLiteral("<no snack bar>");
    }
    // Makes the given orders the repository's next answer and asks for them through the bloc, as a
    // real load would. The tabs are the same two whatever the orders are, all and pending, so
    // tests can index them as 0 and 1. The answer stays in place for later loads until it is
    // replaced.
    void load(BaseOrders withAction)
    {
        repo->orders = OrderResponseEntity{std::nullopt, {}, {}, std::move(withAction),
                                           {allStatusTab(), StatusTab{{"en", "pending"}, {"ar", "pending"}, {"type", "with_action"}}}};
        bloc->add(OrdersDeliveryEvent::ListActiveOrders{});
        settle();
    }
};

} // namespace

// Checks both sides of the limit: 919 is still compact and 920 is already wide. Crossing it builds
// the other shell, which asks for the list once more, hence the count relative to what the first
// shell asked. Going back to compact leaves no detail view at all, not a hidden one.
TEST_F(DeliveryPageTest, TheWideShellStartsAt920AndEachShellAsksForTheList)
{
    open(919);
    EXPECT_FALSE(page->showsWide());
    const int asked = log->count("listActiveOrders");
    EXPECT_GE(asked, 1);
    window.resize(920, 800);
    settle();
    EXPECT_TRUE(page->showsWide());
    EXPECT_EQ(log->count("listActiveOrders"), asked + 1);
    ASSERT_NE(page->detail(), nullptr); // the details stand beside the list
    EXPECT_TRUE(page->detail()->isVisible());
    window.resize(800, 800);
    settle();
    EXPECT_FALSE(page->showsWide());
    EXPECT_EQ(page->detail(), nullptr);
}

TEST_F(DeliveryPageTest, AWidePageIsBuiltOnceForItsWidthWhenFirstShown)
{
    // Shown inside a wide window: one shell, the wide one, not a compact one first for the width
    // the page has before its window's layout gives it its own.
    open(1200);
    EXPECT_TRUE(page->showsWide());
    // A shell asks for the list when it is built, so a compact shell built first and then replaced
    // would bring this to 2.
    EXPECT_EQ(log->count("listActiveOrders"), 1);
}

TEST_F(DeliveryPageTest, TheCompactListLiesOnASheetThatRisesWhenTheSearchTakesTheFocus)
{
    // Set before the page opens. With motion reduced, the sheet's size can be read straight after
    // the focus event, with no animation to wait for.
    env.setReduceMotion(true);
    open(600);
    ASSERT_TRUE(page->sheet() && page->sheetSize());
    EXPECT_TRUE(page->sheet()->sheet()->isAncestorOf(page->list()));
    EXPECT_TRUE(page->sheet()->sheet()->isAncestorOf(page->searchBar()));
    EXPECT_FALSE(page->sheet()->sheet()->isAncestorOf(page->findChild<DeliveryCarousel*>()));
    EXPECT_DOUBLE_EQ(page->sheetSize()->size(), 0.58);
    // The event is sent directly to the editor, so it arrives at once, does not depend on the
    // window being active, and can be repeated although the editor never lost the focus in
    // between.
    const auto focus = [this] {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(page->searchBar()->editor(), &in);
    };
    focus();
    EXPECT_DOUBLE_EQ(page->sheetSize()->size(), 0.98);
    EXPECT_EQ(page->sheetSize()->curve(), QEasingCurve::OutCubic) << "the sheet rises easing out";
    // Nearly at the top already: it stays.
    page->sheetSize()->jumpTo(0.975);
    focus();
    EXPECT_DOUBLE_EQ(page->sheetSize()->size(), 0.975);
    window.resize(1000, 800);
    settle();
    EXPECT_FALSE(page->sheet());
}

TEST_F(DeliveryPageTest, TheWideFootersSecondButtonIsTheWalletsWithItsGlyph)
{
    open(1000);
    auto* footer = page->findChild<ui::AppWideFooter*>(QStringLiteral("deliveryFooter"));
    ASSERT_TRUE(footer);
    // The cast gives null if the second button is of another kind, so the assertion below stops
    // the test before its icon is read.
    auto* wallet = qobject_cast<ui::FooterButton*>(footer->secondaryButton());
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->icon(), ui::AppIcon::wallet) << "the wallet's button, not the support headset";
    EXPECT_EQ(wallet->toolTip(), QStringLiteral("Wallet balance"));
}

TEST_F(DeliveryPageTest, TheFilterButtonCountsTheActiveFiltersInEitherShell)
{
    // Both shells run over one bloc and one window, so whatever a pass leaves in them is what the
    // next pass starts from.
    for (const int width : {1000, 600}) {
        SCOPED_TRACE(width);
        if (page) {
            delete page;
            page = nullptr;
            // Deleting a layout does not delete the widgets it manages, so the page is deleted on
            // its own first. The old layout has to go too, because a QWidget that still has one
            // does not accept another.
            delete window.layout();
        }
        open(width);
        load({order(1, "pending", "Noura")});
        DeliveryFilterButton* filter = page->filterButton();
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->badgeText(), QString());
        EXPECT_FALSE(filter->looksActive());
        OrderFilters f;
        f.payments = {OrderPaymentFilter::cod};
        f.kinds = {OrderKind::order};
        addEvent(*bloc, OrdersDeliveryEvent::ApplyFilters{f});
        settle();
        // The expected number comes from the filters' own activeCount(), so the badge is held to
        // the same count the filters report, not to a figure written here.
        EXPECT_EQ(filter->badgeText(), QString::number(f.activeCount()));
        EXPECT_TRUE(filter->looksActive());
        // The button is a different widget in each shell: the wide one has a button whose icon
        // takes the primary colour, the compact one an icon button that carries the count as its
        // badge.
        if (width >= OrdersDeliveryPage::kWideFrom) {
            ASSERT_TRUE(filter->button());
            EXPECT_EQ(filter->button()->iconPaintColor(), ui::kitEnv(&window)->theme().scheme.primary);
        } else {
            ASSERT_TRUE(filter->iconButton());
            EXPECT_EQ(filter->iconButton()->badgeText(), QString::number(f.activeCount()));
        }
        // Empty filters switch the button back to its plain look, and also leave the shared bloc
        // unfiltered for the second pass, which expects an empty badge at its start.
        addEvent(*bloc, OrdersDeliveryEvent::ApplyFilters{OrderFilters{}});
        settle();
        EXPECT_FALSE(filter->looksActive());
    }
}

TEST_F(DeliveryPageTest, ThePageHoldsTheLiveChangesWhileItStands)
{
    open(1000);
    // The page takes one hold on the live changes while it exists, and its destruction gives it
    // back. A hold left behind would keep the count at 1 after the delete.
    EXPECT_EQ(realtime->holderCount(), 1);
    delete page;
    page = nullptr;
    EXPECT_EQ(realtime->holderCount(), 0);
}

TEST_F(DeliveryPageTest, TabsCountEveryOrderAndTheListShowsItsCards)
{
    open(1000);
    // One order of the two is pending, so the tabs must differ: all counts 2 and pending counts 1.
    load({order(1, "pending", "Noura"), order(2, "complete", "Sami")});
    ASSERT_EQ(page->tabs().size(), 2);
    auto* all = qobject_cast<DeliveryStatusTab*>(page->tabs()[0]);
    auto* pending = qobject_cast<DeliveryStatusTab*>(page->tabs()[1]);
    ASSERT_TRUE(all && pending);
    EXPECT_TRUE(all->isSelected());
    // Each tab's count in the kit's badge beside its label, not written into the label.
    EXPECT_EQ(all->label(), QStringLiteral("all"));
    EXPECT_EQ(all->badge()->count(), 2);
    EXPECT_EQ(pending->label(), QStringLiteral("pending"));
    EXPECT_EQ(pending->badge()->count(), 1);
    EXPECT_EQ(all->labelColor(), ui::kitEnv(&window)->theme().scheme.primary);
    EXPECT_NE(pending->labelColor(), all->labelColor());
    EXPECT_EQ(page->resultCount()->text(), "2 Orders");
    EXPECT_EQ(page->list()->cards().size(), 2);
}

TEST_F(DeliveryPageTest, EmptyListsSayWhyAndALoadingOneShowsThePlaceholder)
{
    open(1000);
    load({});
    EXPECT_EQ(page->list()->emptyText(), "No assigned orders available at the moment");
    ASSERT_TRUE(page->list()->emptyState());
    EXPECT_TRUE(page->list()->emptyState()->animation()->isLoaded());
    // The list had loaded as empty just before. After a fresh start and a refused load it must
    // show the placeholder again, and no text saying that there are no orders, since that is not
    // known.
    repo->orders = std::unexpected(Failure::serverError());
    bloc->add(OrdersDeliveryEvent::Initialize{true, {OrderTarget::all}});
    bloc->add(OrdersDeliveryEvent::ListActiveOrders{});
    settle();
    EXPECT_TRUE(page->list()->showsPlaceholder());
    EXPECT_TRUE(page->list()->emptyText().isEmpty());
}

TEST_F(DeliveryPageTest, ASearchWithNothingFoundSaysSo)
{
    open(1000);
    load({order(1, "pending", "Noura")});
    bloc->add(OrdersDeliveryEvent::SearchOrder{"zzz"});
    advance(OrdersDeliveryBloc::kSearchDelayMs + 10);
    EXPECT_EQ(page->list()->emptyText(), "No Results Found");
    // The search's drawing, not the empty day's.
    auto* found = page->list()->emptyState()->animation();
    ASSERT_TRUE(found->isLoaded());
    // The frame is kept as an image because the empty state may be another widget after the next
    // load. Both drawings are rendered at the same frame and size, so a difference between the
    // images comes from the drawing itself.
    const QImage foundFrame = found->renderFrame(0, {80, 80});
    bloc->add(OrdersDeliveryEvent::ReturnLocalList{});
    load({});
    ASSERT_EQ(page->list()->emptyText(), "No assigned orders available at the moment");
    auto* day = page->list()->emptyState()->animation();
    ASSERT_TRUE(day->isLoaded());
    EXPECT_NE(foundFrame, day->renderFrame(0, {80, 80}));
}

TEST_F(DeliveryPageTest, ANewSelectionTurnsTheBordersOfTheSameCardsOver150Ms)
{
    open(1000);
    SubGroup group;
    group.referenceNumber = QStringLiteral("G9");
    group.orders = {plainSubOrder(31, "on the way"), plainSubOrder(32, "on the way")};
    load({order(1, "pending", "Noura"), order(2, "pending", "Sami"), group});
    // Keeps the widget pointers from before the selection. Comparing this list with a later one
    // shows whether the cards are the same objects, not just cards with equal content.
    const auto cards = page->list()->cards();
    ASSERT_EQ(cards.size(), 3);
    auto* first = qobject_cast<DeliveryOrderCard*>(cards[0]);
    auto* second = qobject_cast<DeliveryOrderCard*>(cards[1]);
    auto* rows = qobject_cast<DeliveryGroupCard*>(cards[2]);
    ASSERT_TRUE(first && second && rows);
    // Finds the card's running selection motion and sets it to a chosen moment. It must be called
    // after the selection has changed, while the motion still runs; setting it to its full
    // duration also finishes it. A failed assertion in here leaves the lambda, not the test.
    const auto run = [](QWidget* card, int ms) {
        auto* motion = ui::runningMotion(card, QStringLiteral("selection"));
        ASSERT_TRUE(motion);
        EXPECT_EQ(motion->duration(), DeliveryCardFrame::kSelectionChangeMs);
        // The motion runs on the real clock: held, so a slow machine cannot move it on between looks.
        motion->pause();
        motion->setCurrentTime(ms);
    };

    // Selects the order as the bloc's state holds it, so the selection matches an entry of the
    // shown list.
    bloc->add(OrdersDeliveryEvent::SelectOrder{std::get<Order>(bloc->state().activeOrders.list[0])});
    settle();
    EXPECT_EQ(page->list()->cards(), cards); // marked in place, not built again
    EXPECT_TRUE(first->isSelected());
    run(first, 0);
    EXPECT_DOUBLE_EQ(first->selection(), 0.0);
    run(first, DeliveryCardFrame::kSelectionChangeMs / 2);
    EXPECT_GT(first->selection(), 0.0);
    EXPECT_LT(first->selection(), 1.0);
    run(first, DeliveryCardFrame::kSelectionChangeMs);
    EXPECT_DOUBLE_EQ(first->selection(), 1.0);

    // Selecting a sub-order moves the mark from a whole card to one row inside the group card. The
    // first card's motion runs back to 0, and the sibling row and the second card stay unmarked.
    bloc->add(OrdersDeliveryEvent::SelectOrder{group.orders[1]});
    settle();
    EXPECT_FALSE(first->isSelected());
    run(first, DeliveryCardFrame::kSelectionChangeMs);
    EXPECT_DOUBLE_EQ(first->selection(), 0.0);
    EXPECT_FALSE(second->isSelected());
    EXPECT_FALSE(rows->rows()[0]->isSelected());
    ASSERT_TRUE(rows->rows()[1]->isSelected());
    run(rows->rows()[1], DeliveryCardFrame::kSelectionChangeMs);
    EXPECT_DOUBLE_EQ(rows->rows()[1]->selection(), 1.0);
}

TEST_F(DeliveryPageTest, CardsDrawTheirStatusGlyphAndEachSubOrderItsNextStep)
{
    open(1000);
    SubGroup group;
    group.referenceNumber = QStringLiteral("G9");
    // Three statuses in a fixed order give three different end glyphs: the scanner for ready for
    // pickup, the check for complete, and the truck for on the way.
    group.orders = {plainSubOrder(31, "ready for pickup"), plainSubOrder(32, "complete"), plainSubOrder(33, "on the way")};
    load({order(1, "on the way", "Noura"), group});
    const auto cards = page->list()->cards();
    ASSERT_EQ(cards.size(), 2);
    auto* mark = cards[0]->findChild<DeliveryGlyph*>(QStringLiteral("statusGlyph"));
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->icon(), ui::AppIcon::truck);
    EXPECT_EQ(mark->color(), statusStyle("en", std::nullopt, QStringLiteral("on the way")).color);
    ASSERT_TRUE(cards[1]->findChild<DeliveryGlyph*>(QStringLiteral("parcelGlyph")));
    QList<ui::AppIcon> trailing;
    for (auto* row : qobject_cast<DeliveryGroupCard*>(cards[1])->rows())
        trailing << row->findChild<DeliveryGlyph*>(QStringLiteral("trailingGlyph"))->icon();
    EXPECT_EQ(trailing, (QList<ui::AppIcon>{ui::AppIcon::qrScanner, ui::AppIcon::checkCircle, ui::AppIcon::truck}));
}

TEST_F(DeliveryPageTest, ACardBarsEachSubOrderAndShowsTheDriversOwnInTheirStatusColours)
{
    Order o = order(1, "on the way", "Noura");
    o.totalPrice = QStringLiteral("149.50");
    // The third value says whether the sub-order is the driver's own. Progress counts all five, of
    // which 11 and 12 are complete, so it reads 2/5. The status labels count the driver's own
    // four, 11, 13, 14 and 15: the first three are named and the last becomes +1.
    for (const auto& [id, status, mine] : {std::tuple{11, "complete", true}, std::tuple{12, "complete", false},
                                           std::tuple{13, "picked up", true}, std::tuple{14, "ready for pickup", true},
                                           std::tuple{15, "picked up", true}})
        o.subOrders << plainSubOrder(id, QString::fromLatin1(status), mine);
    open(1000);
    load({o});
    auto* card = qobject_cast<DeliveryOrderCard*>(page->list()->cards().value(0));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->progressText(), QStringLiteral("2/5"));
    ASSERT_TRUE(card->progressBars());
    const auto bars = card->progressBars()->bars();
    ASSERT_EQ(bars.size(), 5);
    QList<bool> filled;
    for (const auto& [r, on] : bars)
        filled << on;
    EXPECT_EQ(filled, (QList<bool>{true, true, false, false, false}));
    // The first three of the driver's own, then how many more; each status in its own colour.
    QStringList statuses;
    for (auto* l : card->findChildren<QLabel*>(QStringLiteral("subOrderStatus"))) {
        statuses << l->text();
        EXPECT_EQ(l->palette().color(QPalette::WindowText), statusStyle("en", std::nullopt, l->text()).color) << l->text().toStdString();
    }
    EXPECT_EQ(statuses, (QStringList{"complete", "picked up", "ready for pickup"}));
    bool more = false;
    for (auto* l : card->findChildren<QLabel*>())
        more = more || l->text() == QLatin1String("+1");
    EXPECT_TRUE(more);
    // The total with the riyal's glyph, not a currency word.
    auto* total = card->findChild<ui::SarPrice*>(QStringLiteral("cardTotal"));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->amount(), QStringLiteral("149.50"));
    for (auto* l : card->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QLatin1String("SAR"))) << l->text().toStdString();
}

TEST_F(DeliveryPageTest, InArabicACardStartsAtTheRightAndItsRouteRunsDownTheRight)
{
    Order o = order(1, "on the way", "Noura Al-Harbi");
    o.subOrders = {plainSubOrder(11, "complete"), plainSubOrder(12, "picked up")};
    open(1000, QStringLiteral("ar"));
    load({o});
    auto* card = qobject_cast<DeliveryOrderCard*>(page->list()->cards().value(0));
    ASSERT_TRUE(card);
    // Qt mirrors AlignRight to the left in a right-to-left layout unless AlignAbsolute is set with
    // it. Both flags are therefore checked: without the second, the text would stand at the left
    // side of the card.
    for (const char* name : {"cardReference", "cardCustomer"}) {
        auto* label = card->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(label) << name;
        EXPECT_TRUE(label->alignment() & Qt::AlignRight) << name << ": a Latin text still starts beside its icon";
        EXPECT_TRUE(label->alignment() & Qt::AlignAbsolute) << name;
    }
    // U+2066 and U+2069 are the invisible marks that isolate a left-to-right run inside Arabic
    // text. They are removed so that the visible characters alone are compared.
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("cardReference"))->text().remove(QChar(0x2066)).remove(QChar(0x2069)),
              QStringLiteral("#R1"));
    auto* route = card->route();
    ASSERT_TRUE(route);
    EXPECT_GT(route->startDot().x(), route->width() / 2.0) << "the rail stands at the start, the right";
    EXPECT_LT(route->startDot().y(), route->endDot().y()) << "from the pickup down to the drop-off";
    // The first bar, the first done, stands at the right.
    const auto bars = card->progressBars()->bars();
    ASSERT_EQ(bars.size(), 2);
    EXPECT_TRUE(bars[0].second);
    EXPECT_GT(bars[0].first.left(), bars[1].first.left());
}

TEST_F(DeliveryPageTest, OneLiveChangeRebindsOneRowInPlace)
{
    BaseOrders many;
    for (int i = 1; i <= 300; ++i) {
        Order o = order(i, "pending", QStringLiteral("Customer %1").arg(i));
        // All orders start with the same time, so a change can be sent as clearly newer: 10
        // seconds for the first order, 20 for the one that has to overtake it.
        o.updatedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
        many << o;
    }
    open(1000);
    load(many);
    DeliveryOrdersList* list = page->list();
    ASSERT_EQ(list->entries().size(), 300);
    const int made = list->cardsMade();
    EXPECT_LT(made, 20) << "cards only for what the reader sees";
    // Sends a live update built from the order as it was first loaded. Ids start at 1 and the list
    // at 0, hence id - 1.
    const auto change = [&](int id, const char* status, int secs) {
        Order o = std::get<Order>(many[id - 1]);
        o.localizedStatus = {{"en", status}, {"ar", status}};
        o.updatedAt = o.updatedAt.addSecs(secs);
        addEvent(*bloc, OrdersDeliveryEvent::ApplyOrderChange{OrderOrSub{o}, OrderChangeType::updated, std::nullopt, true});
        settle();
    };
    // The first card changes where it stands: that one card is shown again, nothing is made.
    int rebound = list->cardsRebound();
    change(1, "picked up", 10);
    EXPECT_EQ(list->cardsMade(), made);
    EXPECT_EQ(list->cardsRebound(), rebound + 1);
    // The card is looked up with the order as first loaded, so the lookup must still find it after
    // its status and time have changed.
    auto* first = qobject_cast<DeliveryOrderCard*>(list->cardOf(many[0]));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->order().status(), QStringLiteral("picked up"));
    // One far down the list moves to the front: one card for it, the rest keep theirs.
    rebound = list->cardsRebound();
    change(250, "picked up", 20);
    // Making a card and reusing one both count as work, so the sum of the two may grow by one at
    // most. The figure from the start still serves for cards made, since the first change made
    // none.
    EXPECT_LE(list->cardsMade() + list->cardsRebound() - made - rebound, 1);
    ASSERT_TRUE(qobject_cast<DeliveryOrderCard*>(list->cards().value(0)));
    EXPECT_EQ(qobject_cast<DeliveryOrderCard*>(list->cards().value(0))->order().id, 250);
    // A width change lays the same cards out again.
    const QList<QWidget*> before = list->cards();
    const int madeBefore = list->cardsMade();
    window.resize(1300, 800);
    settle();
    EXPECT_EQ(list->cardsMade(), madeBefore);
    EXPECT_EQ(list->cards().value(0), before.value(0));
}

TEST_F(DeliveryPageTest, OneLiveChangeOfAGroupsOnSiteOrderRebindsTheGroupsRowInPlace)
{
    // On the pending tab the on-site order R1 is not shown but its pending sub-order's group is,
    // its header leading to that order as the lists hold it now.
    Order onSite = order(1, "on the way", QStringLiteral("Customer 1"));
    onSite.shippingMethod = QStringLiteral("On Site Delivery");
    onSite.updatedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    open(1000);
    load({onSite, SubGroup{"R1", {plainSubOrder(11, "pending")}}, order(2, "pending", QStringLiteral("Customer 2"))});
    addEvent(*bloc, OrdersDeliveryEvent::FilteredStatus{StatusTab{{"en", "pending"}, {"ar", "pending"}, {"type", "with_action"}}, false});
    settle();
    DeliveryOrdersList* list = page->list();
    // Looks the group's row up afresh at each call, because a pointer taken before a live change
    // may not point at the current entry afterwards.
    const auto groupRow = [&]() -> const DeliveryListEntry* {
        for (const DeliveryListEntry& e : list->entries())
            if (std::holds_alternative<SubGroup>(*e.entry))
                return &e;
        return nullptr;
    };
    ASSERT_TRUE(groupRow());
    ASSERT_TRUE(groupRow()->onSiteMain);
    EXPECT_EQ(groupRow()->onSiteMain->status(), QStringLiteral("on the way"));
    const int made = list->cardsMade();
    const int rebound = list->cardsRebound();
    Order picked = onSite;
    picked.localizedStatus = {{"en", "picked up"}, {"ar", "picked up"}};
    picked.updatedAt = onSite.updatedAt.addSecs(5);
    // The changed order has no row of its own under this filter. Its change must still reach the
    // group's row, whose header shows that order.
    addEvent(*bloc, OrdersDeliveryEvent::ApplyOrderChange{OrderOrSub{picked}, OrderChangeType::updated, std::nullopt, true});
    settle();
    ASSERT_TRUE(groupRow());
    ASSERT_TRUE(groupRow()->onSiteMain);
    EXPECT_EQ(groupRow()->onSiteMain->status(), QStringLiteral("picked up"));
    EXPECT_EQ(list->cardsMade(), made);
    EXPECT_EQ(list->cardsRebound(), rebound + 1) << "the group's card alone is shown again";
}

TEST_F(DeliveryPageTest, AnAddedOrRemovedOrderIsOneRowInPlace)
{
    BaseOrders many;
    for (int i = 1; i <= 100; ++i)
        many << order(i, "pending", QStringLiteral("Customer %1").arg(i));
    open(1000);
    load(many);
    DeliveryOrdersList* list = page->list();
    const int made = list->cardsMade();
    const int rebound = list->cardsRebound();
    // This card follows the whole test: it stands at index 1, moves to 2 when an order arrives in
    // front of it, and returns to 1 when that order is removed. The same pointer each time means
    // it was moved and not replaced.
    QWidget* second = list->cards().value(1);
    // A new order at the front: one card for it, the others stay the widgets they were.
    Order fresh = order(500, "pending", QStringLiteral("Newcomer"));
    addEvent(*bloc, OrdersDeliveryEvent::ApplyOrderChange{OrderOrSub{fresh}, OrderChangeType::created, std::nullopt, true});
    settle();
    EXPECT_EQ(list->entries().size(), 101);
    EXPECT_LE(list->cardsMade() + list->cardsRebound() - made - rebound, 1);
    EXPECT_EQ(list->cards().value(2), second);
    // Its removal takes that card away and nothing else.
    const int madeThen = list->cardsMade();
    addEvent(*bloc, OrdersDeliveryEvent::ApplyOrderChange{OrderOrSub{fresh}, OrderChangeType::deleted, std::nullopt, true});
    settle();
    EXPECT_EQ(list->entries().size(), 100);
    EXPECT_EQ(list->cardsMade(), madeThen);
    EXPECT_EQ(list->cards().value(1), second);
}

TEST_F(DeliveryPageTest, ATypedSearchFiltersTheRowsInPlaceOncePerPause)
{
    BaseOrders many;
    for (int i = 1; i <= 300; ++i)
        many << order(i, "pending", QStringLiteral("Customer %1").arg(i));
    open(600);
    load(many);
    DeliveryOrdersList* list = page->list();
    const int made = list->cardsMade();
    int published = 0;
    QObject::connect(bloc.get(), &BlocBase::stateChanged, page, [&] {
        // Adds one for each published state in which a search is active and its list is loaded, so
        // states on the way to the result are not counted.
        published += bloc->state().activeSearch && bloc->state().activeOrders.isLoaded();
    });
    // The compact field sends every key; the container waits for the pause.
    auto* editor = page->searchBar()->editor();
    // Ten keys, 100 ms apart, each coming before the container's wait has run out. The wait starts
    // again with each key, and one list is published after the last.
    for (const QChar ch : QStringLiteral("customer 1")) {
        QTest::keyClicks(editor, QString(ch));
        advance(100);
    }
    advance(OrdersDeliveryBloc::kSearchDelayMs);
    EXPECT_EQ(published, 1) << "one list for the pause, not one per key";
    // The search ignores case and matches parts of a name. Among 1 to 300, "customer 1" fits 1, 10
    // to 19 and 100 to 199, which is 1 + 10 + 100 = 111.
    EXPECT_EQ(list->entries().size(), 111);
    // The cards the list had show the filtered rows: the few made are for the taller sheet the
    // search raised, not one per found order.
    auto* first = qobject_cast<DeliveryOrderCard*>(list->cards().value(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->order().id, 1);
    EXPECT_LE(list->cardsMade() - made, 4);
}

TEST_F(DeliveryPageTest, ThreeLettersWithinTheWaitSendOneSearchWithAllThree)
{
    open(1000);
    load({order(1, "pending", "Noura"), order(2, "pending", "Sami")});
    // Forgets what opening and loading logged, so the counts below cover the typing alone.
    log->events.clear();
    auto* editor = page->searchBar()->editor();
    editor->setFocus();
    QTest::keyClicks(editor, "no");
    // The wide field has its own wait of 400 ms, which each key restarts. The u comes at 200 ms,
    // so nothing is sent by 599 ms and the search goes out at 600. Without the restart it would
    // have gone at 400 with two letters.
    advance(200);
    QTest::keyClicks(editor, "u");
    advance(399);
    EXPECT_EQ(log->count("searchOrder"), 0);
    advance(1);
    EXPECT_EQ(log->count("searchOrder"), 1);
    // The bloc waits once more after it receives the search, so the filtered list can be read only
    // after this second pause.
    advance(OrdersDeliveryBloc::kSearchDelayMs + 10);
    ASSERT_EQ(bloc->state().activeOrders.list.size(), 1);
    EXPECT_EQ(std::get<Order>(bloc->state().activeOrders.list[0]).id, 1);
}

TEST_F(DeliveryPageTest, ARefusalOf400OpensOneAttendancePromptAtATime)
{
    open(1000);
    repo->orders = std::unexpected(refusedWith(400));
    // Each call is a fresh load that is refused with 400. The second call comes while the prompt
    // counts as open and must not open another; after closePrompt() the next refusal may.
    const auto refuse = [this] {
        bloc->add(OrdersDeliveryEvent::Initialize{true, {OrderTarget::all}});
        bloc->add(OrdersDeliveryEvent::ListActiveOrders{});
        settle();
    };
    refuse();
    EXPECT_EQ(prompts, 1);
    refuse();
    EXPECT_EQ(prompts, 1);
    ASSERT_TRUE(closePrompt);
    closePrompt();
    refuse();
    EXPECT_EQ(prompts, 2);
    closePrompt();
}

TEST_F(DeliveryPageTest, AnyOtherRefusalSaysItsMessageInEnglish)
{
    open(1000, QStringLiteral("en"));
    EXPECT_EQ(refusalSnack(), QStringLiteral("Refused"));
    // A refusal other than 400 is told in the snack bar and must not bring up the attendance
    // prompt as well.
    EXPECT_EQ(prompts, 0);
}

TEST_F(DeliveryPageTest, AnyOtherRefusalSaysItsMessageInArabic)
{
    open(1000, QStringLiteral("ar"));
    EXPECT_EQ(refusalSnack(), QStringLiteral("مرفوض"));
}

TEST_F(DeliveryPageTest, ServerTextIsShownAsItsCharacters)
{
    open(1000);
    load({order(1, "pending", "<b>Noura</b>")});
    bool found = false;
    // A QLabel guesses its format by default and would draw this name as bold text. Its text()
    // gives the same string either way, so the format is what proves that the tags are shown as
    // characters. The flag keeps the test from passing when no label holds the name.
    for (auto* label : page->list()->findChildren<QLabel*>())
        if (label->text() == "<b>Noura</b>") {
            found = true;
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    EXPECT_TRUE(found);
}

TEST_F(DeliveryPageTest, ACompactChipShowsTheNameOnlyAndItsTapClearsTheSearch)
{
    open(600);
    load({order(1, "pending", "Noura")});
    ASSERT_FALSE(page->showsWide());
    ASSERT_EQ(page->tabs().size(), 2);
    // Counted tabs are the wide shell's; the compact chips carry the name only.
    EXPECT_EQ(page->tabs()[1]->findChild<QLabel*>()->text(), "pending");
    auto* editor = page->searchBar()->editor();
    editor->setText("x");
    settle();
    // Cleared after the typing, so the one filteredStatus event counted below comes from the tap.
    log->events.clear();
    QTest::mouseClick(page->tabs()[1], Qt::LeftButton);
    settle();
    EXPECT_EQ(log->events.filter("filteredStatus").size(), 1);
    EXPECT_TRUE(editor->text().isEmpty());
}

TEST_F(DeliveryPageTest, ACardsTimeLeftCountsDownEachSecondAndTurnsToDelayed)
{
    Order running = order(1, "on the way", "Noura");
    // The period ends two seconds from now on the fake clock, which gives 00:02. Three seconds
    // later it is one second over, hence Delayed 00:01. The finished order has the same period and
    // shows no time at all, so its status decides that, not its deadline.
    running.deliveryPeriod = DeliveryPeriod{QString(), time->now().addSecs(2).toString(Qt::ISODateWithMs)};
    Order finished = order(2, "complete", "Sami");
    finished.deliveryPeriod = running.deliveryPeriod;
    open(1000);
    load({running, finished});
    const auto cards = page->list()->cards();
    ASSERT_EQ(cards.size(), 2);
    auto* card = qobject_cast<DeliveryOrderCard*>(cards[0]);
    ASSERT_TRUE(card && card->timeLeft());
    EXPECT_EQ(*card->timeLeft(), "00:02");
    advance(3000);
    EXPECT_EQ(*card->timeLeft(), "Delayed 00:01");
    EXPECT_FALSE(qobject_cast<DeliveryOrderCard*>(cards[1])->timeLeft());
}
