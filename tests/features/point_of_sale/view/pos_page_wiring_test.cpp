// The till's pages as the app builds them: through the slice's own page hook over the locator the
// injection container fills, on an empty local database. Each row uses one hook of the till and
// checks what the screen shows for it, so a hook the product leaves unset fails here even where a
// screen test sets it itself.
#include "../../../app/root/wired_pages.h"

#include "core/components/database/database.h"
#include "core/printing/view/printer_config_modal.h"
#include "features/point_of_sale/view/closing/close_session_modal.h"
#include "features/point_of_sale/view/customers/customers_page.h"
#include "features/point_of_sale/view/history/order_history_page.h"
#include "features/point_of_sale/view/payment/payment_collection_pane.h"
#include "features/point_of_sale/view/payment/payment_pane.h"
#include "features/point_of_sale/view/pos_pages.h"
#include "features/point_of_sale/view/scanner/scanner_overlay.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/near_pay_bloc.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/till/order_pane.h"
#include "features/point_of_sale/view/till/till_shell.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::pos;

namespace {

// The till's routes over a page that is not the till's, on the app's own empty database.
struct WiredTill : tavrin::testing::WiredPages {
    WiredTill() : WiredPages(QSize(1440, 900))
    {
        registerPointOfSalePages(*nav, app.sl);
        window.show();
        nav->go(AppRoute::designSystem);
        nav->push(AppRoute::posLanding);
        settle();
    }
    [[nodiscard]] till::PosShellPage* till() const { return qobject_cast<till::PosShellPage*>(nav->currentPage()); }
    [[nodiscard]] std::shared_ptr<PosOrdersBloc> orders() { return scope->read<PosOrdersBloc>(); }
    // A tab with one line, on the step asked.
    void sellOneLine(PosViewMode mode)
    {
        PosItemEntity item;
        item.id = 1;
        item.name = QStringLiteral("Water");
        item.price = 5;
        orders()->add(orders_event::CreateNewOrder{});
        orders()->add(orders_event::AddItem{item});
        orders()->add(orders_event::SwitchView{mode});
        settle();
    }
    void tapOption(const QList<ui::SettingOptionConfig>& options, const QString& title)
    {
        for (const auto& o : options)
            if (o.title == title) {
                o.onTap();
                settle();
                return;
            }
        ADD_FAILURE() << "no option " << title.toStdString();
    }
};

struct WiringRow {
    const char* hook;
    std::function<void(WiredTill&)> check;
};

const std::vector<WiringRow>& wiringRows()
{
    static const std::vector<WiringRow> rows{
        {"scannerView: the scanner pill shows the scanner beside the cart",
         [](WiredTill& w) {
             w.till()->toggleScanner();
             w.settle();
             EXPECT_EQ(w.shown<scanner::ScannerOverlay>().size(), 1);
         }},
        {"paymentPane: the payment step shows the payment screen",
         [](WiredTill& w) {
             w.sellOneLine(PosViewMode::payment);
             EXPECT_EQ(w.shown<payment::PaymentPane>().size(), 1);
         }},
        {"collectionPane: the collecting step shows the collection screen",
         [](WiredTill& w) {
             w.sellOneLine(PosViewMode::collecting);
             EXPECT_EQ(w.shown<payment::PaymentCollectionPane>().size(), 1);
         }},
        {"printerSettings: Printer Settings opens the printer dialog",
         [](WiredTill& w) {
             w.tapOption(w.till()->settingsOptions(), QStringLiteral("Printer Settings"));
             EXPECT_EQ(w.shown<printing::PrinterConfigModal>().size(), 1);
         }},
        {"closeSession: Close Session opens the close-session sheet of the open session",
         [](WiredTill& w) {
             db::PosSessionsCompanion open;
             open.id = qint64(31);
             open.openedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
             open.status = QStringLiteral("open");
             open.openingCashAmount = qint64(100);
             ASSERT_TRUE(QCoro::waitFor(w.app.sl.get<db::AppDatabase>()->sessionDao().upsertRemoteSession(open)));
             w.tapOption(w.till()->settingsOptions(), QStringLiteral("Close Session"));
             EXPECT_TRUE(tavrin::testing::waitUntil([&] { return w.shown<closing::CloseSessionModal>().size() == 1; }, 10000));
         }},
        {"selectCustomer: the cart's customer button opens the customer sheet",
         [](WiredTill& w) {
             w.sellOneLine(PosViewMode::order);
             QPushButton* select = nullptr;
             for (auto* b : w.till()->findChildren<QPushButton*>())
                 if (b->isVisible() && b->text() == QStringLiteral("Select a customer"))
                     select = b;
             ASSERT_TRUE(select);
             select->click();
             w.settle();
             EXPECT_EQ(w.shown<QWidget>(QStringLiteral("posSelectCustomerContent")).size(), 1);
         }},
        {"confirmDelete: removing a sale asks in the till's own sheet",
         [](WiredTill& w) {
             w.sellOneLine(PosViewMode::order);
             w.till()->confirmDeleteTab(w.orders()->state().activeTab().order.id);
             w.settle();
             EXPECT_EQ(w.shown<QWidget>(QStringLiteral("confirmMessage")).size(), 1);
         }},
        {"go: Customers opens the customers page",
         [](WiredTill& w) {
             w.tapOption(w.till()->drawerOnlyOptions(), QStringLiteral("Customers"));
             EXPECT_TRUE(qobject_cast<customers::CustomersPage*>(w.nav->currentPage()));
         }},
        {"go: All Orders opens the order history",
         [](WiredTill& w) {
             w.tapOption(w.till()->drawerOnlyOptions(), QStringLiteral("All Orders"));
             EXPECT_TRUE(qobject_cast<history::OrderHistoryTablePage*>(w.nav->currentPage()));
         }},
        {"leave: Back leaves the till",
         [](WiredTill& w) {
             w.till()->handleBack();
             w.settle();
             EXPECT_EQ(w.nav->currentRoute(), AppRoute::designSystem);
         }},
    };
    return rows;
}

class TillPageWiring : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TillPageWiring, TheAppsTillShowsWhatTheHookDoes)
{
    const WiringRow& row = wiringRows()[GetParam()];
    SCOPED_TRACE(row.hook);
    WiredTill w;
    ASSERT_TRUE(w.till()) << "the hook builds the till";
    row.check(w);
}

INSTANTIATE_TEST_SUITE_P(Hooks, TillPageWiring, ::testing::Range<std::size_t>(0, wiringRows().size()));

// The till takes its containers from the scope the standing root shares, so the root's end
// closes them: no catalogue query or terminal retry outlives the screens.
TEST(TillPageScope, TheRootsEndClosesTheTillsContainers)
{
    WiredTill w;
    ASSERT_TRUE(w.till());
    EXPECT_TRUE(w.scope->has<PosOrdersBloc>());
    EXPECT_TRUE(w.scope->has<PosCatalogBloc>());
    EXPECT_TRUE(w.scope->has<PosCustomersBloc>());
    EXPECT_TRUE(w.scope->has<PosScannerBloc>());
    EXPECT_TRUE(w.scope->has<NearPayBloc>());
    auto orders = w.app.sl.get<PosOrdersBloc>();
    auto catalog = w.app.sl.get<PosCatalogBloc>();
    EXPECT_FALSE(orders->isClosed());
    w.scope->end();
    EXPECT_TRUE(orders->isClosed());
    EXPECT_TRUE(catalog->isClosed());
}

} // namespace
