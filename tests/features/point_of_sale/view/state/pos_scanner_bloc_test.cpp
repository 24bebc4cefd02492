/*
 * Runs the scanner bloc against a fake catalogue and fake time, with a real PosOrdersBloc
 * receiving the items it finds. A scanned code is cleaned, looked up and, when an item comes back,
 * handed to the callback that adds one to the order. Codes that arrive within 900 ms of an
 * accepted one, or during a running lookup, are dropped. Time moves only when a test advances it,
 * so these limits are checked without waiting.
 */
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"

#include "support/bloc_recorder.h"
#include "support/fake_time.h"

#include <QHash>
#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using tavrin::testing::FakeTime;
using State = PosScannerState;
namespace ev = scanner_event;

// A catalogue that knows a few codes; a lookup takes `lookupMs` of fake time.
class FakeCatalog final : public PosCatalogRepository {
public:
    explicit FakeCatalog(FakeTime& time) : m_time(time) {}
    // The watch and search calls return empty handles, since scanning goes through findByBarcode()
    // alone.
    pos::WatchHandle watchRootCategories(QObject*, ListSink<PosCategoryEntity>) override { return {}; }
    pos::WatchHandle watchSubcategories(int, QObject*, ListSink<PosCategoryEntity>) override { return {}; }
    pos::WatchHandle watchItemsByCategory(std::optional<int>, QObject*, ItemListSink) override { return {}; }
    pos::WatchHandle searchItems(const QString&, QObject*, ItemListSink) override { return {}; }
    pos::WatchHandle searchItemsInCategory(const QString&, int, QObject*, ItemListSink) override { return {}; }
    // The code is taken by value because a coroutine may suspend here, and a reference could then
    // outlive the caller's string. It is logged before the delay, so `looked` counts lookups that
    // began, finished or not.
    QCoro::Task<Result<std::optional<PosItemEntity>>> findByBarcode(QString barcode) override
    {
        looked << barcode;
        if (lookupMs > 0)
            co_await delay(m_time, lookupMs);
        if (failing)
            co_return fail(Failure::local(QStringLiteral("disk I/O error")));
        // An unknown code is a successful answer without an item, which keeps "not found" apart
        // from a failed lookup.
        if (!items.contains(barcode))
            co_return std::optional<PosItemEntity>();
        co_return std::optional<PosItemEntity>(items.value(barcode));
    }

    QHash<QString, PosItemEntity> items;
    QStringList looked;
    int lookupMs = 0;
    bool failing = false;

private:
    FakeTime& m_time;
};

class PosScannerBlocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PosItemEntity tea;
        tea.id = 5;
        tea.name = QStringLiteral("Tea");
        tea.price = 10;
        tea.barcode = QStringLiteral("6281000101");
        catalog->items.insert(*tea.barcode, tea);
        // The copy keeps the tea's own barcode but is stored under "999", and the fake looks items
        // up by that key.
        PosItemEntity paused = tea;
        paused.id = 6;
        paused.isActive = false;
        catalog->items.insert(QStringLiteral("999"), paused);
        // The order tab must exist before the first scan, because AddItem does nothing without
        // one.
        orders.add(orders_event::CreateNewOrder{});
        tavrin::testing::settle();
        bloc = std::make_unique<PosScannerBloc>(
            [this](const PosItemEntity& item, int qty) { orders.add(orders_event::AddItem{item, qty}); },
            std::make_shared<WatchCatalogUseCase>(catalog), time);
    }
    void scan(const QString& code)
    {
        bloc->add(ev::BarcodeReceived{code});
        tavrin::testing::settle();
    }

    // Members are destroyed in reverse order, so `bloc` goes first, while the catalogue, the clock
    // and the orders it uses still exist.
    FakeTime time;
    std::shared_ptr<FakeCatalog> catalog = std::make_shared<FakeCatalog>(time);
    PosOrdersBloc orders;
    std::unique_ptr<PosScannerBloc> bloc;
};

TEST_F(PosScannerBlocTest, ACleanedCodeIsLookedUpAndItsItemAddedOnce)
{
    tavrin::testing::BlocRecorder<PosScannerBloc> rec(*bloc);
    // Spaces inside the code are removed as well as the tab and line end around it.
    scan(QStringLiteral("\t628 100 0101\r\n"));
    EXPECT_EQ(catalog->looked, QStringList{QStringLiteral("6281000101")});
    EXPECT_EQ(rec.states().size(), 2u);
    EXPECT_EQ(rec.states().front(), State::searching(QStringLiteral("6281000101")));
    EXPECT_EQ(bloc->state().kind, State::Kind::found);
    EXPECT_EQ(orders.getItemQty(5), 1);

    // Scanned again after the cooldown: the line grows by one, found again.
    time.advance(900);
    scan(QStringLiteral("6281000101"));
    EXPECT_EQ(orders.getItemQty(5), 2);
    EXPECT_EQ(bloc->state().kind, State::Kind::found);
}

TEST_F(PosScannerBlocTest, CodesDuringTheCooldownOrALookupLeaveNoTrace)
{
    // Nothing is left of this code after cleaning. It starts neither a lookup nor the cooldown,
    // since the next scan is accepted with no time passed.
    scan(QStringLiteral(" \x01 "));
    EXPECT_TRUE(catalog->looked.isEmpty());
    EXPECT_EQ(bloc->state(), State::idle());

    scan(QStringLiteral("6281000101"));
    time.advance(500);
    scan(QStringLiteral("777")); // different, still inside the 900 ms
    EXPECT_EQ(catalog->looked.size(), 1);
    EXPECT_EQ(orders.getItemQty(5), 1);

    // A lookup slower than the cooldown keeps ignoring codes until it ends.
    catalog->lookupMs = 2000;
    // 500 + 400 = 900 ms since the accepted scan, so the limit itself already counts as over.
    time.advance(400);
    scan(QStringLiteral("777"));
    EXPECT_EQ(bloc->state(), State::searching(QStringLiteral("777")));
    // Halfway through the 2000 ms lookup. The 900 ms have passed, so it is the running lookup that
    // drops the next code.
    time.advance(1000);
    scan(QStringLiteral("6281000101"));
    EXPECT_EQ(catalog->looked.size(), 2);
    time.advance(1000);
    tavrin::testing::settle();
    EXPECT_EQ(bloc->state(), State::notFound(QStringLiteral("777")));
    EXPECT_EQ(orders.getItemQty(5), 1);
}

TEST_F(PosScannerBlocTest, InactiveItemsAreFoundFailuresReportedAndOpeningDoesNotTouchTheCooldown)
{
    scan(QStringLiteral("999"));
    // The scanner does not look at isActive: the paused item is reported as found and added like
    // any other.
    EXPECT_EQ(bloc->state(), State::found(catalog->items.value(QStringLiteral("999"))));
    EXPECT_EQ(orders.getItemQty(6), 1);

    // Opening changes the state to waiting but does not restart or end the cooldown begun by the
    // scan of "999".
    bloc->add(ev::Opened{});
    tavrin::testing::settle();
    EXPECT_EQ(bloc->state(), State::waiting());
    scan(QStringLiteral("6281000101")); // still cooling down
    EXPECT_EQ(bloc->state(), State::waiting());

    time.advance(900);
    catalog->failing = true;
    scan(QStringLiteral("6281000101"));
    EXPECT_EQ(bloc->state(), State::error(QStringLiteral("disk I/O error")));
    bloc->add(ev::Dismissed{});
    tavrin::testing::settle();
    EXPECT_EQ(bloc->state(), State::idle());
}

TEST(PosScannerValues, TextForms)
{
    EXPECT_EQ(describe(PosScannerEvent(ev::BarcodeReceived{QStringLiteral("12")})),
              QStringLiteral("PosScannerEvent.barcodeReceived(barcode: 12)"));
    EXPECT_EQ(State::notFound(QStringLiteral("12")).toString(), QStringLiteral("PosScannerState.notFound(barcode: 12)"));
    EXPECT_EQ(State::idle().toString(), QStringLiteral("PosScannerState.idle()"));
}

} // namespace
} // namespace tavrin::pos
