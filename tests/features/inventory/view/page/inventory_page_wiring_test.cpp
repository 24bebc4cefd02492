// The inventory pages as the app builds them: through the slice's page hook over the locator the
// injection container fills, with only the inventory repository replaced. Each row uses one
// thing the page offers and checks what reached the container or what the screen shows.
#include "features/inventory/view/page/inventory_pages.h"

#include "features/inventory/view/add_product/add_product_widgets.h"
#include "features/inventory/view/components/inventory_active_filters_bar.h"
#include "features/inventory/view/components/inventory_filter_button.h"
#include "features/inventory/view/components/inventory_filter_panel.h"
#include "features/inventory/view/components/inventory_header_row.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/components/inventory_identifier_chips.h"
#include "features/inventory/view/components/inventory_item_card.h"
#include "features/inventory/view/components/inventory_multi_select_box.h"
#include "features/inventory/view/components/inventory_pluto_table.h"
#include "features/inventory/view/components/inventory_scan_listening_banner.h"
#include "features/inventory/view/components/inventory_stock_pill.h"
#include "features/inventory/view/components/inventory_table_paginator.h"
#include "features/inventory/view/components/scan_feedback_banner.h"
#include "features/inventory/view/page/inventory_screen.h"
#include "features/inventory/view/scanner/camera_scan_overlay.h"
#include "features/inventory/view/scanner/inventory_scanner_pages.h"
#include "features/inventory/view/state/inventory_bloc.h"
#include "fake_inventory_repository.h"
#include "root/wired_pages.h"
#include "support/fake_camera.h"
#include "support/pull_gesture.h"
#include "support/wait.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/utils/extensions/context_extension.h"
#include "core/dynamic_form/option_row.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/common/image_store.h"
#include "core/utils/widgets/common/image_thumb.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "core/utils/widgets/steppers/app_stepper.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace tavrin::inventory {
namespace {

// Drives the inventory pages through the real page hook and container and checks both ends: the
// queries and additions that reach the scripted repository, and what the widgets then show.
// WiredInventory opens the stock or add-product pages, CameraPages the scanner pages. Two clocks
// run apart: the app's time moves debounces, timers and animations, while the repository's time
// releases answers held back by a latency. After each action a test settles or flushes before it
// looks. Pages, tables and tiles may be rebuilt by an action, so pointers are fetched again or
// held in a QPointer.
const QSize kWide{1280, 800};

using tavrin::testing::FakeCamera;
// The layouts switch at a width of 920: 600 gives the card list and bottom sheets, 1280 the table
// and side sheets. Some tests use 900 or 960 to stand close to either side of that limit.
const QSize kCompact{600, 900};

// The id appears in each text field, so item 42 has the barcode B42 and the SKU SKU-42, and a test
// can tell from a label or a query which item it is about. The price with tax equals the price, so
// no rounding enters.
InventoryItemEntity item(int id, int quantity = 5)
{
    InventoryItemEntity i;
    i.itemId = id;
    i.quantity = quantity;
    i.name.en = QStringLiteral("Item %1").arg(id);
    i.sku = QStringLiteral("SKU-%1").arg(id);
    i.barcode = QStringLiteral("B%1").arg(id);
    i.price = 10;
    i.priceInclTax = 10;
    return i;
}

// The page size in the answer is fixed at 10 and does not follow what was asked for. No next-page
// link is set, so a list that should go on loading has to add one to the result.
Result<InventoryResponseEntity> page(QList<InventoryItemEntity> items, int total, int current)
{
    InventoryResponseEntity r;
    r.list.items = std::move(items);
    r.list.pagination.total = total;
    r.list.pagination.perPage = 10;
    r.list.pagination.currentPageNumber = current;
    return r;
}

// The wired app with its repository replaced by a scripted one. The answers wait on repoTime and
// the app's own timers on app.time, so a test can let a debounce run out while a request is still
// open, or the other way round.
struct WiredInventory : tavrin::testing::WiredPages {
    tavrin::testing::FakeTime repoTime;
    std::shared_ptr<testing::FakeInventoryRepository> repo;

    explicit WiredInventory(QSize size) : WiredInventory(size, std::make_shared<testing::FakeInventoryRepository>(repoTime)) {}
    // The override is a copy of the shared pointer made before the member takes the original, so
    // the locator and the test hold the same repository: a script changed through repo is what the
    // pages get on their next request.
    WiredInventory(QSize size, std::shared_ptr<testing::FakeInventoryRepository> r)
        : WiredPages(size, [r](ServiceLocator& sl) { sl.overrideForTest<InventoryRepository>(std::shared_ptr<InventoryRepository>(r)); }),
          repo(std::move(r))
    {
        repo->stock = [](const InventoryPageParams& p) {
            // A query with page=2 gets items 21 and 22, any query without it items 11 and 12. The
            // total of 31 at 10 a page gives the pager four pages.
            const int pageNo = p.query.contains(QStringLiteral("page=2")) ? 2 : 1;
            return page({item(pageNo * 10 + 1), item(pageNo * 10 + 2)}, 31, pageNo);
        };
    }
    void open(AppRoute route = AppRoute::inventory)
    {
        // The hook is registered before the navigation, since going to a route builds its page
        // from what is registered. The final settle lets the first request be answered, unless a
        // latency holds it.
        registerInventoryPages(*nav, app.sl);
        window.show();
        nav->go(route);
        settle();
    }
    // Null whenever another page is current, for example after the add page has opened as a route;
    // it is looked up on each call, so it also follows a rebuilt page.
    [[nodiscard]] InventoryScreen* screen() const { return qobject_cast<InventoryScreen*>(nav->currentPage()); }
    [[nodiscard]] QStringList stockQueries() const
    {
        // In the order of the requests, so last() is the most recent one.
        QStringList out;
        for (const auto& c : repo->stockCalls)
            out << c.query;
        return out;
    }
    void advance(int ms)
    {
        // Moves the app's clock only. Answers held by a latency stay held until repoTime moves,
        // and the flush lets due timers deliver without a full settle.
        app.time->advance(ms);
        flush();
    }
    // The wide stock screen with its filter sheet open over lists of one type, "Raw", and `statuses`.
    InventoryFilterPanel* openFilterSheet(QList<bool> statuses)
    {
        // The statuses are captured by value, because the script runs later, when the container
        // asks for the lists. The script has to be in place before open().
        repo->lists = [statuses] {
            StockFilterListsEntity lists;
            lists.itemTypes = {ItemTypeEntity{3, LocalizedTextModel{QStringLiteral("Raw"), std::nullopt}, QStringLiteral("raw")}};
            lists.itemStatuses = statuses;
            return Result<StockFilterListsEntity>(lists);
        };
        open();
        const auto buttons = shown<InventoryFilterButton>();
        // Anything but exactly one visible button gives null, and the same holds for the panel
        // below, so a duplicate is caught as well as a missing one.
        if (buttons.size() != 1)
            return nullptr;
        buttons[0]->openSheet();
        settle();
        const auto panels = shown<InventoryFilterPanel>();
        return panels.size() == 1 ? panels[0] : nullptr;
    }
    // A keyboard-wedge scanner: the code's keys 10 ms apart, then Return.
    void wedgeScan(const QString& code)
    {
        // The keys go to the window and not to a widget, as a keyboard-like scanner knows nothing
        // of the focus. The 10 ms between them are what sets a scan apart from a person typing.
        // The caller still has to settle or flush.
        for (QChar ch : code) {
            QTest::keyClick(window.windowHandle(), ch.toLatin1());
            app.time->advance(10);
        }
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    }
    // A signed-in user of one tenant holding `permissions`.
    void signIn(QStringList permissions)
    {
        auto session = app.sl.get<session::AppSessionBloc>();
        // One tenant whose permissions are exactly the given list; the actions that need a
        // permission are judged against it.
        authenticate::TenantEntity tenant;
        tenant.id = QStringLiteral("acme");
        tenant.companyNameEn = QStringLiteral("Acme");
        tenant.permissions = permissions;
        session->add(session::AppSessionEvent::SignedIn::of(authenticate::UserInfo{7, QStringLiteral("Mona"), {}, {}}, {tenant}));
        // The session takes the event in its own time, so the helper waits until the snapshot
        // holds these very permissions; going on earlier would test a user without them. A failed
        // ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(tavrin::testing::waitUntil([&] {
            const auto snap = session->snapshot();
            return snap && snap->activeTenant && snap->activeTenant->permissions == permissions;
        }, 10000));
    }
};

// The rows of the pop-up list on top of the window's modals.
QList<dynamic_form::OptionRow*> menuRows(ui::ModalNavigator* modals)
{
    // With no modal, or with another one on top such as the filter sheet, the list is empty. That
    // lets a caller compare the rows directly without first asking whether the menu is open.
    if (!modals->top() || modals->top()->panel()->objectName() != QLatin1String("inventoryMenu"))
        return {};
    return modals->top()->panel()->findChildren<dynamic_form::OptionRow*>();
}

// A real mouse press and release at the middle, so it passes through the widget's own event
// handling, unlike a call to click().
void press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

TEST(InventoryPageWiring, TheWideScreenPagesTheTableAndKeepsAHiddenColumnHidden)
{
    WiredInventory w(kWide);
    w.open();
    ASSERT_NE(w.screen(), nullptr) << "the hook builds the stock screen";
    // The screen asks for 15 a page, while the answer reports 10; the pager goes by the answer,
    // which is where the four pages come from.
    EXPECT_TRUE(w.stockQueries().contains(QStringLiteral("?per_page=15"))) << w.stockQueries().join(" ").toStdString();
    ASSERT_NE(w.screen()->table(), nullptr);
    auto* table = w.screen()->table();
    EXPECT_EQ(table->paginator()->pageButtons().size(), 4) << "31 items of 10 are four pages";
    EXPECT_EQ(table->paginator()->rangeLabel()->text(), QStringLiteral("Showing 1 to 10 of 31 results"));
    ASSERT_TRUE(w.screen()->columnsButton()->isEnabled());

    // The column menu: under its button, every column but the internal id in grid order, each
    // row 48 high with its check box; a row hides its column, the menu then shows it unchecked.
    auto* button = w.screen()->columnsButton();
    // The menu is a modal, so its opening and closing can be read from the navigator's depth.
    press(button);
    w.settle();
    auto* modals = ui::ModalNavigator::of(w.nav);
    ASSERT_EQ(modals->depth(), 1);
    auto rows = menuRows(modals);
    QStringList titles;
    for (auto* row : rows) {
        // Titles are collected in row order, because the comparison below also fixes the order of
        // the columns.
        titles << row->label();
        EXPECT_EQ(row->height(), 48);
        EXPECT_TRUE(row->isSelected()) << row->label().toStdString() << " shows as visible";
    }
    EXPECT_EQ(titles, (QStringList{"Image", "Item Status", "Category", "Type", "Item Name", "Quantity", "Stock", "SKU", "Barcode",
                                   "Price", "Tax%"}));
    // The panel's geometry is compared with the button's lower edge mapped into the window: both
    // are read in the window's coordinates.
    const QRect menu = modals->top()->panel()->geometry();
    EXPECT_EQ(menu.top(), button->mapTo(&w.window, QPoint(0, button->height())).y()) << "right under the button";
    // The row is found by its title; tapping it hides the column and closes the menu in one step.
    rows.value(titles.indexOf(QStringLiteral("SKU")))->tap();
    w.settle();
    EXPECT_EQ(modals->depth(), 0) << "choosing closes the menu";
    EXPECT_TRUE(table->grid()->isColumnHidden(QStringLiteral("sku")));
    press(button);
    w.settle();
    ASSERT_EQ(modals->depth(), 1);
    rows = menuRows(modals);
    ASSERT_EQ(rows.size(), 11);
    // SKU is the eighth of the eleven titles, hence index 7. The hidden column is still listed, so
    // it can be brought back from here.
    EXPECT_FALSE(rows[7]->isSelected()) << "the hidden SKU column shows unchecked";
    modals->top()->tapBarrier();
    w.settle();
    EXPECT_EQ(modals->depth(), 0);
    EXPECT_TRUE(table->grid()->isColumnHidden(QStringLiteral("sku"))) << "a tap beside the menu changes nothing";
    // The buttons carry the page numbers in order, so index 1 is page 2.
    table->paginator()->pageButtons()[1]->click();
    w.settle();
    EXPECT_TRUE(w.stockQueries().last().contains(QStringLiteral("page=2")));
    ASSERT_NE(w.screen()->table(), nullptr);
    // The hidden columns cannot live in the table, which is replaced with each page; the screen
    // has to hand them to the new one.
    EXPECT_NE(w.screen()->table(), table) << "the next page is a new table";
    EXPECT_TRUE(w.screen()->table()->grid()->isColumnHidden(QStringLiteral("sku"))) << "SKU stays hidden across pages";
    EXPECT_EQ(w.screen()->table()->paginator()->rangeLabel()->text(), QStringLiteral("Showing 11 to 20 of 31 results"));

    // A language switch builds the page again; the new one keeps the hidden column.
    auto* before = w.screen();
    // After the rebuild even the screen is another object, so the hidden set has to be kept
    // somewhere that outlives it.
    w.nav->rebuildPages();
    w.settle();
    ASSERT_NE(w.screen(), before);
    EXPECT_TRUE(w.screen()->hiddenColumns().contains(QStringLiteral("sku")));
    ASSERT_NE(w.screen()->table(), nullptr);
    EXPECT_TRUE(w.screen()->table()->grid()->isColumnHidden(QStringLiteral("sku")));
}

// Narrowed from the table to the cards, the search spans the cards as on a window opened narrow:
// the table's limit of 520 does not stay behind.
TEST(InventoryPageWiring, NarrowedFromTheTableTheSearchSpansTheCards)
{
    // The reference is measured on a window that was narrow from the start and compared with one
    // that became narrow. Only the difference between screen and field is kept, so the comparison
    // is about margins and not about one fixed width.
    int besides = 0; // what the screen's width holds beside the field
    {
        WiredInventory narrow(kCompact);
        narrow.open();
        ASSERT_FALSE(narrow.screen()->isWide());
        // The field has to be wider than the table's limit here, otherwise a limit left behind
        // would go unnoticed in the comparison.
        ASSERT_GT(narrow.screen()->searchBar()->width(), 520);
        besides = narrow.screen()->width() - narrow.screen()->searchBar()->width();
    }
    WiredInventory w(kWide);
    w.open();
    ASSERT_TRUE(w.screen()->isWide());
    w.window.resize(kCompact);
    w.settle();
    ASSERT_FALSE(w.screen()->isWide());
    EXPECT_EQ(w.screen()->width() - w.screen()->searchBar()->width(), besides);
}

TEST(InventoryPageWiring, ThePageBarsNextButtonAndPerPageChoiceAskTheContainer)
{
    WiredInventory w(kWide);
    w.open();
    ASSERT_NE(w.screen()->table(), nullptr);
    auto* bar = w.screen()->table()->paginator();
    ASSERT_TRUE(bar->nextButton()->isEnabled());
    EXPECT_EQ(bar->nextButton()->toolTip(), QStringLiteral("Next page"));
    // A click at the button's centre, so the button has to be visible and enabled to react.
    QTest::mouseClick(bar->nextButton(), Qt::LeftButton, {}, bar->nextButton()->rect().center());
    w.settle();
    EXPECT_TRUE(w.stockQueries().last().contains(QStringLiteral("page=2"))) << w.stockQueries().join(" ").toStdString();

    // The pager is fetched again, since moving to page 2 has replaced the table and the pager with
    // it.
    bar = w.screen()->table()->paginator();
    QComboBox* sizes = bar->sizeChoice();
    QStringList offered;
    for (int i = 0; i < sizes->count(); ++i)
        offered << sizes->itemText(i);
    EXPECT_EQ(offered, (QStringList{"10", "25", "50", "100"}));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("10"));
    const auto before = w.repo->stockCalls.size();
    // QComboBox emits activated when a person picks an entry, even the current one, and not when
    // code sets the index. Emitting it stands for the pick and lets the repeated choice of 10 be
    // tested as well.
    Q_EMIT sizes->activated(0);
    w.settle();
    EXPECT_EQ(w.repo->stockCalls.size(), before) << "choosing the current size sends nothing";
    Q_EMIT sizes->activated(1);
    w.settle();
    // More requests than before, not exactly one more: what matters is that the last query carries
    // the new size.
    ASSERT_GT(w.repo->stockCalls.size(), before);
    EXPECT_TRUE(w.stockQueries().last().contains(QStringLiteral("per_page=25"))) << w.stockQueries().last().toStdString();
}

// Answers each picture when the test says so, as the app's image cache does from the network.
struct HeldImages final : ui::ImageStore {
    // The three lists grow together, one entry per request, so the same index gives a request's
    // key, its address and the callback that is still waiting.
    QStringList keys;
    QList<QUrl> urls;
    std::vector<std::function<void(std::optional<QImage>)>> waiting;
    void load(const QString& key, const QUrl& url, std::function<void(std::optional<QImage>)> done) override
    {
        keys << key;
        urls << url;
        // Nothing is answered here. The test calls the stored function itself, which lets it look
        // at the cells both before and after the picture arrives.
        waiting.push_back(std::move(done));
    }
};

int redPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.red() > 240 && c.green() < 20 && c.blue() < 20)
                ++n;
    return n;
}

// Pixels within a small distance of `tone` in each channel (antialiased strokes included).
int tonePixels(const QImage& image, const QColor& tone)
{
    // A pixel counts when each channel differs by less than 24, so a tone whose red is 200 accepts
    // 177 to 223. Callers compare with a small count such as 10, because the shape of a glyph is
    // not the point.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y);
                std::abs(c.red() - tone.red()) < 24 && std::abs(c.green() - tone.green()) < 24 && std::abs(c.blue() - tone.blue()) < 24)
                ++n;
    return n;
}

TEST(InventoryPageWiring, EachWidthsBackControlLeadsToTheLanding)
{
    // The kit's bar stands on top at both widths; a narrow window draws it compact.
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        WiredInventory w(QSize(width, 900));
        w.open();
        ASSERT_NE(w.screen(), nullptr);
        auto* bar = w.screen()->findChild<ui::WideAppBar*>(QStringLiteral("inventoryWideBar"));
        ASSERT_NE(bar, nullptr);
        // The width of 800 lies below the 920 limit and 1280 above it, so one run sees the compact
        // form and the other the full one.
        EXPECT_EQ(bar->isCompact(), width < 920);
        QWidget* control = bar->control(QStringLiteral("back"));
        // The control has to be visible too: a click sent to a hidden one would say nothing about
        // what a person can reach.
        ASSERT_TRUE(control && control->isVisible());
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        w.settle();
        EXPECT_EQ(w.nav->currentRoute(), AppRoute::landing);
    }
}

TEST(InventoryPageWiring, TheImageColumnDrawsEachItemsPictureOnceItArrives)
{
    WiredInventory w(kWide);
    w.repo->stock = [](const InventoryPageParams&) {
        // Only item 11 gets a picture; item 12 shows that an item without one causes no request.
        auto pictured = item(11);
        pictured.image = QStringLiteral("https://tenant.example/p/11.png");
        return page({pictured, item(12)}, 2, 1);
    };
    auto images = std::make_shared<HeldImages>();
    auto* kit = ui::kitEnv(&w.window);
    const auto before = kit->imageStores();
    // A copy of the current stores with just the item pictures exchanged, so the other kinds of
    // picture keep their store. This happens before open(), so the first request already goes to
    // the held store.
    auto stores = before;
    stores.itemImages = images;
    kit->setImageStores(stores);
    w.open();
    ASSERT_NE(w.screen()->table(), nullptr);
    auto* view = w.screen()->table()->grid()->findChild<QAbstractScrollArea*>();
    // The cells are drawn on the viewport of the scroll area inside the grid; if no such area is
    // found, the grid itself is grabbed.
    QWidget* cells = view ? view->viewport() : static_cast<QWidget*>(w.screen()->table()->grid());
    EXPECT_EQ(redPixels(cells->grab().toImage()), 0);
    ASSERT_EQ(images->keys, QStringList{QStringLiteral("item_11")}) << "only the item with a picture asks for one";
    EXPECT_EQ(images->urls[0], QUrl(QStringLiteral("https://tenant.example/p/11.png")));
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Answers the first request, the one for item 11, with a 64 by 64 red picture that the cell
    // has to scale down.
    images->waiting[0](red);
    w.settle();
    const int shown = redPixels(cells->grab().toImage());
    // The count has to lie above 784 and at most at 1024. Full coverage would be 32 times 32, and
    // the lower bound leaves room for rounded corners.
    EXPECT_GT(shown, 28 * 28) << "the 32 by 32 thumb shows the picture";
    EXPECT_LE(shown, 32 * 32);
    // Puts the earlier stores back, so the held store does not stay in the kit environment.
    kit->setImageStores(before);
}

TEST(InventoryPageWiring, TypingSearchesAfterTheDebounceAndEmptyingClearsTheSearch)
{
    WiredInventory w(kCompact);
    w.open();
    QLineEdit* field = w.screen()->searchField();
    field->setFocus();
    // The leading space is typed on purpose: the query below shows the text trimmed, while the
    // field holds five characters.
    QTest::keyClicks(field, QStringLiteral(" milk"));
    // One millisecond short of the debounce of 250, then the missing one, which pins the delay
    // from both sides.
    w.advance(249);
    EXPECT_FALSE(w.stockQueries().last().contains(QStringLiteral("milk")));
    w.advance(1);
    EXPECT_EQ(w.stockQueries().last(), QStringLiteral("?search_query=milk&per_page=15"));
    EXPECT_FALSE(w.screen()->scanButton()->isVisible()) << "typing hides the scan button";
    const auto before = w.repo->stockCalls.size();
    // Five strokes for the space and the four letters. The empty field acts at once, so a settle
    // is enough and no time has to pass.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    w.settle();
    EXPECT_TRUE(w.screen()->scanButton()->isVisible());
    EXPECT_EQ(w.screen()->bloc()->state().stockQuery(), QString());
    // searchChanged("") asks, and clearSearch at once brings the first page back over it.
    ASSERT_EQ(w.repo->stockCalls.size(), before + 1);
    EXPECT_EQ(w.repo->stockCalls.last().query, QStringLiteral("?per_page=15"));
    EXPECT_EQ(w.screen()->bloc()->state().stock.items.size(), 2);
}

// The narrow card list pulled down at its top starts over from the first page; a pull short of the
// threshold asks nothing.
TEST(InventoryPageWiring, TheCardListPulledAtItsTopAsksForTheFirstPageAgain)
{
    WiredInventory w(kCompact);
    w.open();
    QAbstractScrollArea* list = nullptr;
    // The screen holds several scroll areas; the one wanted is visible and has the pull gesture
    // attached.
    for (auto* area : w.screen()->findChildren<QAbstractScrollArea*>())
        if (area->isVisible() && ui::PullToRefresh::of(area))
            list = area;
    ASSERT_NE(list, nullptr) << "the card list takes no pull";
    const auto before = w.repo->stockCalls.size();
    // The short pull comes first, on the same list, so the count taken before serves both checks.
    tavrin::testing::pullDown(*list, tavrin::testing::kShortPull);
    w.settle();
    EXPECT_EQ(w.repo->stockCalls.size(), before);
    tavrin::testing::pullDown(*list, tavrin::testing::kFullPull);
    w.settle();
    ASSERT_EQ(w.repo->stockCalls.size(), before + 1);
    // The query carries no page number: the list starts over and does not fetch its current page
    // again.
    EXPECT_EQ(w.stockQueries().last(), QStringLiteral("?per_page=15"));
}

// Four pages of 15 stock items whose answers link each page to the next; `quantityOf` gives an
// item's quantity at the time of the answer.
void answerFourLinkedPages(testing::FakeInventoryRepository& repo, std::function<int(int)> quantityOf)
{
    repo.stock = [quantityOf](const InventoryPageParams& p) {
        // A first request comes as a query and a following one as the address taken from the
        // previous answer, so the address wins where there is one.
        const QString at = p.url.value_or(p.query);
        int n = 1;
        // The search starts at 2, so the page=1 contained in per_page=15 cannot mislead it; with
        // no match the answer is page 1.
        for (int k = 2; k <= 4; ++k)
            if (at.contains(QStringLiteral("page=%1").arg(k)))
                n = k;
        QList<InventoryItemEntity> items;
        // Page 2 gives the ids 16 to 30. The quantity is asked for each time an answer is made, so
        // a value changed in between shows up in the next refresh.
        for (int id = (n - 1) * 15 + 1; id <= n * 15; ++id)
            items << item(id, quantityOf(id));
        auto answer = page(items, 60, n);
        // The shared helper sets 10 a page; with 15 the total of 60 makes the four pages that are
        // linked here.
        answer->list.pagination.perPage = 15;
        // Page 4 gets no link, which is how the list learns that it has reached its end.
        if (n < 4)
            answer->list.pagination.nextPage = QStringLiteral("https://acme.test/stock?page=%1").arg(n + 1);
        return answer;
    };
}

// The narrow list is the kit's keyed list, made once: one changed item rebinds its one card and
// makes none, and a next page makes only rows of its own while the reader keeps their place.
TEST(InventoryPageWiring, TheNarrowCardListFollowsOneLiveChangeInPlaceAndANextPageMakesOnlyItsRows)
{
    WiredInventory w(kCompact);
    int changedQuantity = 5;
    // The quantity is captured by reference, so the later assignment changes what the repository
    // answers for item 3 and for no other item.
    answerFourLinkedPages(*w.repo, [&](int id) { return id == 3 ? changedQuantity : 5; });
    w.open();
    // A QPointer turns null when the list is deleted, so the later checks notice a list that was
    // replaced even if the new one were to lie at the same address.
    QPointer<InventoryScreen::CardList> list = w.screen()->cardList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 15);
    // Rows are laid out before the counters are read; a layout still open would otherwise be
    // counted as a result of the change below.
    list->layoutRows();
    const int made = list->rowsMade();
    const int rebound = list->rowsRebound();
    ASSERT_GT(made, 0);
    EXPECT_LT(made, 15) << "rows for what the reader sees and a margin, not for every item";
    QPointer<QWidget> third = list->widgetFor(3);
    ASSERT_TRUE(third);

    // An addition refreshes the stock: item 3 now holds 9.
    changedQuantity = 9;
    // Adding 4 to 5 gives the 9 that the script now answers. The addition makes the container
    // refresh the stock, and that refresh is the live change under test.
    w.screen()->bloc()->addProduct(item(3), 4);
    w.settle();
    ASSERT_TRUE(list && w.screen()->cardList() == list.data()) << "the same list follows the change";
    list->layoutRows();
    EXPECT_EQ(list->rowsMade(), made) << "one live change makes no card";
    EXPECT_EQ(list->rowsRebound(), rebound + 1) << "and rebinds the one that changed";
    // The same widget as before, now showing the new quantity: it was bound again and not made
    // anew.
    ASSERT_EQ(list->widgetFor(3), third.data());
    EXPECT_TRUE(static_cast<InventoryItemCard*>(third.data())->pill()->text().endsWith(QStringLiteral(" · 9")));

    // Scrolled to its end the list asks for page 2; the reader's place stays where it was.
    w.repo->stockLatency = {300};
    // Reaching the end of the scroll bar is what asks for the next page. The latency holds that
    // answer on the repository's clock, so the 500 ms of app time below do not release it.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    w.advance(500);
    ASSERT_TRUE(w.screen()->bloc()->state().stock.isLoadingMore);
    list->layoutRows();
    // Place, first visible card and its rectangle are all noted while the page is still loading,
    // to be compared once it has arrived.
    const int scrolledTo = list->verticalScrollBar()->value();
    const QList<QWidget*> inView = list->rowWidgets();
    ASSERT_FALSE(inView.isEmpty());
    const int firstShown = static_cast<InventoryItemCard*>(inView.first())->itemId();
    const QRect firstAt = list->rowRect(list->rowOf(firstShown));
    const int madeBeforePage = list->rowsMade();
    // Now the held answer comes in and the list grows from 15 to 30 rows.
    w.repoTime.advance(300);
    w.settle();
    ASSERT_TRUE(list && w.screen()->cardList() == list.data());
    list->layoutRows();
    ASSERT_EQ(list->count(), 30);
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolledTo) << "the next page keeps the reader's place";
    EXPECT_EQ(list->rowRect(list->rowOf(firstShown)), firstAt);
    EXPECT_EQ(list->widgetFor(firstShown), inView.first()) << "the rows in view are not made again";
    // Page 2 has 15 rows, so any more than that would mean that rows of page 1 were made a second
    // time.
    EXPECT_LE(list->rowsMade() - madeBeforePage, 15) << "a next page makes rows of its own only";
}

// The stock's cards and table as the app lays them out in each language: the 64 × 64 picture at
// the start, the identifiers under the name at the start, the price at the end, an inactive item
// faded on its card and crossed in the table's status column.
TEST(InventoryPageWiring, CardsAndTableShowPictureIdentifiersAndStatusInEachLanguage)
{
    for (const char* lang : {"en", "ar"}) {
        SCOPED_TRACE(lang);
        const bool ar = QByteArray(lang) == "ar";
        // The kit environment is shared beyond this test, so the guard below sets the language
        // back however the round ends, also when an ASSERT leaves early.
        ui::defaultKitEnv()->setLanguage(QString::fromLatin1(lang));
        const auto english = qScopeGuard([] { ui::defaultKitEnv()->setLanguage(QStringLiteral("en")); });
        for (const QSize size : {kCompact, kWide}) {
            WiredInventory w(size);
            // The window's direction is set by hand alongside the language; the rows and labels
            // then take their start side from it.
            w.window.setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
            // Item 1 is active and item 2 is not, so each picture holds one of either kind to
            // compare.
            w.repo->stock = [](const InventoryPageParams&) {
                auto off = item(2);
                off.isActive = false;
                return page({item(1), off}, 2, 1);
            };
            w.open();
            if (size == kWide) {
                auto* table = w.screen()->table();
                ASSERT_NE(table, nullptr);
                QTableView* view = table->grid()->view();
                // The column is looked up by its field name, so the check does not depend on where
                // the column stands in the grid.
                const int column = table->grid()->model()->columnOfField(QStringLiteral("active"));
                const QImage shot = view->viewport()->grab().toImage();
                const QColor primary = ui::themeOf(view).scheme.primary;
                auto marks = [&](int row) {
                    // visualRect gives viewport coordinates, and the picture is a grab of that
                    // same viewport, so the rectangle cuts out the right cell.
                    const QRect cell = view->visualRect(view->model()->index(row, column));
                    return tonePixels(shot.copy(cell), primary);
                };
                // Only the tone is compared: the check and the cross are told apart by the primary
                // colour being there or not.
                EXPECT_GT(marks(0), 10) << "an active item's check is in the primary tone";
                EXPECT_EQ(marks(1), 0) << "an inactive item's cross is not";
                // The cell is drawn as a mark, but its model still carries the word in the current
                // language.
                EXPECT_EQ(view->model()->index(1, column).data().toString(), ar ? QStringLiteral("غير مفعل") : QStringLiteral("Inactive"))
                    << "the status still sorts by its words";
                continue;
            }
            ASSERT_NE(w.screen()->cardList(), nullptr);
            // Cards exist only for rows that have been laid out, so this comes before asking for
            // the cards of items 1 and 2.
            w.screen()->cardList()->layoutRows();
            auto* card = static_cast<InventoryItemCard*>(w.screen()->cardList()->widgetFor(1));
            auto* off = static_cast<InventoryItemCard*>(w.screen()->cardList()->widgetFor(2));
            ASSERT_TRUE(card && off);
            EXPECT_EQ(card->thumb()->size(), QSize(64, 64));
            // All rectangles are mapped into the card. The labels may sit in nested containers,
            // where their own positions could not be compared with each other.
            const QRect thumb(card->thumb()->mapTo(card, QPoint(0, 0)), card->thumb()->size());
            const QRect name(card->nameLabel()->mapTo(card, QPoint(0, 0)), card->nameLabel()->size());
            const QWidget* firstChip = card->identifiers()->findChild<ui::AppChip*>();
            ASSERT_NE(firstChip, nullptr);
            const QRect chip(firstChip->mapTo(card, QPoint(0, 0)), firstChip->size());
            const QRect price(card->priceLabel()->mapTo(card, QPoint(0, 0)), card->priceLabel()->size());
            EXPECT_GT(chip.top(), name.bottom()) << "the identifiers stand under the name";
            // In Arabic the start is on the right, so each comparison is mirrored: the picture is
            // right of the name and the price left of the identifiers.
            if (ar) {
                EXPECT_GT(thumb.left(), name.right()) << "the picture at the start, on the right";
                EXPECT_NEAR(chip.right(), name.right(), 2) << "the identifiers at the start under the name";
                EXPECT_LT(price.right(), chip.left()) << "the price at the end, away from them";
            } else {
                EXPECT_LT(thumb.right(), name.left());
                EXPECT_NEAR(chip.left(), name.left(), 2);
                EXPECT_GT(price.left(), chip.right());
            }
            EXPECT_EQ(card->drawnOpacity(), 1.0);
            EXPECT_EQ(off->drawnOpacity(), 0.6);
            // The value the card reports is checked against the effect that really fades it, so
            // the two cannot drift apart.
            auto* effect = qobject_cast<QGraphicsOpacityEffect*>(off->graphicsEffect());
            ASSERT_NE(effect, nullptr);
            EXPECT_DOUBLE_EQ(effect->opacity(), 0.6);
        }
    }
}

TEST(InventoryPageWiring, ScannerModeTypesAScannedCodeIntoTheSearch)
{
    WiredInventory w(kCompact);
    w.open();
    const ui::ColorScheme& scheme = ui::themeOf(w.screen()).scheme;
    EXPECT_EQ(w.screen()->scanButton()->appIcon(), ui::AppIcon::qrScanner) << "the kit's scanner mark";
    EXPECT_EQ(w.screen()->scanButton()->iconPaintColor(), scheme.primary);
    // The same button switches the mode on here and off at the end, and its mark and colour show
    // which of the two a click would do.
    w.screen()->scanButton()->click();
    w.settle();
    ASSERT_TRUE(w.screen()->scannerModeOn());
    EXPECT_EQ(w.screen()->scanButton()->appIcon(), ui::AppIcon::stop);
    EXPECT_EQ(w.screen()->scanButton()->iconPaintColor(), scheme.error) << "its stop in the danger tone";
    EXPECT_FALSE(w.screen()->searchField()->isEnabled());
    EXPECT_FALSE(w.shown<InventoryScanListeningBanner>().isEmpty());
    // The keys below are sent to the window, so it is made the active one first.
    QApplication::setActiveWindow(&w.window);
    for (QChar ch : QStringLiteral("123")) {
        QTest::keyClick(w.window.windowHandle(), ch.toLatin1());
        // 20 ms between keys still counts as a scanner; Return then completes the code and starts
        // the search without a debounce to wait for.
        w.app.time->advance(20);
    }
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
    w.settle();
    EXPECT_EQ(w.screen()->searchField()->text(), QStringLiteral("123"));
    EXPECT_EQ(w.stockQueries().last(), QStringLiteral("?search_query=123&per_page=15"));
    EXPECT_FALSE(w.screen()->searchBar()->clearButton()->isVisible()) << "no clear button on a scanned code";
    w.screen()->scanButton()->click();
    // Leaving the mode also empties the field, so a scanned code remains only as long as the mode
    // itself.
    w.settle();
    EXPECT_FALSE(w.screen()->scannerModeOn());
    EXPECT_TRUE(w.screen()->searchField()->text().isEmpty()) << "a scanned query does not outlive the mode";
}

// Without its permission an action says so in an error snack bar with a lock, and only then; a
// second refusal replaces the first instead of queueing behind it.
TEST(InventoryPageWiring, AddItemWithoutItsPermissionSaysSoAndOpensNothing)
{
    // Nobody is signed in here, so both buttons meet a missing permission, on the wide toolbar as
    // on the narrow one.
    for (const QSize size : {kWide, kCompact}) {
        SCOPED_TRACE(size.width());
        WiredInventory w(size);
        w.open();
        // The messenger belongs to the screen's surroundings and holds one message at a time plus
        // a queue, so its current message and queue length show how a refusal was reported.
        auto* messenger = ui::SnackBarMessenger::of(w.screen());
        EXPECT_EQ(messenger->current(), nullptr) << "nothing is said before it applies";
        auto rows = w.shown<InventoryHeaderRow>();
        ASSERT_EQ(rows.size(), 1);
        rows[0]->addButton()->click();
        w.settle();
        ASSERT_NE(messenger->current(), nullptr);
        QStringList texts;
        for (auto* l : messenger->current()->findChildren<QLabel*>())
            texts << l->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("You don't have permission to perform this action."))) << texts.join(" | ").toStdString();
        // A second button that is refused for the same reason: its message has to take the place
        // of the first, which leaves the queue empty.
        rows[0]->createOrderButton()->click();
        w.settle();
        EXPECT_EQ(messenger->queued(), 0) << "the shown message is cleared, not queued behind";
        EXPECT_NE(w.screen(), nullptr) << "still on the stock screen";
        EXPECT_EQ(ui::ModalNavigator::of(w.nav)->depth(), 0) << "nothing opens";
    }
}

TEST(InventoryPageWiring, AddItemOpensTheAddPageInASideSheetWhenWideAndAsARouteWhenNarrow)
{
    struct Way {
        QSize size;
        bool sheet;
    };
    // 1280 lies above the 920 limit and 900 just below it, so the two rows cover the sheet and the
    // route.
    for (const Way& way : {Way{kWide, true}, Way{QSize(900, 900), false}}) {
        SCOPED_TRACE(way.size.width());
        WiredInventory w(way.size);
        // Without this permission the button would only show the refusal and nothing would open.
        w.signIn({QStringLiteral("create moving stock order")});
        w.repo->catalogue = [](const auto&) { return page({item(42, 3)}, 1, 1); };
        w.open();
        // The screen is put into scanner mode on purpose, to see that it gives up listening as the
        // add page opens; otherwise two listeners would wait for the same keys.
        w.screen()->scanButton()->click();
        w.settle();
        ASSERT_TRUE(w.screen()->scannerModeOn());
        auto rows = w.shown<InventoryHeaderRow>();
        ASSERT_EQ(rows.size(), 1);
        rows[0]->addButton()->click();
        w.settle();
        // On the narrow window the stock screen is no longer the current page and screen() is
        // null, so that is tested before the mode is read.
        EXPECT_FALSE(w.screen() && w.screen()->scannerModeOn()) << "the stock screen stops listening before the page opens";
        auto* modals = ui::ModalNavigator::of(w.nav);
        if (!way.sheet) {
            EXPECT_EQ(w.nav->currentRoute(), AppRoute::inventoryAddProduct);
            EXPECT_EQ(modals->depth(), 0);
            continue;
        }
        EXPECT_EQ(w.nav->currentRoute(), AppRoute::inventory) << "the stock stays beside the sheet";
        ASSERT_EQ(modals->depth(), 1);
        auto* shell = modals->top()->findChild<ui::AppModalShell*>(QStringLiteral("addProductSheet"));
        ASSERT_NE(shell, nullptr);
        QStringList texts;
        // Hidden labels are left out, so a title counts only when a person can see it.
        for (auto* l : shell->findChildren<QLabel*>())
            if (l->isVisible())
                texts << l->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Add Product"))) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Search or scan a product to add it to inventory")));
        // 1280 divided by 3 is about 426.7, which is under the limit of 520, so the third decides;
        // the tolerance covers rounding to whole pixels.
        EXPECT_NEAR(modals->top()->panel()->width(), 1280 / 3.0, 1) << "a third of the window, at most 520";
        auto* pageWidget = shell->findChild<InventoryAddProductPage*>();
        ASSERT_NE(pageWidget, nullptr);
        EXPECT_EQ(pageWidget->findChild<ui::WideAppBar*>(), nullptr) << "the sheet is the frame";

        QTest::keyClicks(pageWidget->searchBar()->editor(), QStringLiteral("butter"));
        // The 250 ms debounce runs out, and the one request shows that seven keystrokes... were
        // joined into a single search.
        w.advance(250);
        ASSERT_EQ(w.repo->catalogueCalls.size(), 1);
        ASSERT_TRUE(w.screen()->bloc()->state().sourceCatalog.isLoaded());
        // Scan mode is switched on and the catalogue is filled before closing, so that closing has
        // something to stop and to reset.
        pageWidget->setMode(InventoryAddProductPage::Mode::scan);
        ASSERT_TRUE(pageWidget->listening());
        // Closing deletes the page at some point, so the check further down has to accept both a
        // page that is gone and one that no longer listens.
        QPointer<InventoryAddProductPage> guard(pageWidget);
        QWidget* close = shell->closeControl();
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        // Gives the closing animation time to end, after which the sheet is off the navigator's
        // stack.
        w.advance(400);
        EXPECT_EQ(modals->depth(), 0) << "the close button closes the sheet";
        EXPECT_TRUE(!guard || !guard->listening()) << "closing stops listening";
        EXPECT_EQ(w.screen()->bloc()->state().sourceCatalog.kind, InventoryScopeState::Kind::initial) << "and resets the catalogue";
        EXPECT_EQ(w.nav->currentRoute(), AppRoute::inventory);
    }
}

// The wide add-product sheet is a modal that asks for scans: in scan mode it hears a wedge scan;
// the filter sheet over the stock screen is one that does not, and rests the screen's listening.
TEST(InventoryPageWiring, TheWideAddProductSheetTakesAWedgeScanInScanModeAndTheFilterSheetRestsTheScreens)
{
    WiredInventory w(kWide);
    w.signIn({QStringLiteral("create moving stock order")});
    w.repo->catalogue = [](const InventoryPageParams& p) {
        // Only B42 finds an item; any other code gets an empty page, not an error.
        return p.query.contains(QStringLiteral("B42")) ? page({item(42, 3)}, 1, 1) : page({}, 0, 1);
    };
    w.open();
    // Makes the window active, so that keys sent to it are handled as those of the window in use.
    QApplication::setActiveWindow(&w.window);
    auto scan = [&](const QString& code) {
        w.wedgeScan(code);
        w.settle();
    };

    w.screen()->scanButton()->click();
    w.settle();
    ASSERT_TRUE(w.screen()->scannerModeOn());
    auto filters = w.shown<InventoryFilterButton>();
    ASSERT_EQ(filters.size(), 1);
    // The filter sheet opens while the screen's scanner mode stays on. The mode is only resting
    // under the sheet, which the second scan after the pop shows.
    filters[0]->openSheet();
    w.settle();
    auto* modals = ui::ModalNavigator::of(w.nav);
    ASSERT_EQ(modals->depth(), 1);
    scan(QStringLiteral("777"));
    EXPECT_TRUE(w.screen()->searchField()->text().isEmpty()) << "the filter sheet does not ask for scans";
    modals->pop();
    // Time for the sheet to leave, since the screen hears the scanner again only when no modal
    // stands over it.
    w.advance(400);
    scan(QStringLiteral("777"));
    EXPECT_EQ(w.screen()->searchField()->text(), QStringLiteral("777")) << "with the sheet gone the screen hears the scanner again";

    w.shown<InventoryHeaderRow>().value(0)->addButton()->click();
    w.settle();
    ASSERT_EQ(modals->depth(), 1);
    auto* sheetPage = modals->top()->findChild<InventoryAddProductPage*>();
    ASSERT_NE(sheetPage, nullptr);
    sheetPage->modeButton()->click();
    w.settle();
    ASSERT_TRUE(sheetPage->listening());
    // The same window-level keys as before now reach the sheet's page, because this modal asks for
    // scans.
    scan(QStringLiteral("B42"));
    ASSERT_TRUE(sheetPage->reviewItem().has_value()) << "the sheet in scan mode takes the scan";
    EXPECT_EQ(sheetPage->reviewItem()->itemId, 42);
    EXPECT_EQ(sheetPage->searchBar()->editor()->text(), QStringLiteral("B42"));
    // The tile under review is named after its item, which tells it apart from the tiles of the
    // result list.
    auto* review = sheetPage->findChild<AddProductTile*>(QStringLiteral("review-42"));
    ASSERT_NE(review, nullptr);
    ASSERT_NE(review->panel(), nullptr);
    // Submitted as it stands: the panel starts at a quantity of 1, and the request carries both
    // values as strings.
    review->panel()->submit();
    w.settle();
    ASSERT_EQ(w.repo->addCalls.size(), 1);
    EXPECT_EQ(w.repo->addCalls[0].toJson(), (QJsonObject{{"item_id", "42"}, {"quantity", "1"}}));
    EXPECT_EQ(w.screen()->searchField()->text(), QString()) << "the stock screen stopped listening before the sheet opened";
}

// In a side sheet a third of a 960 window wide the listening banner has less room than its text:
// the text is cut with an ellipsis before the Cancel, never under it.
TEST(InventoryPageWiring, TheSheetsListeningBannerCutsItsTextWithAnEllipsis)
{
    // 960 is just wide enough for the side sheet, whose third is then 320, the narrow case for the
    // banner's text.
    WiredInventory w(QSize(960, 800));
    w.signIn({QStringLiteral("create moving stock order")});
    w.open();
    w.shown<InventoryHeaderRow>().value(0)->addButton()->click();
    w.settle();
    auto* modals = ui::ModalNavigator::of(w.nav);
    ASSERT_EQ(modals->depth(), 1);
    auto* sheetPage = modals->top()->findChild<InventoryAddProductPage*>();
    ASSERT_NE(sheetPage, nullptr);
    sheetPage->modeButton()->click();
    w.settle();
    auto* banner = sheetPage->findChild<InventoryScanListeningBanner*>();
    ASSERT_TRUE(banner && banner->isVisible());
    auto* text = banner->textLabel();
    ASSERT_NE(text, nullptr);
    // Makes sure the case applies at all: the full text has to be wider than its label, or the
    // missing ellipsis would prove nothing.
    EXPECT_LT(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << "the sheet is narrow enough to need a cut";
    // text() remains the full sentence, while shownText() is what is drawn after the cut.
    EXPECT_TRUE(text->shownText().endsWith(QStringLiteral("…"))) << text->shownText().toStdString();
    // Mapped into the banner, so that it can be compared with the label's own place there.
    const QRect cancel(banner->cancelButton()->mapTo(banner, QPoint(0, 0)), banner->cancelButton()->size());
    EXPECT_LT(text->geometry().right(), cancel.left()) << "the text stops before the Cancel";
    EXPECT_TRUE(banner->rect().contains(cancel)) << "the Cancel stays inside the banner";
}

TEST(InventoryPageWiring, WhileTheFirstPageLoadsTheKitsPlaceholdersStandAndTheToolbarFollowsTheFilter)
{
    {
        SCOPED_TRACE("wide: the column button waits for the grid, the funnel counts the filter");
        WiredInventory w(kWide);
        // The first answers are held for 500 ms of repository time, which keeps the screen in its
        // loading state until the clock is moved.
        w.repo->stockLatency = {500, 500, 500};
        w.open();
        auto* columns = w.screen()->columnsButton();
        const ui::ColorScheme& scheme = ui::themeOf(w.screen()).scheme;
        EXPECT_FALSE(columns->isEnabled()) << "disabled while the first page loads";
        // Comparing the painted colour as well shows that the button not only refuses clicks but
        // looks disabled.
        EXPECT_NE(columns->iconPaintColor(), scheme.onSurfaceVariant) << "and drawn dimmed";
        auto buttons = w.shown<InventoryFilterButton>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->badgeText(), std::nullopt);
        EXPECT_EQ(buttons[0]->iconPaintColor(), scheme.onSurfaceVariant) << "no filter: the funnel is muted";
        // Releases the stock. The same column button is checked again below, so it was enabled in
        // place when the grid arrived.
        w.repoTime.advance(500);
        w.settle();
        ASSERT_NE(w.screen()->table(), nullptr);
        EXPECT_TRUE(columns->isEnabled());
        EXPECT_EQ(columns->iconPaintColor(), scheme.onSurfaceVariant);
        // A status and one type are two active parts, and the badge counts parts, hence the 2.
        InventoryFilter two;
        two.active = InventoryActiveFilter::inactive;
        two.types = {ItemTypeEntity{3, LocalizedTextModel{QStringLiteral("Raw"), std::nullopt}, QStringLiteral("raw")}};
        w.screen()->bloc()->applyFilter(two);
        w.settle();
        // The button is fetched again, as applying a filter may rebuild the toolbar around it.
        buttons = w.shown<InventoryFilterButton>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->badgeText(), std::optional(QStringLiteral("2")));
        EXPECT_EQ(buttons[0]->iconPaintColor(), scheme.primary);
        buttons[0]->click();
        w.settle();
        EXPECT_EQ(w.shown<InventoryFilterPanel>().size(), 1) << "a tap opens the filter sheet";
    }
    {
        SCOPED_TRACE("narrow: four skeleton cards until the stock arrives");
        WiredInventory w(kCompact);
        w.repo->stockLatency = {500};
        w.open();
        auto skeletons = w.shown<ui::SkeletonShimmer>(QStringLiteral("inventoryCardsSkeleton"));
        ASSERT_EQ(skeletons.size(), 1);
        int cards = 0;
        // The cards are shimmers inside a shimmer; the height of 100 picks out the cards and
        // leaves any smaller bars aside. Each match adds 1, since a true condition converts to
        // that number.
        for (auto* c : skeletons[0]->findChildren<ui::SkeletonShimmer*>())
            cards += c->isVisible() && c->height() == 100;
        EXPECT_EQ(cards, 4);
        EXPECT_TRUE(w.shown<InventoryItemCard>().isEmpty());
        // The repository's clock alone replaces the placeholders; no app time passes.
        w.repoTime.advance(500);
        w.settle();
        EXPECT_TRUE(w.shown<ui::SkeletonShimmer>(QStringLiteral("inventoryCardsSkeleton")).isEmpty());
        EXPECT_EQ(w.shown<InventoryItemCard>().size(), 2);
    }
}

TEST(InventoryPageWiring, AnEmptyStockSaysNoStockedItemsYet)
{
    WiredInventory w(kCompact);
    // A successful answer with no items, which is the empty state and not the error state.
    w.repo->stock = [](const auto&) { return page({}, 0, 1); };
    w.open();
    // The message is looked for inside the visible feedback views, so the same words elsewhere on
    // the page would not count.
    const auto views = w.shown<ui::AppFeedbackState>();
    ASSERT_FALSE(views.isEmpty());
    bool said = false;
    for (auto* v : views)
        for (auto* l : v->findChildren<QLabel*>())
            said = said || l->text() == QStringLiteral("No stocked items yet");
    EXPECT_TRUE(said);
}

TEST(InventoryPageWiring, TheAddProductPageChecksTheQuantityAndAddsWhatThePanelHolds)
{
    WiredInventory w(kCompact);
    // The item offers 3, the number the checks below are built around: 5 is too many and 3 is just
    // allowed.
    w.repo->catalogue = [](const auto&) { return page({item(42, 3)}, 1, 1); };
    w.open(AppRoute::inventoryAddProduct);
    auto* pageWidget = qobject_cast<InventoryAddProductPage*>(w.nav->currentPage());
    ASSERT_NE(pageWidget, nullptr);
    QTest::keyClicks(pageWidget->searchBar()->editor(), QStringLiteral("butter"));
    // Lets the search debounce run out; the tile exists only once the catalogue has answered.
    w.advance(250);
    ASSERT_EQ(w.repo->catalogueCalls.size(), 1);
    auto tiles = w.shown<AddProductTile>();
    ASSERT_EQ(tiles.size(), 1);
    tiles[0]->toggle();
    w.settle();
    auto* panel = tiles[0]->panel();
    ASSERT_NE(panel, nullptr);
    panel->setQuantity(5);
    panel->submit();
    // The refusal is there straight after submit, with no settle: the panel judges the number
    // itself before anything goes to the container.
    EXPECT_EQ(panel->errorText(), QStringLiteral("Quantity exceeds available stock"));
    EXPECT_TRUE(w.repo->addCalls.isEmpty());
    {
        // The error row leads with the error mark and writes the message, both in the error colour.
        ASSERT_TRUE(panel->errorRow()->isVisible());
        const QImage row = panel->errorRow()->grab().toImage();
        const QColor error = ui::themeOf(panel).scheme.error;
        // The mark stands in the first 20 logical pixels. The grabbed picture counts device
        // pixels, so the width is scaled by the ratio before cutting.
        const int markWidth = 20 * int(row.devicePixelRatio());
        EXPECT_GT(tonePixels(row.copy(0, 0, markWidth, row.height()), error), 10) << "no error mark at the start";
        EXPECT_GT(tonePixels(row.copy(markWidth, 0, row.width() - markWidth, row.height()), error), 10) << "the message is not in the error colour";
    }
    // From 5 to 4, still too many, yet the message goes: it belongs to the value that was
    // submitted, not to the current one. The second step reaches 3.
    panel->stepper()->pressMinus();
    EXPECT_FALSE(panel->errorRow()->isVisible()) << "a stepper change clears the error";
    panel->stepper()->pressMinus();
    EXPECT_TRUE(panel->addButton()->accessibleName().endsWith(QStringLiteral("· ×3")));
    // Set just before the addition, so that it stays open long enough to see the spinner and to
    // tap a second time.
    w.repo->addLatency = {300};
    QTest::mouseClick(panel->addButton(), Qt::LeftButton, {}, panel->addButton()->rect().center());
    w.settle();
    EXPECT_TRUE(panel->addButton()->spinnerShown()) << "the button spins while the addition runs";
    QTest::mouseClick(panel->addButton(), Qt::LeftButton, {}, panel->addButton()->rect().center());
    w.settle();
    ASSERT_EQ(w.repo->addCalls.size(), 1) << "a second tap while adding sends nothing";
    // The panel is deleted when the list is built again, so from here on only the QPointer may be
    // asked about it.
    QPointer<AddProductInlinePanel> open = panel;
    w.repoTime.advance(300);
    w.settle();
    // The list is built again around the lowered stock: its card is folded up.
    EXPECT_TRUE(open.isNull()) << "a done addition closes the card's panel";
    // The tiles are fetched again for the same reason: the earlier pointers belong to the old
    // list.
    tiles = w.shown<AddProductTile>();
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles[0]->panel(), nullptr);
    EXPECT_EQ(w.repo->addCalls[0].toJson(), (QJsonObject{{"item_id", "42"}, {"quantity", "3"}}));
}

// The panel judges the number as typed into its stepper: what it refuses it says, and sends
// nothing; what it takes it sends as typed.
TEST(InventoryPageWiring, TheQuantityPanelAnswersWhatWasTypedNotAClampedValue)
{
    // One line per typed text with the stock it meets, the refusal if there is one and the end of
    // the button's label. The label repeats the typed number even when it is refused; only the
    // empty field reads as 0.
    struct Row {
        const char* typed;
        int available;
        const char* error; // none: sent as typed
        const char* label;
    };
    // A stock of 0 sets no limit of its own: 1073741824, which is 2 to the power of 30, is then
    // sent, while one more is refused. With a stock of 3 the same number is too many. 99999999999
    // does not fit into 32 bits and still has to appear unchanged in the label.
    const Row rows[] = {
        {"0", 3, "Enter a quantity greater than zero", "· ×0"},
        {"", 3, "Enter a quantity greater than zero", "· ×0"},
        {"5", 3, "Quantity exceeds available stock", "· ×5"},
        {"1073741824", 0, nullptr, "· ×1073741824"},
        {"1073741824", 3, "Quantity exceeds available stock", "· ×1073741824"},
        {"1073741825", 0, "Quantity exceeds available stock", "· ×1073741825"},
        {"99999999999", 0, "Quantity exceeds available stock", "· ×99999999999"},
        {"3", 3, nullptr, "· ×3"}, // last: an addition lowers what the source holds
    };
    WiredInventory w(kCompact);
    // Item 42 holds 3 and item 43 holds 0, one for each value in the table's stock column.
    w.repo->catalogue = [](const auto&) { return page({item(42, 3), item(43, 0)}, 2, 1); };
    w.open(AppRoute::inventoryAddProduct);
    auto* pageWidget = qobject_cast<InventoryAddProductPage*>(w.nav->currentPage());
    ASSERT_NE(pageWidget, nullptr);
    QTest::keyClicks(pageWidget->searchBar()->editor(), QStringLiteral("butter"));
    w.advance(250);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.typed) + " of " + std::to_string(row.available));
        const int id = row.available > 0 ? 42 : 43;
        AddProductTile* tile = nullptr;
        // Looked up anew in each round, since a successful addition builds the tiles again.
        for (auto* t : w.shown<AddProductTile>())
            if (t->itemId() == id)
                tile = t;
        ASSERT_NE(tile, nullptr);
        // A refused round leaves its panel open, and toggling it then would fold it up.
        if (!tile->panel())
            tile->toggle();
        w.settle();
        auto* panel = tile->panel();
        ASSERT_NE(panel, nullptr);
        panel->stepper()->pressPlus(); // the typing below replaces a stepped value
        QLineEdit* field = panel->stepper()->field();
        field->setFocus();
        field->selectAll();
        // Selecting all and deleting empties the field first. The row with the empty text types
        // nothing after this, so the deletion is its whole input.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromLatin1(row.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(row.typed)) << "the field keeps what was typed";
        EXPECT_TRUE(panel->addButton()->accessibleName().endsWith(QString::fromUtf8(row.label))) << panel->addButton()->accessibleName().toStdString();
        // Taken anew for each row, as accepted rows have already left additions in the list.
        const auto sent = w.repo->addCalls.size();
        QPointer<AddProductInlinePanel> held(panel);
        QTest::mouseClick(panel->addButton(), Qt::LeftButton, {}, panel->addButton()->rect().center());
        w.settle();
        // After a refusal the panel has to be alive still, which the QPointer proves before the
        // plain pointer is used again.
        if (row.error) {
            ASSERT_TRUE(held) << "the panel added and folded up";
            EXPECT_EQ(panel->errorText(), QString::fromUtf8(row.error));
            EXPECT_TRUE(panel->errorRow()->isVisible());
            EXPECT_EQ(w.repo->addCalls.size(), sent) << "nothing is sent";
            continue;
        }
        ASSERT_EQ(w.repo->addCalls.size(), sent + 1);
        // The quantity is compared as the typed string, so a number that was clamped or
        // reformatted on its way would show.
        EXPECT_EQ(w.repo->addCalls.last().toJson(), (QJsonObject{{"item_id", QString::number(id)}, {"quantity", QString::fromLatin1(row.typed)}}));
    }
}

TEST(InventoryPageWiring, TheQuantityPanelSaysItsRefusalsInArabic)
{
    // The language is set before the page is built, and the guard returns it to English on each
    // way out of the test.
    ui::defaultKitEnv()->setLanguage(QStringLiteral("ar"));
    const auto english = qScopeGuard([] { ui::defaultKitEnv()->setLanguage(QStringLiteral("en")); });
    WiredInventory w(kCompact);
    w.repo->catalogue = [](const auto&) { return page({item(42, 3)}, 1, 1); };
    w.open(AppRoute::inventoryAddProduct);
    auto* pageWidget = qobject_cast<InventoryAddProductPage*>(w.nav->currentPage());
    ASSERT_NE(pageWidget, nullptr);
    QTest::keyClicks(pageWidget->searchBar()->editor(), QStringLiteral("butter"));
    w.advance(250);
    auto tiles = w.shown<AddProductTile>();
    ASSERT_EQ(tiles.size(), 1);
    tiles[0]->toggle();
    w.settle();
    auto* panel = tiles[0]->panel();
    ASSERT_NE(panel, nullptr);
    QLineEdit* field = panel->stepper()->field();
    field->selectAll();
    // An empty field counts as zero, so submitting it gives the first of the two refusals.
    QTest::keyClick(field, Qt::Key_Backspace);
    panel->submit();
    EXPECT_EQ(panel->errorText(), QStringLiteral("أدخل كمية أكبر من صفر"));
    // One above the largest quantity accepted, typed into the emptied field. This gives the second
    // refusal, and the typing itself has already cleared the first.
    QTest::keyClicks(field, QStringLiteral("1073741825"));
    EXPECT_FALSE(panel->errorRow()->isVisible()) << "typing clears the refusal";
    panel->submit();
    EXPECT_EQ(panel->errorText(), QStringLiteral("الكمية أكبر من المخزون المتاح"));
    // Covers both attempts: neither refusal let a request through.
    EXPECT_TRUE(w.repo->addCalls.isEmpty());
}

TEST(InventoryPageWiring, ScanModeReviewsAFoundItemAndShowsAMissForFourSeconds)
{
    WiredInventory w(kCompact);
    w.repo->catalogue = [](const InventoryPageParams& p) {
        return p.query.contains(QStringLiteral("B42")) ? page({item(42, 3)}, 1, 1) : page({}, 0, 1);
    };
    w.open(AppRoute::inventoryAddProduct);
    auto* addPage = qobject_cast<InventoryAddProductPage*>(w.nav->currentPage());
    ASSERT_NE(addPage, nullptr);
    // The mode is entered through its button, as a person would, and not by setting it.
    addPage->modeButton()->click();
    w.settle();
    ASSERT_TRUE(addPage->listening());
    QApplication::setActiveWindow(&w.window);
    auto scan = [&](const QString& code) {
        w.wedgeScan(code);
        w.flush();
    };
    scan(QStringLiteral("B42"));
    ASSERT_TRUE(addPage->reviewItem().has_value());
    EXPECT_EQ(addPage->reviewItem()->itemId, 42);
    const auto lookups = w.repo->catalogueCalls.size();
    // The first scan ended a few simulated milliseconds ago, because each key advances the clock
    // by only 10, so this repeat falls well within the 2 s.
    scan(QStringLiteral("B42"));
    EXPECT_EQ(w.repo->catalogueCalls.size(), lookups) << "the same code within 2 s is ignored";

    // A different code is not held back by the repeat rule, even straight after the last one. It
    // finds nothing, so the error takes the place of the review.
    scan(QStringLiteral("NOPE"));
    EXPECT_EQ(addPage->scanError(), QStringLiteral("NOPE"));
    EXPECT_FALSE(addPage->reviewItem().has_value());
    // Return advances no time, so the 4 s are counted from the end of the scan: still shown at
    // 3999 ms and gone at 4000.
    w.advance(3999);
    EXPECT_TRUE(addPage->scanError().has_value());
    w.advance(1);
    EXPECT_FALSE(addPage->scanError().has_value()) << "a miss shows for 4 s";

    addPage->modeButton()->click();
    w.settle();
    EXPECT_FALSE(addPage->listening());
    EXPECT_TRUE(addPage->searchBar()->editor()->text().isEmpty()) << "the scanned code leaves the search with scan mode";
}

// A language switch builds the narrow add-product page again: the new one keeps the typed search
// and its results without searching again, and a page in scan mode goes on listening.
TEST(InventoryPageWiring, ALanguageSwitchOnTheAddProductPageKeepsTheTypedSearchAndTheMode)
{
    ui::defaultKitEnv()->setLanguage(QStringLiteral("en"));
    // Puts English back when the test ends, wherever it ends, since the kit environment is shared.
    const auto english = qScopeGuard([] { ui::defaultKitEnv()->setLanguage(QStringLiteral("en")); });
    WiredInventory w(kCompact);
    w.repo->catalogue = [](const InventoryPageParams& p) {
        // B42 answers the scan at the end; any other search finds items 7 and 8, the two tiles
        // that have to survive the switch.
        return p.query.contains(QStringLiteral("B42")) ? page({item(42, 3)}, 1, 1) : page({item(7), item(8)}, 2, 1);
    };
    w.open(AppRoute::inventoryAddProduct);
    // Held weakly, because the rebuild deletes this page and the test wants to see exactly that.
    QPointer<InventoryAddProductPage> before = qobject_cast<InventoryAddProductPage*>(w.nav->currentPage());
    ASSERT_TRUE(before);
    QTest::keyClicks(before->searchBar()->editor(), QStringLiteral("butter"));
    w.advance(250);
    ASSERT_EQ(w.repo->catalogueCalls.size(), 1);

    ui::defaultKitEnv()->setLanguage(QStringLiteral("ar"));
    w.nav->rebuildPages();
    w.settle();
    // Longer than the 250 ms debounce: if putting the text back into the field had started a
    // search, it would have been sent by now.
    w.advance(300);
    EXPECT_FALSE(before) << "the old page is gone";
    auto* after = qobject_cast<InventoryAddProductPage*>(w.nav->currentPage());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->searchBar()->editor()->text(), QStringLiteral("butter"));
    EXPECT_EQ(w.repo->catalogueCalls.size(), 1) << "nothing is searched again";
    // The container is read from the shared scope and not from the page, which shows that its
    // results do not depend on the page's life.
    EXPECT_TRUE(w.app.sl.get<SharedScope>()->read<InventoryBloc>()->state().sourceCatalog.isLoaded()) << "the results outlive the old page";
    EXPECT_EQ(w.shown<AddProductTile>().size(), 2);

    after->setMode(InventoryAddProductPage::Mode::scan);
    w.settle();
    // The same switch once more, this time with the page in scan mode.
    QPointer<InventoryAddProductPage> scanning = after;
    ui::defaultKitEnv()->setLanguage(QStringLiteral("en"));
    w.nav->rebuildPages();
    w.settle();
    EXPECT_FALSE(scanning);
    auto* again = qobject_cast<InventoryAddProductPage*>(w.nav->currentPage());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mode(), InventoryAddProductPage::Mode::scan);
    // Being in the mode is not enough: the new page has to have registered itself as a listener,
    // which the scan below then confirms.
    ASSERT_TRUE(again->listening());
    QApplication::setActiveWindow(&w.window);
    for (QChar ch : QStringLiteral("B42")) {
        QTest::keyClick(w.window.windowHandle(), ch.toLatin1());
        w.app.time->advance(10);
    }
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
    w.settle();
    ASSERT_TRUE(again->reviewItem().has_value()) << "the rebuilt page hears the scanner";
    EXPECT_EQ(again->reviewItem()->itemId, 42);
}

// The add-product route stands under the kit's wide bar, whose back control returns to the stock
// screen; the scan toggle's mark turns to the error colour while scanning.
TEST(InventoryPageWiring, TheAddProductBarLeadsBackAndTheScanToggleShowsItsState)
{
    WiredInventory w(kWide);
    w.open(AppRoute::inventoryAddProduct);
    auto* addPage = qobject_cast<InventoryAddProductPage*>(w.nav->currentPage());
    ASSERT_NE(addPage, nullptr);
    // Only visible buttons with exactly this text count; the way back is the bar's own control
    // further down.
    EXPECT_TRUE(std::ranges::none_of(addPage->findChildren<QPushButton*>(), [](QPushButton* b) { return b->isVisible() && b->text() == QStringLiteral("Back"); }))
        << "no plain Back button";
    const ui::Theme& theme = ui::themeOf(addPage);
    EXPECT_EQ(addPage->modeButton()->toolTip(), QStringLiteral("Scan a barcode..."));
    EXPECT_EQ(addPage->modeButton()->appIcon(), ui::AppIcon::qrScanner) << "the kit's scanner mark";
    EXPECT_EQ(addPage->modeButton()->iconPaintColor(), theme.scheme.primary);
    EXPECT_TRUE(addPage->searchBar()->editor()->isEnabled());
    // The tool tip, the mark, its colour and the field's state all change with the one click, so
    // each is checked on both sides of it.
    addPage->modeButton()->click();
    w.settle();
    EXPECT_EQ(addPage->modeButton()->toolTip(), QStringLiteral("Cancel"));
    EXPECT_EQ(addPage->modeButton()->appIcon(), ui::AppIcon::stop);
    EXPECT_EQ(addPage->modeButton()->iconPaintColor(), theme.scheme.error);
    EXPECT_FALSE(addPage->searchBar()->editor()->isEnabled()) << "scan mode takes no typing";

    auto* bar = addPage->findChild<ui::WideAppBar*>(QStringLiteral("addProductWideBar"));
    ASSERT_NE(bar, nullptr);
    QWidget* back = bar->control(QStringLiteral("back"));
    ASSERT_TRUE(back && back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
    w.settle();
    // The route was opened directly, with no stock screen beneath it, and back still ends there.
    EXPECT_EQ(w.nav->currentRoute(), AppRoute::inventory);
}

// The camera pages over a fake camera and a scripted repository.
struct CameraPages {
    tavrin::testing::FakeTime repoTime;
    // The test and the app share this one camera, so codes the test shows to it arrive at
    // whichever camera page is current.
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::shared_ptr<testing::FakeInventoryRepository> repo;
    // Declared last and so destroyed first: the pages go while the camera, the repository and its
    // clock are still there.
    std::unique_ptr<tavrin::testing::WiredPages> w;
    explicit CameraPages(QSize size) : repo(std::make_shared<testing::FakeInventoryRepository>(repoTime))
    {
        // Both pointers are copied into the set-up function, which replaces the two bindings
        // before any page asks for them.
        w = std::make_unique<tavrin::testing::WiredPages>(size, [r = repo, c = camera](ServiceLocator& sl) {
            sl.overrideForTest<InventoryRepository>(std::shared_ptr<InventoryRepository>(r));
            sl.overrideForTest<scanning::CameraController>(std::shared_ptr<scanning::CameraController>(c));
        });
    }
    InventoryAddScannerPage* openAddScanner()
    {
        go(AppRoute::inventoryAddScanner);
        // Null when the route did not lead to this page, so callers check it before using the
        // scanner.
        return qobject_cast<InventoryAddScannerPage*>(w->nav->currentPage());
    }
    // The catalogue knows item 1 by barcode "A" and item 2 by any other code.
    void answerAAndB(int quantity = 5)
    {
        repo->catalogue = [quantity](const InventoryPageParams& p) {
            // Matched with the delimiters around it, so a longer code that starts with A is not
            // taken for A.
            const bool a = p.query.contains(QStringLiteral("=A&"));
            auto found = a ? item(1, quantity) : item(2, quantity);
            // The barcode is overwritten to agree with the scanned code, because the helper would
            // give B1 or B2 by the item's id.
            found.barcode = a ? QStringLiteral("A") : QStringLiteral("B");
            return page({found}, 1, 1);
        };
    }
    // The app's pages at `route`, a camera page then standing over it.
    void go(AppRoute route)
    {
        // Same order as for the other pages: registered, shown, then navigated, so that the page
        // is built by the hook inside a visible window.
        registerInventoryPages(*w->nav, w->app.sl);
        w->window.show();
        w->nav->go(route);
        w->settle();
    }
};

TEST(InventoryPageWiring, TheCameraPagesAddInMultiModeAndHandTheFirstCodeBack)
{
    CameraPages pages(kCompact);
    auto& camera = pages.camera;
    auto& repo = pages.repo;
    auto& w = *pages.w;
    pages.answerAAndB();
    auto* scanner = pages.openAddScanner();
    ASSERT_NE(scanner, nullptr);
    EXPECT_EQ(camera->starts, 1);
    // Each scan now adds one piece directly; the review of single mode has a test of its own.
    scanner->setSingle(false);
    // see() and seeOnly() drive two different reading modes of the fake camera. The first brings
    // nothing here, while the stock scanner further down answers to it.
    camera->see(QStringLiteral("A"));
    w.settle();
    EXPECT_TRUE(repo->catalogueCalls.isEmpty()) << "the add scanner reads the first barcode only";
    camera->seeOnly(QStringLiteral("A"));
    w.settle();
    // One second after the first A, so the repeat is dropped.
    w.app.time->advance(1000); // the same code again within 2 s adds nothing
    camera->seeOnly(QStringLiteral("A"));
    w.settle();
    camera->seeOnly(QStringLiteral("B"));
    w.settle();
    // With 2.5 s gone, the third showing of A counts again. That makes three additions in all: A,
    // B and A.
    w.app.time->advance(2500);
    camera->seeOnly(QStringLiteral("A"));
    w.settle();
    ASSERT_EQ(repo->addCalls.size(), 3);
    // Three additions but two entries, since the two of item 1 are joined into a quantity of 2.
    ASSERT_EQ(scanner->sessionAdds().size(), 2);
    EXPECT_EQ(scanner->sessionAdds()[0].item.itemId, 1);
    EXPECT_EQ(scanner->sessionAdds()[0].quantity, 2);
    EXPECT_EQ(scanner->sessionAdds()[1].quantity, 1);
    ASSERT_NE(scanner->banner(), nullptr);
    EXPECT_EQ(scanner->banner()->messageLabel()->text(), QStringLiteral("+1"));

    std::optional<QString> handed;
    // The scanner answers through the callback of push, with its result wrapped in std::any.
    w.nav->push(AppRoute::inventoryScanner, {}, [&](const std::any& r) {
        // The pointer form of any_cast gives null for another type instead of throwing, so leaving
        // without a code does not fail here.
        if (const auto* code = std::any_cast<QString>(&r))
            handed = *code;
    });
    w.settle();
    ASSERT_NE(qobject_cast<InventoryScannerPage*>(w.nav->currentPage()), nullptr);
    // The blanks around the code are shown on purpose; what is handed back has lost them.
    camera->see(QStringLiteral(" 628 "));
    w.settle();
    EXPECT_EQ(handed, QStringLiteral("628"));
}

TEST(InventoryPageWiring, SingleModeReviewsEachCodeInADialogThatAddsTheChosenQuantityOrNothingWhenClosed)
{
    CameraPages pages(kWide);
    auto& camera = pages.camera;
    auto& repo = pages.repo;
    auto& w = *pages.w;
    repo->catalogue = [](const InventoryPageParams&) {
        // 10 in stock, well above the quantity chosen below, so no limit gets in the way.
        auto found = item(1, 10);
        found.barcode = QStringLiteral("A");
        return page({found}, 1, 1);
    };
    auto* scanner = pages.openAddScanner();
    ASSERT_NE(scanner, nullptr);
    ASSERT_TRUE(scanner->single());
    // Fetched once and used throughout: its depth tells whether a review is open.
    auto* modals = ui::ModalNavigator::of(scanner);

    camera->seeOnly(QStringLiteral("A"));
    w.settle();
    ASSERT_TRUE(scanner->reviewing());
    ASSERT_EQ(modals->depth(), 1) << "the review is a dialog over the camera";
    EXPECT_FALSE(camera->running) << "the camera rests while the item is reviewed";
    // A tap beside the dialog does not close it, so a review ends by its close button or by an
    // addition.
    EXPECT_FALSE(modals->top()->barrierDismissible());
    auto hints = scanner->findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::none_of(hints, [](QLabel* l) { return l->isVisible() && l->text().startsWith(QStringLiteral("Point")); }))
        << "the hint hides under the review";
    // Its close button: nothing added, the camera runs again.
    auto* shell = modals->top()->findChild<ui::AppModalShell*>();
    ASSERT_NE(shell, nullptr);
    // Closing has to undo the whole review: the dialog is gone, the reviewing state is reset and
    // the camera starts again.
    shell->close_();
    w.settle();
    EXPECT_EQ(modals->depth(), 0);
    EXPECT_FALSE(scanner->reviewing());
    EXPECT_TRUE(camera->running);
    EXPECT_TRUE(repo->addCalls.isEmpty());
    EXPECT_TRUE(scanner->sessionAdds().isEmpty());

    // Past the 2 s in which the same code is ignored; without this step the second showing of A
    // would open nothing.
    w.app.time->advance(2500);
    camera->seeOnly(QStringLiteral("A"));
    w.settle();
    ASSERT_EQ(modals->depth(), 1);
    auto* panel = modals->top()->findChild<AddProductInlinePanel*>();
    ASSERT_NE(panel, nullptr);
    // The chosen quantity has to appear in three places: as a string in the request, as a number
    // in the session's list and as +3 in the banner.
    panel->setQuantity(3);
    panel->submit();
    w.settle();
    ASSERT_EQ(repo->addCalls.size(), 1);
    EXPECT_EQ(repo->addCalls[0].quantity, QStringLiteral("3"));
    EXPECT_EQ(modals->depth(), 0) << "a successful add closes the review";
    ASSERT_EQ(scanner->sessionAdds().size(), 1);
    EXPECT_EQ(scanner->sessionAdds()[0].quantity, 3);
    EXPECT_TRUE(camera->running);
    ASSERT_NE(scanner->banner(), nullptr);
    EXPECT_TRUE(scanner->banner()->isVisible());
    EXPECT_EQ(scanner->banner()->messageLabel()->text(), QStringLiteral("+3"));
}

// Where the window's pointer lands at the middle of `w`: the widget a person's click reaches.
QWidget* hitAt(QWidget& window, const QWidget* w)
{
    // childAt gives the topmost child at that point, so a layer lying over the control is returned
    // in its place. Comparing the result with the control therefore shows whether a click would
    // really arrive.
    return window.childAt(w->mapTo(&window, w->rect().center()));
}


TEST(InventoryPageWiring, TheAddScannersBarSitsOverTheCameraAndEachControlDoesItsThing)
{
    CameraPages pages(kCompact);
    auto& camera = pages.camera;
    auto& repo = pages.repo;
    auto& w = *pages.w;
    pages.answerAAndB(10);
    // The stock screen is opened first and the scanner pushed over it, so that the back button has
    // a page to return to.
    pages.go(AppRoute::inventory);
    w.nav->push(AppRoute::inventoryAddScanner);
    w.settle();
    auto* scanner = qobject_cast<InventoryAddScannerPage*>(w.nav->currentPage());
    ASSERT_NE(scanner, nullptr);
    const ui::AppColors colors = ui::themeOf(scanner).appColors();
    for (ui::KitIconButton* control : {scanner->backButton(), scanner->torchButton()}) {
        EXPECT_EQ(control->size(), QSize(36, 36));
        EXPECT_EQ(control->look().radius, 12);
        EXPECT_EQ(control->look().iconSize, 18);
        EXPECT_EQ(hitAt(w.window, control), control) << "the bar lies over the camera's layers";
        // At rest both buttons are filled with white at a tenth of full opacity, so the camera's
        // picture shows through.
        EXPECT_EQ(control->look().fill, QColor::fromRgbF(1, 1, 1, 0.10f));
    }
    EXPECT_EQ(hitAt(w.window, scanner->modeButton(false)), scanner->modeButton(false));

    // The torch: the camera's torch switches and the button shows it lit on the success tint.
    press(scanner->torchButton());
    EXPECT_EQ(camera->torchToggles, 1);
    EXPECT_TRUE(scanner->torchOn());
    EXPECT_EQ(scanner->torchButton()->glyph(), ui::Glyph::flash);
    EXPECT_EQ(scanner->torchButton()->look().fill, colors.successContainer);
    EXPECT_EQ(scanner->torchButton()->look().icon, colors.success);
    press(scanner->torchButton());
    EXPECT_EQ(camera->torchToggles, 2);
    EXPECT_FALSE(scanner->torchOn());
    EXPECT_EQ(scanner->torchButton()->glyph(), ui::Glyph::flashOff);
    EXPECT_EQ(scanner->torchButton()->look().fill, QColor::fromRgbF(1, 1, 1, 0.10f));

    // Multi: a scan adds 1 at once, no review; the hint moves up over the added bar.
    QLabel* hint = nullptr;
    for (auto* l : scanner->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Point the scanner at a product barcode"))
            hint = l;
    ASSERT_NE(hint, nullptr);
    EXPECT_GT(hint->mapTo(scanner, QPoint()).y(), scanner->height() * 3 / 4) << "near the bottom";
    // Its height while no added bar is there, kept for the comparison after the first scan. A
    // smaller y means higher up.
    const int hintAlone = hint->mapTo(scanner, QPoint()).y();
    // The argument says which mode the button stands for: false is multi and true is single.
    press(scanner->modeButton(false));
    EXPECT_FALSE(scanner->single());
    EXPECT_EQ(scanner->modeButton(false)->look().fill, CameraScanOverlay::accent(scanner));
    EXPECT_EQ(scanner->modeButton(true)->look().fill, QColor(Qt::transparent));
    camera->seeOnly(QStringLiteral("A"));
    w.settle();
    auto* modals = ui::ModalNavigator::of(scanner);
    EXPECT_EQ(modals->depth(), 0);
    ASSERT_EQ(repo->addCalls.size(), 1);
    // The catalogue offers 10, yet multi mode adds a single piece for each scan.
    EXPECT_EQ(repo->addCalls[0].quantity, QStringLiteral("1"));
    EXPECT_LT(hint->mapTo(scanner, QPoint()).y(), hintAlone) << "the added bar pushes the hint up";
    ASSERT_NE(scanner->banner(), nullptr);
    // The lower edge of the back button stands for the lower edge of the bar.
    const int barBottom = scanner->backButton()->mapTo(scanner, QPoint(0, scanner->backButton()->height())).y();
    EXPECT_GE(scanner->banner()->mapTo(scanner, QPoint()).y(), barBottom) << "the banner stands under the bar";
    EXPECT_LT(scanner->banner()->mapTo(scanner, QPoint()).y(), scanner->height() / 3);
    auto* count = scanner->findChild<ui::AppCountBadge*>(QStringLiteral("addedCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->count(), 1);

    // Single again: the next code opens the review.
    press(scanner->modeButton(true));
    EXPECT_TRUE(scanner->single());
    // B and not A again, since a repeated A would fall into the 2 s in which it is ignored.
    camera->seeOnly(QStringLiteral("B"));
    w.settle();
    EXPECT_EQ(modals->depth(), 1);
    // The review has to be gone first, as its dialog lies over the bar and would take the click
    // meant for the back button.
    scanner->closeReview();
    w.settle();

    // Back: the page closes onto the stock screen.
    press(scanner->backButton());
    w.settle();
    EXPECT_NE(qobject_cast<InventoryScreen*>(w.nav->currentPage()), nullptr);
}

TEST(InventoryPageWiring, TheStockScannersCloseButtonLeavesWithoutACode)
{
    CameraPages pages(kWide);
    auto& w = *pages.w;
    pages.go(AppRoute::inventory);
    // Two flags, because closing without a code still answers: the callback has to run, and has to
    // run without a string in it.
    bool answered = false;
    bool withCode = false;
    w.nav->push(AppRoute::inventoryScanner, {}, [&](const std::any& r) {
        answered = true;
        withCode = std::any_cast<QString>(&r) != nullptr;
    });
    w.settle();
    auto* scanner = qobject_cast<InventoryScannerPage*>(w.nav->currentPage());
    ASSERT_NE(scanner, nullptr);
    ASSERT_EQ(hitAt(w.window, scanner->closeButton()), scanner->closeButton()) << "the close button lies over the camera";
    press(scanner->closeButton());
    w.settle();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(withCode);
    EXPECT_NE(qobject_cast<InventoryScreen*>(w.nav->currentPage()), nullptr);
}

TEST(InventoryPageWiring, TheNarrowScreenHoldsItsFilterInsideTheSearchAndItsSettingsInAnEndDrawer)
{
    WiredInventory w(kCompact);
    w.open();
    auto* screen = w.screen();
    ASSERT_NE(screen, nullptr);
    // One check for both forms, run narrow, wide and narrow again on the same screen, so that
    // something left over from the other form is found as well.
    auto check = [&](bool wide) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        auto filters = w.shown<InventoryFilterButton>();
        ASSERT_EQ(filters.size(), 1);
        // The position in the widget tree is compared, so the button has to move into the search
        // field and out of it again as the width changes.
        EXPECT_EQ(screen->searchBar()->isAncestorOf(filters[0]), !wide) << "inside the search field only when narrow";
        if (!wide) {
            // The end of the scan button, mapped into the search field, where the place of the
            // filter button is read too.
            const int scanEnd = screen->scanButton()->mapTo(screen->searchBar(), QPoint(screen->scanButton()->width(), 0)).x();
            EXPECT_GE(filters[0]->mapTo(screen->searchBar(), QPoint(0, 0)).x(), scanEnd) << "after the scan button";
        }
        auto bars = w.shown<ui::WideAppBar>();
        ASSERT_EQ(bars.size(), 1);
        auto* bell = bars[0]->control(QStringLiteral("bell"));
        EXPECT_EQ(bell != nullptr && bell->isVisible(), wide) << "the bell only from 920";
        auto* host = ui::EndDrawerHost::of(bars[0]);
        // The drawer is judged by its host: it must not be offered once the window is wide, even
        // after it existed before.
        EXPECT_EQ(host && host->hasEndDrawer(), !wide) << "the compact settings drawer below 920 only";
        auto* settings = bars[0]->control(QStringLiteral("settings"));
        ASSERT_NE(settings, nullptr);
        if (!wide && host) {
            press(settings);
            w.settle();
            EXPECT_TRUE(host->isEndDrawerOpen()) << "the settings button opens the compact drawer";
            // Closed again before the window is resized, so that each round starts without an open
            // drawer.
            host->closeEndDrawer();
            w.settle();
        }
    };
    check(false);
    w.window.resize(kWide);
    w.settle();
    // Resizing must rearrange the same screen and not build a new one; the lambda also goes on
    // using this pointer.
    ASSERT_EQ(w.screen(), screen);
    check(true);
    w.window.resize(kCompact);
    w.settle();
    check(false);
}

// Names, types and prices come from the backend and the search from the keyboard: every label of
// the stock screen, its cards, its chips and its open filter sheet shows its text as characters.
TEST(InventoryPageWiring, EveryLabelOfTheStockAndItsFilterSheetShowsPlainText)
{
    // Left to detect the format itself, a QLabel would take this for rich text, draw a bold word
    // and drop the tags.
    const QString markup = QStringLiteral("<b>Raw</b>");
    for (const QSize size : {kWide, kCompact}) {
        SCOPED_TRACE(size.width());
        WiredInventory w(size);
        w.repo->stock = [markup](const InventoryPageParams&) {
            InventoryItemEntity i = item(1);
            i.name.en = markup;
            return page({i}, 1, 1);
        };
        w.repo->lists = [markup] {
            StockFilterListsEntity lists;
            lists.itemTypes = {ItemTypeEntity{3, LocalizedTextModel{markup, std::nullopt}, QStringLiteral("raw")}};
            lists.itemStatuses = {true, false};
            return Result<StockFilterListsEntity>(lists);
        };
        w.open();
        InventoryFilter filter;
        filter.active = InventoryActiveFilter::active;
        // The filter uses a type with the same markup, so the chips and the sheet's choices show
        // it along with the item's name.
        filter.types = {ItemTypeEntity{3, LocalizedTextModel{markup, std::nullopt}, QStringLiteral("raw")}};
        w.screen()->bloc()->applyFilter(filter);
        w.settle();
        const auto buttons = w.shown<InventoryFilterButton>();
        ASSERT_EQ(buttons.size(), 1);
        buttons[0]->openSheet();
        w.settle();
        ASSERT_EQ(w.shown<InventoryFilterPanel>().size(), 1);

        int checked = 0;
        for (QLabel* l : w.window.findChildren<QLabel*>()) {
            // Empty and hidden labels are passed over: they show nothing, and counting them would
            // make the number below meaningless.
            if (l->text().isEmpty() || !l->isVisible())
                continue;
            ++checked;
            EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->text().toStdString() << " in " << l->parentWidget()->metaObject()->className();
        }
        // A lower bound on what was looked at, so that the loop cannot succeed by finding no
        // labels.
        EXPECT_GT(checked, 10);
    }
}

TEST(InventoryPageWiring, TheFilterSheetAppliesItsDraftAndClosesAfter100MsAndTheChipsClearIt)
{
    WiredInventory w(kWide);
    // Weak, because the sheet is closed within the test and its panel goes with it.
    QPointer<InventoryFilterPanel> panel = w.openFilterSheet({true, false});
    ASSERT_NE(panel, nullptr);
    InventoryFilter draft;
    draft.active = InventoryActiveFilter::active;
    panel->setDraft(draft);
    // Changing the draft must not touch the applied filter; only apply() hands it to the
    // container.
    EXPECT_TRUE(w.screen()->bloc()->state().currentFilter.isEmpty()) << "the draft stays in the sheet";
    panel->apply();
    // A flush and no advance, so that the new filter is seen at the container while the 100 ms
    // until closing have not begun to pass.
    w.flush();
    EXPECT_EQ(w.screen()->bloc()->state().currentFilter, draft);
    EXPECT_TRUE(w.stockQueries().last().endsWith(QStringLiteral("&page=1&filters[is_active][]=1")));
    auto* modals = ui::ModalNavigator::of(panel);
    ASSERT_NE(modals, nullptr);
    // 99 ms and then one more fix the delay from both sides.
    w.advance(99);
    ASSERT_EQ(modals->depth(), 1);
    w.advance(1);
    EXPECT_EQ(modals->depth(), 0) << "the sheet closes 100 ms after apply";
    EXPECT_EQ(w.shown<InventoryFilterButton>().value(0)->shownCount(), 1);

    auto bars = w.shown<InventoryActiveFiltersBar>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars[0]->chipTexts(), QStringList{QStringLiteral("Status: Active")});
    EXPECT_EQ(bars[0]->clearAllLink(), nullptr) << "one active part: no Clear all";
    // The second part is added through the container, not the sheet: the chips follow the applied
    // filter wherever it comes from.
    InventoryFilter two = draft;
    two.types = {ItemTypeEntity{3, LocalizedTextModel{QStringLiteral("Raw"), std::nullopt}, QStringLiteral("raw")}};
    w.screen()->bloc()->applyFilter(two);
    w.settle();
    bars = w.shown<InventoryActiveFiltersBar>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars[0]->chipTexts(), (QStringList{QStringLiteral("Status: Active"), QStringLiteral("Type: Raw")}));
    ASSERT_NE(bars[0]->clearAllLink(), nullptr);
    // The status comes first among the chips, so index 0 removes it; afterwards the type has moved
    // up to index 0.
    bars[0]->removeChip(0);
    w.settle();
    EXPECT_EQ(w.screen()->bloc()->state().currentFilter.count(), 1) << "removing the status keeps the type";
    // The bar is fetched again, since a changed filter may have built a new one.
    w.shown<InventoryActiveFiltersBar>()[0]->removeChip(0);
    w.settle();
    EXPECT_TRUE(w.screen()->bloc()->state().currentFilter.isEmpty());
}

// Many active parts: a wide window wraps the chips into rows, a narrow one keeps them on one line
// that scrolls sideways; both "Clear all" links are in the danger tone.
TEST(InventoryPageWiring, TheChipsWrapWhenWideScrollWhenNarrowAndBothClearAllLinksAreInTheDangerTone)
{
    InventoryFilter many;
    // One status and ten types make eleven parts, more than fit on one line at either width.
    many.active = InventoryActiveFilter::active;
    for (int i = 1; i <= 10; ++i)
        many.types.append(ItemTypeEntity{i, LocalizedTextModel{QStringLiteral("Raw material %1").arg(i), std::nullopt}, QStringLiteral("t%1").arg(i)});
    // 960 counts as wide but is narrow enough to make the chips wrap.
    for (const QSize size : {QSize(960, 800), kCompact}) {
        SCOPED_TRACE(size.width());
        WiredInventory w(size);
        w.open();
        w.screen()->bloc()->applyFilter(many);
        w.settle();
        auto bars = w.shown<InventoryActiveFiltersBar>();
        ASSERT_EQ(bars.size(), 1);
        auto* bar = bars[0];
        ASSERT_EQ(bar->chipTexts().size(), 11);
        const QList<ui::AppRemovableChip*> chips = bar->chipsArea()->findChildren<ui::AppRemovableChip*>();
        ASSERT_EQ(chips.size(), 11);
        int rows = 0;
        QSet<int> tops;
        for (auto* c : chips)
            tops.insert(c->mapTo(bar->chipsArea(), QPoint(0, 0)).y());
        rows = int(tops.size());
        if (size.width() >= 920) {
            EXPECT_EQ(bar->sideways(), nullptr);
            EXPECT_GT(rows, 1) << "the chips wrap into rows";
            EXPECT_LE(bar->chipsArea()->width(), bar->width());
        } else {
            ASSERT_NE(bar->sideways(), nullptr);
            EXPECT_EQ(rows, 1) << "one line";
            // A scroll range above zero means that the chips are wider than the space they have.
            EXPECT_GT(bar->sideways()->horizontalScrollBar()->maximum(), 0) << "that scrolls sideways";
        }
        ASSERT_NE(bar->clearAllLink(), nullptr);
        const QColor error = ui::themeOf(bar).scheme.error;
        EXPECT_GT(tonePixels(bar->clearAllLink()->grab().toImage(), error), 10) << "the chips' Clear all";
    }
    // The sheet has a link of its own, which shows with the summary of the draft, so the filter is
    // set as a draft here and not applied.
    WiredInventory w(kWide);
    QPointer<InventoryFilterPanel> panel = w.openFilterSheet({true, false});
    ASSERT_NE(panel, nullptr);
    panel->setDraft(many);
    w.settle();
    ASSERT_TRUE(panel->draftSummary()->isVisible());
    EXPECT_GT(tonePixels(panel->clearAllLink()->grab().toImage(), ui::themeOf(panel).scheme.error), 10) << "the sheet's Clear all";
}

// The page bar is the kit's pages footer: no back button, the page list with its gaps, the page
// size between the range and the pages, "No items" for an empty total.
TEST(InventoryPageWiring, ThePageBarIsTheKitsPagesFooterWithoutABackButton)
{
    WiredInventory w(kWide);
    w.open();
    std::vector<int> asked;
    // Built on its own with set values, page 3 of 7 with 70 items at 10 a page, as the stock
    // script never gets this far. The range follows from them: the third ten is 21 to 30.
    auto* bar = new InventoryTablePaginator({3, 7, 70, 10, [&](int p) { asked.push_back(p); }, {}}, w.screen());
    // Given a size and shown before the positions are read, since the layout places its parts only
    // then.
    bar->resize(1200, 48);
    bar->show();
    w.settle();
    EXPECT_NE(qobject_cast<ui::AppPagesFooter*>(bar), nullptr);
    EXPECT_TRUE(bar->backButton()->isHidden());
    EXPECT_EQ(bar->pageNumbers(), rules::windowedPages(7, 3));
    QStringList shown;
    for (auto* b : bar->pageButtons())
        shown << b->text();
    QStringList wanted;
    for (int n : rules::windowedPages(7, 3))
        if (n > 0)
            wanted << QString::number(n);
    EXPECT_EQ(shown, wanted);
    EXPECT_EQ(bar->rangeLabel()->text(), QStringLiteral("Showing 21 to 30 of 70 results"));
    // The size choice is expected between its neighbours, so its left edge is compared with the
    // end of the range and the start of the first page button.
    const int sizeAt = bar->sizeChoice()->mapTo(bar, QPoint(0, 0)).x();
    EXPECT_GT(sizeAt, bar->rangeLabel()->geometry().right());
    EXPECT_LT(sizeAt, bar->pageButtons().value(0)->mapTo(bar, QPoint(0, 0)).x());
    bar->nextButton()->click();
    // The pager only reports the wanted page, 3 plus 1; it does not turn the page itself.
    EXPECT_EQ(asked, std::vector<int>{4});
    // Deleted at once and not left to the screen that owns it, so the second pager does not stand
    // beside the first.
    delete bar;

    // No callbacks are needed here, since nothing on an empty bar is pressed.
    auto* empty = new InventoryTablePaginator({1, 1, 0, 10, {}, {}}, w.screen());
    EXPECT_EQ(empty->rangeLabel()->text(), QStringLiteral("No items"));
    EXPECT_FALSE(empty->nextButton()->isEnabled());
    delete empty;
}

TEST(InventoryPageWiring, TheFilterSheetIsAThirdWideSideSheetOnAWideWindowAndABottomSheetBelow)
{
    for (const QSize size : {kWide, QSize(900, 900)}) {
        SCOPED_TRACE(size.width());
        WiredInventory w(size);
        w.open();
        auto buttons = w.shown<InventoryFilterButton>();
        ASSERT_EQ(buttons.size(), 1);
        buttons[0]->click();
        w.settle();
        auto* modals = ui::ModalNavigator::of(w.nav);
        ASSERT_EQ(modals->depth(), 1);
        const bool wide = size.width() >= 920;
        // The shape is kept on the modal as a number in a property, so the expected value is
        // converted before the comparison.
        EXPECT_EQ(modals->top()->property("modalShape").toInt(), int(wide ? ui::ModalShape::sideSheet : ui::ModalShape::bottomSheet));
        if (wide) {
            EXPECT_NEAR(modals->top()->panel()->width(), size.width() / 3.0, 1);
        }
        EXPECT_EQ(modals->top()->panel()->accessibleName(), QStringLiteral("Filter"));
        EXPECT_EQ(modals->top()->accessibleName(), QStringLiteral("Filter")) << "the barrier reads the sheet's name";
        auto* shell = modals->top()->panel()->findChild<ui::AppModalShell*>();
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(shell->hasHeader());
        QStringList titles;
        for (auto* label : shell->findChildren<QLabel*>())
            if (label->isVisible())
                titles << label->text();
        EXPECT_TRUE(titles.contains(QStringLiteral("Filters"))) << titles.join(u'|').toStdString();

        // The foot: the kit's outlined Reset on one share and filled Apply on two, filling the width.
        auto* reset = shell->findChild<ui::AppActionButton*>(QStringLiteral("inventoryFilterReset"));
        auto* apply = shell->findChild<ui::AppActionButton*>(QStringLiteral("inventoryFilterApply"));
        ASSERT_NE(reset, nullptr);
        ASSERT_NE(apply, nullptr);
        EXPECT_EQ(reset->accessibleName(), QStringLiteral("Reset"));
        EXPECT_EQ(apply->accessibleName(), QStringLiteral("Apply filters"));
        EXPECT_NE(reset->backgroundColor(), apply->backgroundColor()) << "one outlined, one filled";
        // One share to two, with 2 pixels left for rounding.
        EXPECT_NEAR(apply->width(), 2 * reset->width(), 2);
        // 48 is the most that the margins and the gap between the buttons may take up together.
        EXPECT_GT(reset->width() + apply->width(), shell->width() - 48) << "the two share the whole foot";
        EXPECT_LT(apply->mapTo(shell, QPoint(0, 0)).y(), shell->height());
        EXPECT_GT(apply->mapTo(shell, QPoint(0, 0)).x(), reset->mapTo(shell, QPoint(0, 0)).x()) << "Apply after Reset";

        // Apply pressed: the draft goes to the container and the sheet closes 100 ms later.
        auto* panel = shell->findChild<InventoryFilterPanel*>();
        ASSERT_NE(panel, nullptr);
        InventoryFilter draft;
        draft.active = InventoryActiveFilter::inactive;
        panel->setDraft(draft);
        // The draft brings in the summary line, so the sheet has to be laid out again before its
        // height is compared.
        w.settle();
        ASSERT_TRUE(panel->draftSummary()->isVisible());
        EXPECT_GE(modals->top()->panel()->height(), modals->top()->panel()->minimumSizeHint().height())
            << "the sheet makes room for the summary line that came with the draft";
        // Pressed with the mouse, so a button pushed out of the sheet's visible part would not do.
        QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
        w.settle();
        EXPECT_EQ(w.screen()->bloc()->state().currentFilter, draft);
        w.advance(100);
        EXPECT_EQ(modals->depth(), 0);
        // Opened a second time with the filter applied, since Reset has to clear what is in force
        // and not only the draft.
        buttons[0]->click();
        w.settle();
        ASSERT_EQ(modals->depth(), 1);
        auto* again = modals->top()->panel()->findChild<ui::AppActionButton*>(QStringLiteral("inventoryFilterReset"));
        ASSERT_NE(again, nullptr);
        QTest::mouseClick(again, Qt::LeftButton, {}, again->rect().center());
        w.settle();
        EXPECT_TRUE(w.screen()->bloc()->state().currentFilter.isEmpty()) << "Reset clears the applied filter";
    }
}

TEST(InventoryPageWiring, TheTypeBoxOpensItsRemainingChoicesRightUnderItAndATapBesideChangesNothing)
{
    WiredInventory w(QSize(900, 900)); // the bottom-sheet form
    // The sheet where it comes to rest, so the box stands where the choices are placed from.
    ui::defaultKitEnv()->setReduceMotion(true);
    // Motion is switched back on when the test ends, however it ends, because the environment is
    // shared.
    const auto restoreMotion = qScopeGuard([] { ui::defaultKitEnv()->setReduceMotion(false); });
    w.repo->lists = [] {
        StockFilterListsEntity lists;
        // The second type has neither an English nor an Arabic name, which makes the box fall back
        // to its value.
        lists.itemTypes = {ItemTypeEntity{3, LocalizedTextModel{QStringLiteral("Raw"), std::nullopt}, QStringLiteral("raw")},
                           ItemTypeEntity{4, LocalizedTextModel{std::nullopt, std::nullopt}, QStringLiteral("packed")}};
        return Result<StockFilterListsEntity>(lists);
    };
    w.open();
    auto buttons = w.shown<InventoryFilterButton>();
    ASSERT_EQ(buttons.size(), 1);
    press(buttons[0]);
    w.settle();
    auto* modals = ui::ModalNavigator::of(w.nav);
    ASSERT_EQ(modals->depth(), 1);
    auto* panel = modals->top()->panel()->findChild<InventoryFilterPanel*>();
    ASSERT_NE(panel, nullptr);
    auto* box = panel->typeField();
    // Reads the menu on top at the time of the call, so the same function serves before and after
    // a choice.
    auto texts = [&] {
        QStringList out;
        for (auto* row : menuRows(modals))
            out << row->label();
        return out;
    };

    press(box);
    w.settle();
    ASSERT_EQ(modals->depth(), 2) << "the choices open over the sheet";
    EXPECT_EQ(texts(), (QStringList{"Raw", "packed"})) << "a type without a name shows its value";
    for (auto* row : menuRows(modals))
        EXPECT_EQ(row->height(), 48);
    const QRect menu = modals->top()->panel()->geometry();
    // The box's lower left corner in the window, the point at which the choices have to start.
    const QPoint under = box->mapTo(&w.window, QPoint(0, box->height()));
    EXPECT_EQ(menu.topLeft(), under) << "directly under the box";
    EXPECT_EQ(menu.width(), box->width()) << "exactly as wide as the box";

    // Index 1 is the type without a name. Depth 1 afterwards means that the sheet itself is still
    // open.
    menuRows(modals).value(1)->tap();
    w.settle();
    EXPECT_EQ(modals->depth(), 1) << "choosing closes only the choices";
    ASSERT_EQ(panel->draft().types.size(), 1);
    EXPECT_EQ(panel->draft().types[0].id, 4);
    EXPECT_EQ(box->chipTexts(), QStringList{QStringLiteral("packed")});
    EXPECT_TRUE(w.screen()->bloc()->state().currentFilter.isEmpty()) << "the choice stays in the draft";

    press(box);
    w.settle();
    ASSERT_EQ(modals->depth(), 2);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Raw")}) << "only what is not chosen yet";
    // Near the corner of the modal's surface and away from the box, so the click meets the barrier
    // and not a row.
    QTest::mouseClick(modals->top(), Qt::LeftButton, {}, QPoint(5, 5));
    w.settle();
    EXPECT_EQ(modals->depth(), 1) << "a tap beside the choices closes them and leaves the sheet open";
    EXPECT_EQ(panel->draft().types.size(), 1);
    // The lists name no categories, so there would be nothing to show and no second modal may
    // appear.
    press(panel->categoryField());
    w.settle();
    EXPECT_EQ(modals->depth(), 1) << "no categories reported: the box does not open";
}

TEST(InventoryPageWiring, TheFilterSheetsStatusFieldOffersWhatTheListsReportAndPutsTheChoiceInTheDraft)
{
    WiredInventory w(kWide);
    // Only true is reported, so the field may offer the active state but has no reason to offer
    // the other.
    QList<InventoryFilterPanel*> panels{w.openFilterSheet({true})};
    ASSERT_NE(panels[0], nullptr);
    auto offered = [&] {
        QStringList out;
        // The field is asked for again on each call, in case a changed draft has replaced it.
        QComboBox* box = panels[0]->statusField();
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    EXPECT_EQ(offered(), (QStringList{"All", "Active"})) << "only active items reported: no Inactive";
    QComboBox* box = panels[0]->statusField();
    EXPECT_EQ(box->currentText(), QStringLiteral("All"));
    // Entry 1 is Active, after All. Emitting activated stands for a person's pick, which setting
    // the index would not.
    Q_EMIT box->activated(1);
    w.settle();
    EXPECT_EQ(panels[0]->draft().active, InventoryActiveFilter::active);
    EXPECT_EQ(panels[0]->statusField()->currentText(), QStringLiteral("Active"));
    EXPECT_TRUE(w.screen()->bloc()->state().currentFilter.isEmpty()) << "the choice stays in the draft";

    // The type field: the placeholder and a chevron that opens while a type is left; the chosen
    // type as a chip, and no more opening once every type is chosen.
    auto* types = panels[0]->typeField();
    EXPECT_TRUE(types->chipTexts().isEmpty());
    EXPECT_TRUE(types->openable());
    EXPECT_FALSE(panels[0]->categoryField()->openable()) << "no categories reported: nothing to open";
    InventoryFilter draft = panels[0]->draft();
    // Raw is the only type in the lists, so with it chosen nothing is left to offer and the box no
    // longer opens.
    draft.types = {ItemTypeEntity{3, LocalizedTextModel{QStringLiteral("Raw"), std::nullopt}, QStringLiteral("raw")}};
    panels[0]->setDraft(draft);
    w.settle();
    EXPECT_EQ(types->chipTexts(), QStringList{QStringLiteral("Raw")});
    EXPECT_FALSE(types->openable());
    auto chips = types->findChildren<ui::AppRemovableChip*>();
    ASSERT_EQ(chips.size(), 1);
    // The click goes to the middle of the chip's remove mark, not to the middle of the chip,
    // because only the mark takes the type away.
    QTest::mouseClick(chips[0], Qt::LeftButton, {}, chips[0]->removeRect().center());
    w.settle();
    EXPECT_TRUE(panels[0]->draft().types.isEmpty()) << "removing the chip takes the type out of the draft";
    EXPECT_TRUE(types->openable());
}

} // namespace
} // namespace tavrin::inventory
