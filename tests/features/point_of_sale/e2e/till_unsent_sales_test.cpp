// Sales the backend refuses, on the running app: the till's settings say how many sales wait and
// why the backend refused one, in English and in Arabic; later sales still go; "Send again" sends it.
#include "till_e2e_support.h"

#include "../../sync/sync_test_support.h"
#include "core/components/database/database.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/settings/setting_modal.h"
#include "features/sync/application/sync_engine.h"
#include "features/sync/data/pos_order_repository.h"

using namespace tavrin;
using namespace tavrin::testing;
using Fault = SyncGatewayBackend::Fault;

namespace {

using TillUnsentSales = tavrin::testing::e2e::TillAppFixture;

ui::SettingMenuContent* openSheet(QWidget* window)
{
    for (auto* menu : window->findChildren<ui::SettingMenuContent*>())
        if (menu->isVisibleTo(window))
            return menu;
    return nullptr;
}

// The app's time stands still while this lives.
struct HeldTime {
    explicit HeldTime(RunningFakeTime& t) : time(t) { time.hold(); }
    ~HeldTime() { time.release(); }
    HeldTime(const HeldTime&) = delete;
    HeldTime& operator=(const HeldTime&) = delete;
    RunningFakeTime& time;
};

// While sales are on their way the app's time is held, so the drain timer cannot cover for a
// drain the sale itself failed to start, and the waits can be long.
TEST_F(TillUnsentSales, ARefusedSaleIsShownWithTheBackendsMessageInBothLanguagesAndALaterSaleStillGoes)
{
    pos::till::PosShellPage* page = openTill();
    ASSERT_TRUE(page);
    QWidget* window = app.window();
    auto database = app.root->providers().read<db::AppDatabase>();
    auto engine = app.root->providers().read<sync::SyncEngine>();
    sync::PosOrderRepository repo(*database, engine.get());
    auto sell = [&](const QString& reference) {
        const auto id = runTask(repo.createOrder(sync::testing::saleOrder(reference), sync::testing::saleLines(),
                                                 sync::testing::saleTenders()));
        EXPECT_TRUE(id);
        return id ? *id : 0;
    };
    auto sentReferences = [&] {
        QStringList out;
        for (const QJsonObject& o : gateway->orders)
            out << o.value("reference_number").toString();
        return out;
    };
    auto refusedAttempts = [&] {
        int n = 0;
        for (const auto& c : gateway->callsTo(QStringLiteral("/syncOrders")))
            n += QJsonDocument(c.data).toJson(QJsonDocument::Compact).contains("REFUSED-1");
        return n;
    };

    gateway->faults[QStringLiteral("/syncOrders")] = {Fault::refused};
    auto held = std::make_optional<HeldTime>(*app.time);
    const qint64 refused = sell(QStringLiteral("REFUSED-1"));
    ASSERT_TRUE(waitUntil([&] { return page->outboxSummary() && page->outboxSummary()->refused == 1; }, 30000));
    // Stored as soon as the till shows the refusal, which can be before the drain that met it ends.
    sell(QStringLiteral("LATER-1"));
    ASSERT_TRUE(waitUntil([&] { return sentReferences().contains(QStringLiteral("LATER-1")); }, 30000))
        << sentReferences().join(", ").toStdString();
    ASSERT_TRUE(waitUntil([&] { return page->outboxSummary()->waitingSales == 1; }, 30000))
        << page->outboxSummary()->waitingSales;
    held.reset();

    page->topBar()->runSettingsAction();
    ui::SettingMenuContent* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet(window)) != nullptr; }));
    EXPECT_EQ(sheet->rowSubtitle(QStringLiteral("Unsent Sales")), QStringLiteral("1 waiting · refused: The sale was refused."))
        << sheet->rowTitles().join(" | ").toStdString();
    EXPECT_EQ(sheet->rowAction(QStringLiteral("Unsent Sales"))->text(), QStringLiteral("Send again"));

    // In Arabic the rebuilt till shows the backend's Arabic message.
    sheet->pill(QStringLiteral("ar"))->click();
    pos::till::PosShellPage* arabicTill = nullptr;
    const QString title = QStringLiteral("المبيعات غير المرسلة");
    ASSERT_TRUE(waitUntil([&] {
        arabicTill = till();
        sheet = openSheet(window);
        return arabicTill && arabicTill != page && arabicTill->isVisible() && sheet && sheet->rowTitles().contains(title);
    }, 10000));
    EXPECT_EQ(sheet->rowSubtitle(title), QStringLiteral("1 بانتظار الإرسال · مرفوضة: رُفضت عملية البيع."));

    // Nothing was deleted: the refused sale is still the till's, whole.
    const auto kept = runTask(database->run<qint64>([refused](db::Executor& ex) {
        return db::readInteger(ex.select(QStringLiteral("SELECT (SELECT COUNT(*) FROM orders WHERE id = ?) + "
                                                        "(SELECT COUNT(*) FROM order_items WHERE order_id = ?) + "
                                                        "(SELECT COUNT(*) FROM order_tenders WHERE order_id = ?) AS n"),
                                         {refused, refused, refused})
                                   .front()
                                   .value(QStringLiteral("n")));
    }));
    EXPECT_EQ(kept.value_or(0), 5);
    EXPECT_EQ(refusedAttempts(), 1) << "the refused sale was not sent again by itself";

    // "Send again": it goes now, and the row says every sale is sent.
    held.emplace(*app.time);
    sheet->rowAction(title)->click();
    ASSERT_TRUE(waitUntil([&] { return sentReferences().contains(QStringLiteral("REFUSED-1")); }, 30000));
    EXPECT_EQ(refusedAttempts(), 2);
    ASSERT_TRUE(waitUntil([&] { return arabicTill->outboxSummary() && arabicTill->outboxSummary()->waitingSales == 0; }, 30000));
    held.reset();
    const auto local = runTask(database->syncDao().getBackendId(QStringLiteral("order"), QString::number(refused)));
    ASSERT_TRUE(local && *local);
    arabicTill->topBar()->runSettingsAction();
    ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet(window)) != nullptr && sheet->rowTitles().contains(title); }));
    EXPECT_EQ(sheet->rowSubtitle(title), QStringLiteral("أُرسلت جميع المبيعات"));
}

} // namespace
