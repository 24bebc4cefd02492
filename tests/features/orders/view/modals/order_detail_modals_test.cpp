// GCC 12 reports a false maybe-uninitialized inside the std::expected copies of the scripted answers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "modal_world.h"

#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "features/orders/view/components/recording_orders_bloc.h"
#include "features/orders/view/detail/orders_detail_pane.h"
#include "features/orders/view/modals/order_detail_modals.h"
#include "features/orders/view/page/orders_page.h"
#include "features/orders/view/page/orders_page_parts.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;
using tavrin::testing::settle;

namespace {

using E = OrdersEvent;

// Gathers the texts of labels that are not hidden somewhere below their window. isVisibleTo
// ignores whether the window itself is shown, so an unshown window still gives its texts.
QStringList labelTexts(const QWidget* root)
{
    QStringList out;
    for (const QLabel* l : root->findChildren<QLabel*>())
        if (l->isVisibleTo(root->window()))
            out << l->text();
    return out;
}

const E::LoadOrderDetail* detailRequest(const OrdersEvent::Variant& e) { return std::get_if<E::LoadOrderDetail>(&e); }

} // namespace

// Midnight and noon are the edges of the twelve-hour clock: 00:05 becomes 12:05 AM, 12:00 stays
// 12:00 PM, and 13:30 becomes 1:30 PM. Arabic changes the day-half marker but keeps the word
// Today. Older dates print day-month-year without leading zeros, as in 2-1-2026 for 2 January.
TEST(SubOrderCreationText, TwelveHourClockWithTodayInBothLanguages)
{
    // Today and Yesterday follow the calendar date, not elapsed hours: 23:59 on the 14th is barely
    // twelve hours before this noon and still counts as Yesterday.
    const QDateTime now(QDate(2026, 1, 15), QTime(12, 0));
    struct Case {
        QDateTime created;
        bool arabic;
        QString expected;
    };
    const std::vector<Case> cases{
        {QDateTime(QDate(2026, 1, 15), QTime(0, 5)), false, QStringLiteral("Today 12:05 AM")},
        {QDateTime(QDate(2026, 1, 15), QTime(13, 30)), false, QStringLiteral("Today 1:30 PM")},
        {QDateTime(QDate(2026, 1, 15), QTime(12, 0)), false, QStringLiteral("Today 12:00 PM")},
        {QDateTime(QDate(2026, 1, 15), QTime(11, 59)), false, QStringLiteral("Today 11:59 AM")},
        {QDateTime(QDate(2026, 1, 15), QTime(0, 5)), true, QStringLiteral("Today 12:05 ص")},
        {QDateTime(QDate(2026, 1, 15), QTime(13, 30)), true, QStringLiteral("Today 1:30 م")},
        {QDateTime(QDate(2026, 1, 14), QTime(23, 59)), false, QStringLiteral("Yesterday 11:59 PM")},
        {QDateTime(QDate(2026, 1, 2), QTime(9, 7)), false, QStringLiteral("2-1-2026 9:07 AM")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.created.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(subOrderCreationText(c.created, FormatContext{c.arabic, now}), c.expected);
    }
}

// The drawer over the container: the seed shows at once, with the creation time on the slice's clock.
TEST(SubOrderDrawer, ShowsTheSeedWithItsDriverRouteAndTime)
{
    ModalWorld w;
    // This is the day of the window's fake clock, hence Today in the expected text.
    const OrderPtr sub = drawerSub({.createdAt = QDateTime(QDate(2026, 1, 15), QTime(13, 30))});
    showSubOrderDetail(&w.look.window, *w.bloc, {}, nullptr, sub);
    settle();
    auto* drawer = w.shown<SubOrderDetailsDrawer>();
    ASSERT_TRUE(drawer);
    EXPECT_FALSE(drawer->progressBar()) << "a full seed needs no fetch";
    EXPECT_EQ(drawer->findChild<QLabel*>(QStringLiteral("creationTime"))->text(), QStringLiteral("Today 1:30 PM"));
    EXPECT_EQ(fieldValue(drawer, QStringLiteral("Order ID")), QStringLiteral("#311"));
    EXPECT_EQ(fieldValue(drawer, QStringLiteral("Driver Name")), QStringLiteral("Sami Al-Qahtani"));
    EXPECT_EQ(fieldValue(drawer, QStringLiteral("From")), QStringLiteral("Olaya Branch"));
    EXPECT_EQ(fieldValue(drawer, QStringLiteral("To")), QStringLiteral("Malqa Store"));
    // The list compares whole strings, so the two leading spaces are part of the match.
    EXPECT_TRUE(labelTexts(drawer).contains(QStringLiteral("  Shipping Details")));
    EXPECT_FALSE(drawer->findChild<QWidget*>(QStringLiteral("detailNoteSection")));
    EXPECT_FALSE(drawer->findChild<QWidget*>(QStringLiteral("orderPickupQrSection")));
    EXPECT_EQ(drawer->findChildren<QWidget*>(QStringLiteral("orderDetailItemCard")).size(), 2);
}

// Covers how the drawer picks driver values: phone_number wins over phone, phone steps in when
// phone_number is missing, and a missing or blank text gives a dash. A name of two spaces counts
// as blank, so a check for an empty string alone would not do.
TEST(SubOrderDrawer, DriverValuesFallBack)
{
    struct Case {
        const char* what;
        std::optional<QJsonObject> driver;
        QString name, phone;
    };
    const QString dash = QStringLiteral("—");
    const std::vector<Case> cases{
        {"phone without phone_number", QJsonObject{{"name", "Sami"}, {"phone", "0501112233"}}, "Sami", "0501112233"},
        {"phone_number before phone", QJsonObject{{"name", "Sami"}, {"phone_number", "0551"}, {"phone", "0502"}}, "Sami", "0551"},
        {"no name", QJsonObject{{"phone_number", "0551"}}, dash, "0551"},
        {"blank texts", QJsonObject{{"name", "  "}, {"phone_number", ""}}, dash, dash},
        {"no driver", std::nullopt, dash, dash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LookWindow look;
        const DetailContext ctx = detailContextFor(&look.window, false);
        // Built directly on the stack, without navigator or container. It is declared after look
        // and ctx, so it is destroyed before them.
        SubOrderDetailsDrawer drawer(drawerSub({.driver = c.driver}), false, false, ctx);
        EXPECT_EQ(fieldValue(&drawer, QStringLiteral("Driver Name")), c.name);
        EXPECT_EQ(fieldValue(&drawer, QStringLiteral("Phone Number")), c.phone);
    }
}

// A note holding markup shows its characters; the pickup code gets its section.
TEST(SubOrderDrawer, NoteIsPlainTextAndPickupCodeShows)
{
    LookWindow look;
    const DetailContext ctx = detailContextFor(&look.window, false);
    SubOrderDetailsDrawer drawer(drawerSub({.note = QStringLiteral("<b>x</b><img src=\"https://evil.example/p.png\">"),
                                            .qr = QStringLiteral("SUB-311")}),
                                 false, false, ctx);
    auto* note = drawer.findChild<QLabel*>(QStringLiteral("noteText"));
    ASSERT_TRUE(note);
    // Qt labels guess the format by default, and this text would be taken for rich text, so the
    // format is checked as well as the string.
    EXPECT_EQ(note->textFormat(), Qt::PlainText);
    EXPECT_EQ(note->text(), QStringLiteral("<b>x</b><img src=\"https://evil.example/p.png\">"));
    EXPECT_TRUE(drawer.findChild<QWidget*>(QStringLiteral("orderPickupQrSection")));
}

// A sub-order that is not full shows at once with the progress bar, then the fetched copy.
TEST(SubOrderDrawer, PartialSeedShowsProgressUntilTheDetailArrives)
{
    ModalWorld w;
    const OrderPtr seed = drawerSub({.full = false});
    // The answer is scripted before the modal opens, because opening sends the request. Seed and
    // fetched copy name different drivers, Sami Al-Qahtani and Huda, so the field tells which one
    // is on screen.
    auto hold = w.repo->detail.held(FetchedOrder{drawerSub({.driver = QJsonObject{{"name", "Huda"}}})});
    showSubOrderDetail(&w.look.window, *w.bloc, {}, nullptr, seed);
    settle();
    auto* drawer = w.shown<SubOrderDetailsDrawer>();
    ASSERT_TRUE(drawer);
    EXPECT_TRUE(drawer->progressBar());
    EXPECT_EQ(fieldValue(drawer, QStringLiteral("Driver Name")), QStringLiteral("Sami Al-Qahtani"));
    // Until this call the fetch stays pending, which keeps the loading stage open for the checks
    // above.
    hold->release();
    settle();
    // The arriving detail rebuilds the content, so the drawer is looked up again; the earlier
    // pointer may refer to a deleted widget.
    drawer = w.shown<SubOrderDetailsDrawer>();
    ASSERT_TRUE(drawer);
    EXPECT_FALSE(drawer->progressBar());
    EXPECT_EQ(fieldValue(drawer, QStringLiteral("Driver Name")), QStringLiteral("Huda"));
    ASSERT_EQ(w.repo->detailCalls.size(), 1u);
    // A sub-order is requested by its own id under the kind sub_order, not through its parent
    // 1042.
    EXPECT_EQ(w.repo->detailCalls[0], std::make_pair(qint64(311), QStringLiteral("sub_order")));
}

// Without a seed the modal shows the spinner until the detail arrives.
TEST(MainOrderModal, OpensWithoutSeedOnASpinnerThenTheDetail)
{
    ModalWorld w;
    auto hold = w.repo->detail.held(FetchedOrder{mainOrderWith({})});
    showMainOrderDetail(&w.look.window, *w.bloc, {}, nullptr, 1042, nullptr);
    settle();
    auto* modal = w.shown<MainOrderDetailsModal>();
    ASSERT_TRUE(modal);
    EXPECT_TRUE(modal->spinner());
    EXPECT_FALSE(modal->scrollArea());
    hold->release();
    settle();
    modal = w.shown<MainOrderDetailsModal>();
    ASSERT_TRUE(modal);
    EXPECT_FALSE(modal->spinner());
    // The arrived order needs neither sign of loading: the spinner stands for no order yet, the
    // progress bar for an order still being completed.
    EXPECT_FALSE(modal->progressBar());
    ASSERT_TRUE(modal->scrollArea());
    EXPECT_EQ(fieldValue(modal, QStringLiteral("Order ID")), QStringLiteral("#ORD-1042"));
    EXPECT_EQ(fieldValue(modal, QStringLiteral("Payment Method")), QStringLiteral("cash"));
    EXPECT_EQ(fieldValue(modal, QStringLiteral("Shipment method")), QStringLiteral("Home Delivery"));
    EXPECT_TRUE(modal->findChild<QWidget*>(QStringLiteral("detailClientSection")));
    EXPECT_TRUE(modal->findChild<QWidget*>(QStringLiteral("detailPricingFooter")));
    EXPECT_EQ(modal->findChildren<QWidget*>(QStringLiteral("orderDetailItemCard")).size(), 2);
    ASSERT_EQ(w.repo->detailCalls.size(), 1u);
    EXPECT_EQ(w.repo->detailCalls[0], std::make_pair(qint64(1042), QStringLiteral("order")));
}

// A list-page seed shows at once under the progress bar; a failed fetch leaves it without the bar.
TEST(MainOrderModal, PartialSeedStaysWhenTheFetchFails)
{
    ModalWorld w;
    auto hold = w.repo->detail.held(fail(Failure::serverError()));
    // The list-page order carries id 1, so its reference reads #ORD-1 before and after the failed
    // fetch.
    showMainOrderDetail(&w.look.window, *w.bloc, {}, nullptr, 1, cardOrder({}));
    settle();
    auto* modal = w.shown<MainOrderDetailsModal>();
    ASSERT_TRUE(modal);
    EXPECT_TRUE(modal->progressBar());
    EXPECT_EQ(fieldValue(modal, QStringLiteral("Order ID")), QStringLiteral("#ORD-1"));
    hold->release();
    settle();
    modal = w.shown<MainOrderDetailsModal>();
    ASSERT_TRUE(modal);
    EXPECT_FALSE(modal->progressBar());
    // The error text belongs to the case without an order; with a seed on screen the failure shows
    // no message.
    EXPECT_FALSE(modal->errorLabel());
    EXPECT_EQ(fieldValue(modal, QStringLiteral("Order ID")), QStringLiteral("#ORD-1"));
}

// An error that is present but empty and an absent error both fall back to the generic text in the
// window's language, while a non-empty error is shown as it came. The markup case checks that the
// error text is displayed, not interpreted.
TEST(MainOrderModal, FailedLoadWithoutSeedShowsTheErrorOrTheGenericText)
{
    struct Case {
        const char* lang;
        std::optional<QString> error;
        QString expected;
    };
    const std::vector<Case> cases{
        {"en", QString(), QStringLiteral("Something went wrong!")},
        {"ar", QString(), QStringLiteral("حدث خطأ ما !")},
        {"en", std::nullopt, QStringLiteral("Something went wrong!")},
        {"en", QStringLiteral("<b>Order not found</b>"), QStringLiteral("<b>Order not found</b>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        ModalWorld w(1000, 900, false, c.lang);
        // The recording container is driven by hand through set(), which gives exact control over
        // the error text in the state.
        RecordingOrdersBloc bloc;
        showMainOrderDetail(&w.look.window, bloc, {}, nullptr, 7, nullptr);
        settle();
        OrdersState s;
        // Loading comes first, then the section with loading off and still no order. The modal
        // reads that second state as a failure, even when error is nullopt.
        s.detail = OrderDetailSection{nullptr, true, std::nullopt};
        bloc.set(s);
        s.detail = OrderDetailSection{nullptr, false, c.error};
        bloc.set(s);
        settle();
        auto* modal = w.shown<MainOrderDetailsModal>();
        ASSERT_TRUE(modal);
        ASSERT_TRUE(modal->errorLabel());
        EXPECT_EQ(modal->errorLabel()->text(), c.expected);
        EXPECT_EQ(modal->errorLabel()->textFormat(), Qt::PlainText);
    }
}

// The real container's failure: an empty error text gives the generic message.
TEST(MainOrderModal, ContainerFailureWithoutSeedShowsTheGenericText)
{
    ModalWorld w;
    // Here the answer is ready at once instead of held, so one settle carries the request and its
    // failure through the container.
    w.repo->detail.answer(fail(Failure::serverError()));
    showMainOrderDetail(&w.look.window, *w.bloc, {}, nullptr, 1042, nullptr);
    settle();
    auto* modal = w.shown<MainOrderDetailsModal>();
    ASSERT_TRUE(modal);
    ASSERT_TRUE(modal->errorLabel());
    EXPECT_EQ(modal->errorLabel()->text(), QStringLiteral("Something went wrong!"));
}

// Shows that the sub-orders section depends on the list being non-empty, and that clicks inside
// the modal do not stack a second one. Both open callbacks feed one counter, so opening either
// kind would be noticed.
TEST(MainOrderModal, SubOrdersSectionOnlyWithSubOrdersAndNeverOpensAnother)
{
    int opened = 0;
    OrderDetailEnv env;
    env.showSubOrderDetail = [&](QWidget*, ConfigPtr, OrderPtr) { ++opened; };
    env.showMainOrderDetail = [&](QWidget*, ConfigPtr, qint64, OrderPtr) { ++opened; };
    {
        // The inner scope closes this window before the next world is built; env and the captured
        // counter outlive both.
        ModalWorld w;
        showMainOrderDetail(&w.look.window, *w.bloc, env, nullptr, 1042, mainOrderWith({}));
        settle();
        auto* modal = w.shown<MainOrderDetailsModal>();
        ASSERT_TRUE(modal);
        EXPECT_FALSE(modal->findChild<QWidget*>(QStringLiteral("subOrderTile")));
        EXPECT_FALSE(modal->findChild<QWidget*>(QStringLiteral("subOrderRow")));
    }
    ModalWorld w;
    showMainOrderDetail(&w.look.window, *w.bloc, env, nullptr, 1042,
                        mainOrderWith({.subOrders = {subOrderWith({}), subOrderWith({.id = 312})}}));
    settle();
    auto* modal = w.shown<MainOrderDetailsModal>();
    ASSERT_TRUE(modal);
    const auto tiles = modal->findChildren<QWidget*>(QStringLiteral("subOrderTile"));
    ASSERT_EQ(tiles.size(), 2);
    // The point is 4 pixels above the lower edge at mid-width, so the tile itself is clicked,
    // apart from the reference clicks below.
    QTest::mouseClick(tiles[0], Qt::LeftButton, {}, QPoint(tiles[0]->width() / 2, tiles[0]->height() - 4));
    const auto refs = modal->findChildren<QWidget*>(QStringLiteral("copyText"));
    ASSERT_FALSE(refs.isEmpty());
    // Clicks the references too, since in the page's detail pane a click on one opens the drawer.
    for (QWidget* ref : refs)
        QTest::mouseClick(ref, Qt::LeftButton, {}, QPoint(4, ref->height() / 2));
    settle();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(w.modals()->depth(), 1);
}

// 1000 wide: a 480 side sheet at the start edge whose sections take their compact forms.
TEST(MainOrderModal, WideWindowGivesAStartSideSheetWithCompactSections)
{
    // The start edge depends on the language: left in English, so x is 0, and right in Arabic, so
    // x is 1000 - 480 = 520.
    for (const char* lang : {"en", "ar"}) {
        SCOPED_TRACE(lang);
        ModalWorld w(1000, 900, false, lang);
        showMainOrderDetail(&w.look.window, *w.bloc, {}, nullptr, 1042,
                            mainOrderWith({.subOrders = {subOrderWith({})}}));
        settle();
        QWidget* panel = w.panel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->width(), 480);
        EXPECT_EQ(panel->height(), 900);
        const QPoint at = panel->mapTo(&w.look.window, QPoint(0, 0));
        EXPECT_EQ(at.x(), QLatin1String(lang) == QLatin1String("ar") ? 520 : 0);
        auto* modal = w.shown<MainOrderDetailsModal>();
        ASSERT_TRUE(modal);
        // Tiles are the compact form of a sub-order; the page's detail pane in a 1280 wide window
        // uses subOrderRow instead.
        EXPECT_TRUE(modal->findChild<QWidget*>(QStringLiteral("subOrderTile")));
        EXPECT_FALSE(modal->findChild<QWidget*>(QStringLiteral("subOrderRow")));
        auto* info = modal->findChild<ui::AppSectionCard*>(QStringLiteral("modalOrderInfo"));
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->hasShell());
    }
}

// The cards take their modal form from a window of 640; below they are the plain compact cards.
TEST(MainOrderModal, CardsAreModalFrom640)
{
    // One width on either side of 640, with the expected form as a flag that hasShell must equal.
    for (const auto& [width, modalForm] : std::vector<std::pair<int, bool>>{{620, false}, {700, true}}) {
        SCOPED_TRACE(width);
        ModalWorld w(width);
        showMainOrderDetail(&w.look.window, *w.bloc, {}, nullptr, 1042, mainOrderWith({}));
        settle();
        auto* modal = w.shown<MainOrderDetailsModal>();
        ASSERT_TRUE(modal);
        for (const char* name : {"modalOrderInfo", "detailClientSection", "modalItemsCard"}) {
            auto* card = modal->findChild<ui::AppSectionCard*>(QLatin1String(name));
            ASSERT_TRUE(card) << name;
            EXPECT_EQ(card->hasShell(), modalForm) << name;
        }
    }
}

// On a phone-sized window both open as bottom sheets; the main one takes 85 % of the window.
TEST(OrderDetailModals, CompactWindowOpensBottomSheets)
{
    ModalWorld w(420, 800);
    showMainOrderDetail(&w.look.window, *w.bloc, {}, nullptr, 1042, mainOrderWith({}));
    settle();
    QWidget* panel = w.panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->width(), 420);
    EXPECT_EQ(panel->mapTo(&w.look.window, QPoint(0, panel->height())).y(), 800);
    auto* modal = w.shown<MainOrderDetailsModal>();
    ASSERT_TRUE(modal);
    // The height has two bounds: 85 % of the window, 680 here, and 90 % less 110, which is 720 -
    // 110 = 610. The smaller one counts, so an 800 high window gives 610.
    EXPECT_EQ(modal->height(), std::min(int(800 * 0.85), int(800 * 0.9) - 110));
    // panel() reads the top modal, so the first sheet is closed before the drawer opens and the
    // next checks measure the drawer.
    w.modals()->pop();
    settle();

    // A single item keeps the drawer short enough to stay under the 720 limit checked below.
    showSubOrderDetail(&w.look.window, *w.bloc, {}, nullptr, drawerSub({.items = {item(1, 1)}}));
    settle();
    panel = w.panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->width(), 420);
    EXPECT_LT(panel->height(), 800 * 0.9) << "the drawer takes only the height it needs";
}

// The request is compared by id, kind and seed. The kind follows the order rather than the
// function called, as the last case shows: a main order passed to showSubOrderDetail is requested
// as order with id 55.
TEST(OrderDetailModals, OpeningSendsTheLoadAndClosingSendsNothing)
{
    struct Case {
        const char* what;
        std::function<void(QWidget*, RecordingOrdersBloc&)> open;
        E::LoadOrderDetail expected;
    };
    // The open lambdas capture these by reference, so they must outlive the table. The same
    // pointers serve as the expected seeds.
    const OrderPtr parent = mainOrderWith({});
    const OrderPtr sub = drawerSub({});
    const OrderPtr mainAsRow = cardOrder({.id = 55});
    const std::vector<Case> cases{
        {"main with seed", [&](QWidget* f, RecordingOrdersBloc& b) { showMainOrderDetail(f, b, {}, nullptr, 1042, parent); },
         E::LoadOrderDetail{1042, QStringLiteral("order"), parent}},
        {"main without seed", [&](QWidget* f, RecordingOrdersBloc& b) { showMainOrderDetail(f, b, {}, nullptr, 9, nullptr); },
         E::LoadOrderDetail{9, QStringLiteral("order"), nullptr}},
        {"sub-order", [&](QWidget* f, RecordingOrdersBloc& b) { showSubOrderDetail(f, b, {}, nullptr, sub); },
         E::LoadOrderDetail{311, QStringLiteral("sub_order"), sub}},
        {"main order in a sub-order's place", [&](QWidget* f, RecordingOrdersBloc& b) { showSubOrderDetail(f, b, {}, nullptr, mainAsRow); },
         E::LoadOrderDetail{55, QStringLiteral("order"), mainAsRow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModalWorld w;
        RecordingOrdersBloc bloc;
        c.open(&w.look.window, bloc);
        settle();
        ASSERT_EQ(bloc.events.size(), 1u);
        const auto* load = detailRequest(bloc.events[0]);
        ASSERT_TRUE(load);
        EXPECT_EQ(*load, c.expected);
        EXPECT_EQ(w.modals()->depth(), 1);
        w.modals()->pop();
        settle();
        EXPECT_EQ(w.modals()->depth(), 0);
        // Closing must add no event; the count still holds just the load from opening.
        EXPECT_EQ(bloc.events.size(), 1u);
    }
}

// The content is rebuilt when the detail section changes, never for another part of the state.
TEST(OrderDetailModals, RebuildsOnlyWhenTheDetailChanges)
{
    ModalWorld w;
    RecordingOrdersBloc bloc;
    // A partial seed opens in the loading state, the same section the container would set, so the
    // first set() below brings no change.
    const OrderPtr sub = drawerSub({.full = false});
    showSubOrderDetail(&w.look.window, bloc, {}, nullptr, sub);
    settle();
    // The follower sits inside the panel and counts how often it built its content.
    auto* follower = w.shown<OrderDetailFollower>();
    ASSERT_TRUE(follower);
    const int builds = follower->buildCount();
    ASSERT_TRUE(w.shown<SubOrderDetailsDrawer>()->progressBar()) << "the seed at once, loading";
    OrdersState s;
    s.detail = OrderDetailSection{sub, true, std::nullopt};
    bloc.set(s); // what the container sets on taking the request: the same section
    // Another dataset and a running resend flow change the state but not its detail section, so
    // the build count must stay.
    s.activeDataset = OrderDataset::subOrders;
    s.resendFlow = OperationFlow::loading(QStringLiteral("resend_otp"));
    bloc.set(s);
    settle();
    EXPECT_EQ(follower->buildCount(), builds);
    // s still carries the earlier changes, so loading is the one difference and accounts for
    // exactly one more build.
    s.detail.loading = false;
    bloc.set(s);
    settle();
    EXPECT_EQ(follower->buildCount(), builds + 1);
    auto* drawer = w.shown<SubOrderDetailsDrawer>();
    ASSERT_TRUE(drawer);
    EXPECT_FALSE(drawer->progressBar());
}

// When the detail holds no order the drawer shows its spinner box.
TEST(SubOrderDrawer, SpinnerWhileTheDetailHoldsNoOrder)
{
    ModalWorld w;
    RecordingOrdersBloc bloc;
    showSubOrderDetail(&w.look.window, bloc, {}, nullptr, drawerSub({}));
    settle();
    EXPECT_TRUE(w.shown<SubOrderDetailsDrawer>()) << "the seed shows at once";
    OrdersState s;
    // Loading with a null order replaces the seed that was on screen, so the drawer gives way to
    // the spinner box.
    s.detail = OrderDetailSection{nullptr, true, std::nullopt};
    bloc.set(s);
    settle();
    auto* box = w.shown<QWidget>(QStringLiteral("drawerSpinner"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->width(), 480);
    EXPECT_TRUE(box->findChild<ui::AppSpinner*>());
    EXPECT_FALSE(w.shown<SubOrderDetailsDrawer>());
}

// A former order in the container never shows while the new one is asked for.
TEST(MainOrderModal, OpensOnItsOwnSeedNotOnTheFormerDetail)
{
    ModalWorld w;
    RecordingOrdersBloc bloc;
    OrdersState s;
    // A finished section for another order, set before the modal opens. Following it would show
    // order 999 instead of the spinner for 1042, whose request has no answer yet.
    s.detail = OrderDetailSection{drawerSub({.id = 999}), false, std::nullopt};
    bloc.set(s);
    showMainOrderDetail(&w.look.window, bloc, {}, nullptr, 1042, nullptr);
    settle();
    auto* modal = w.shown<MainOrderDetailsModal>();
    ASSERT_TRUE(modal);
    EXPECT_TRUE(modal->spinner());
    EXPECT_FALSE(modal->errorLabel());
}

// The page's detail pane opens the drawer from a sub-order row.
TEST(OrderDetailModals, DetailPaneOfThePageOpensTheDrawer)
{
    ModalWorld w(1280, 900);
    const OrderPtr sub = subOrderWith({});
    const OrderPtr main = mainOrderWith({.subOrders = {sub}});
    OrderResponseEntity page;
    page.orders = {main};
    // The page is scripted before LoadTab asks for it, and the tab is settled before SelectOrder
    // picks an order from it.
    w.repo->orders.answer(std::move(page));
    w.bloc->add(E::LoadTab{OrderDataset::all, QStringLiteral("all"), true});
    settle();
    w.bloc->add(E::SelectOrder{main});
    settle();

    OrdersPageServices services;
    services.clock = &w.look.time;
    services.timers = &w.look.time;
    OrdersPageParts parts = ordersPageParts(services);
    auto* v = new QVBoxLayout(&w.look.window);
    v->addWidget(parts.detailPane(OrdersBodyContext{w.bloc, nullptr}, &w.look.window));
    settle();
    auto* pane = w.look.window.findChild<OrdersDetailPane*>();
    ASSERT_TRUE(pane && pane->body());
    auto* row = pane->findChild<QWidget*>(QStringLiteral("subOrderRow"));
    ASSERT_TRUE(row);
    // The reference is searched within the row, then its copyText within the reference, so the
    // click lands on this sub-order's text and not on the main order's.
    auto* ref = row->findChild<QWidget*>(QStringLiteral("orderReference"));
    ASSERT_TRUE(ref);
    ref = ref->findChild<QWidget*>(QStringLiteral("copyText"));
    ASSERT_TRUE(ref);
    QTest::mouseClick(ref, Qt::LeftButton, {}, QPoint(4, ref->height() / 2));
    settle();
    ASSERT_EQ(w.modals()->depth(), 1);
    EXPECT_TRUE(w.shown<SubOrderDetailsDrawer>());
    // Pointer equality: the container's detail holds the same order object that was put in the
    // main order's list.
    EXPECT_EQ(w.bloc->state().detail.order, sub);
    w.modals()->pop();
    settle();
}
