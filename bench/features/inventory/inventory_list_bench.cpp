// The inventory's narrow stock list as the app builds it (the slice's page hook over the locator
// the injection container fills), over 1,000 and 10,000 stock items served by an in-process
// repository that answers at once, beside a bare page of the same cards, through the shared list
// bench (bench/support): opening, one live change (an addition refreshes the stock with one item
// changed), a storm of them, a search typed key by key, a width change and memory. The bare page
// holds the screen's bar, header and search over its cards, as the screen does.
#include "../../../tests/app/root/root_app.h"
#include "support/list_bench.h"

#include "core/di/shared_scope.h"
#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "features/inventory/domain/repositories/inventory_repository.h"
#include "features/inventory/view/components/inventory_filter_button.h"
#include "features/inventory/view/components/inventory_header_row.h"
#include "features/inventory/view/components/inventory_item_card.h"
#include "features/inventory/view/page/inventory_pages.h"
#include "features/inventory/view/page/inventory_screen.h"
#include "features/inventory/view/state/inventory_bloc.h"

#include <QApplication>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <map>
#include <memory>

using namespace tavrin;
using namespace tavrin::inventory;

namespace {

InventoryItemEntity stockItem(int id, int version)
{
    InventoryItemEntity i;
    i.itemId = id;
    i.name.en = QStringLiteral("customer %1").arg(id % 1000);
    i.sku = QStringLiteral("SKU-%1").arg(id);
    i.barcode = QStringLiteral("62810%1").arg(id, 8, 10, QLatin1Char('0'));
    // The version shows as the quantity, so a change is seen on its card.
    i.quantity = 10 + version;
    i.priceInclTax = 10 + id % 7;
    i.isActive = id % 5 != 0;
    return i;
}

// The stock held by the backend, every item in one answer; a search keeps the names that hold it.
class BenchStock final : public InventoryRepository {
public:
    InventoryItemList items;

    QCoro::Task<Result<InventoryResponseEntity>> getInventory(InventoryPageParams params) override
    {
        const QString search = QUrlQuery(params.query.mid(1)).queryItemValue(QStringLiteral("search_query"), QUrl::FullyDecoded);
        InventoryResponseEntity r;
        if (search.isEmpty()) {
            r.list.items = items;
        } else {
            for (const auto& i : items.entries())
                if (i->name.en && i->name.en->contains(search, Qt::CaseInsensitive))
                    r.list.items.append(i);
        }
        r.list.pagination.total = int(r.list.items.size());
        r.list.pagination.perPage = int(r.list.items.size());
        co_return r;
    }
    QCoro::Task<Result<InventoryResponseEntity>> sourceLocationItems(InventoryPageParams) override { co_return InventoryResponseEntity{}; }
    QCoro::Task<Result<StockFilterListsEntity>> getFilterLists() override { co_return StockFilterListsEntity{}; }
    QCoro::Task<Result<ApiResponse>> addProduct(AddInventoryProductParams) override
    {
        co_return ApiResponse{L10nText{QStringLiteral("Added"), QStringLiteral("تمت")}};
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // The pages are built without the root, which would hand the kit a clock: its motion runs on
    // the wall clock, as in a running app.
    static const SystemClock wallClock;
    static QtTimerFactory wallTimers;
    ui::defaultKitEnv()->setTimeSource(&wallClock, &wallTimers);

    auto stock = std::make_shared<BenchStock>();
    tavrin::testing::RootApp app{[stock](ServiceLocator& sl) { sl.overrideForTest<InventoryRepository>(std::shared_ptr<InventoryRepository>(stock)); }};
    SharedScopeLease scope{app.sl.get<SharedScope>()};
    const auto bloc = app.sl.get<SharedScope>()->read<InventoryBloc>();

    Navigator* nav = nullptr;
    const auto screen = [&]() -> InventoryScreen* { return nav ? qobject_cast<InventoryScreen*>(nav->currentPage()) : nullptr; };
    const auto list = [&]() -> InventoryScreen::CardList* { return screen() ? screen()->cardList() : nullptr; };
    const auto firstShownIs = [&](int id) {
        auto* l = list();
        if (!l)
            return false;
        const QList<QWidget*> rows = l->rowWidgets();
        return !rows.isEmpty() && rows.first()->isVisible() && static_cast<InventoryItemCard*>(rows.first())->itemId() == id;
    };

    // The backend's stock of each size, made before anything is timed: it is there before the
    // screen opens, and making it is none of the screen's work.
    std::map<int, InventoryItemList> stocks;
    const auto stockOf = [&stocks](int rows) -> const InventoryItemList& {
        InventoryItemList& s = stocks[rows];
        for (int i = int(s.size()) + 1; i <= rows; ++i)
            s << stockItem(i, 0);
        return s;
    };
    bench::ListBenchConfig cfg{.name = QStringLiteral("inventory_list_bench")};
    for (const int rows : cfg.sizes)
        stockOf(rows);

    bench::ListSubject subject;
    subject.open = [&](QWidget* window, int rows) {
        stock->items = stockOf(rows);
        auto* l = new QVBoxLayout(window);
        // The narrow layout: the screen stands 540 short of the window, below 920 at both widths.
        l->setContentsMargins(0, 0, 540, 0);
        nav = new Navigator(nullptr, window);
        l->addWidget(nav);
        registerInventoryPages(*nav, app.sl);
        nav->go(AppRoute::inventory);
    };
    subject.opened = [&] { return list() && list()->count() == int(stock->items.size()) && firstShownIs(1); };
    // An addition of one of the first ten items: the stock comes back with that item changed.
    subject.change = [&](int n) {
        const qsizetype at = n % 10;
        stock->items.replace(at, stockItem(stock->items.at(at).itemId, n + 1));
        bloc->addProduct(stock->items[at], 1);
    };
    subject.changed = [&](int n) {
        auto* l = list();
        auto* card = l ? static_cast<InventoryItemCard*>(l->widgetFor(stock->items[n % 10].itemId)) : nullptr;
        return card && bloc->state().stock.isLoaded() && bloc->state().stock.items.value(n % 10).quantity == 10 + n + 1;
    };
    subject.type = [&](const QString& typed) {
        if (typed.isEmpty())
            bloc->clearSearch();
        else
            bloc->searchChanged(typed);
    };
    subject.typedShown = [&](const QString& typed) {
        const auto& s = bloc->state().stock;
        if (!s.isLoaded() || s.query != typed.trimmed() || !list())
            return false;
        return s.items.isEmpty() ? true : firstShownIs(s.items.at(0).itemId);
    };
    subject.rowsMade = [&] { return list() ? list()->rowsMade() : 0; };
    subject.close = [&] { nav = nullptr; };

    bench::BareRows bare;
    bare.make = [](QWidget* parent) { return new InventoryItemCard(InventoryItemEntity{}, parent); };
    bare.bind = [](QWidget* w, int index, int version) { static_cast<InventoryItemCard*>(w)->setItem(stockItem(index + 1, version)); };
    // The screen's widgets above its cards, made plainly: the wide bar, the header's two actions,
    // the search with its scan and filter buttons.
    TimerFactory* timers = app.sl.get<TimerFactory>().get();
    bare.chrome = [&bloc, timers](QWidget* parent) -> QWidget* {
        auto* top = new QWidget(parent);
        auto* column = new QVBoxLayout(top);
        ui::WideAppBar::Params bar;
        bar.showSearch = true;
        bar.showLanguage = true;
        bar.showDarkMode = true;
        column->addWidget(new ui::WideAppBar(std::move(bar), top));
        column->addWidget(new InventoryHeaderRow({false, true, true, {}, {}}, top));
        auto* scan = new ui::AppToolbarIconButton(ui::AppIcon::qrScanner, QStringLiteral("Scan a barcode..."), QColor(Qt::blue), top);
        ui::AppSearchBar::Options o;
        o.hintText = QStringLiteral("search");
        o.trailing = {scan, new InventoryFilterButton(bloc, timers, top)};
        column->addWidget(new ui::AppSearchBar(o, nullptr, top));
        return top;
    };

    return bench::runListBench(cfg, subject, bare, argc, argv);
}
