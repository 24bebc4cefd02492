// Pictures of the inventory screens in every look, over a container fed by a scripted
// repository: the stock table and the item cards, the filter sheet, the add-product page with an
// open quantity panel, the scan banners and the two camera pages (a camera without a picture).
#include "features/inventory/view/add_product/add_product_widgets.h"
#include "features/inventory/view/components/inventory_active_filters_bar.h"
#include "features/inventory/view/components/inventory_filter_button.h"
#include "features/inventory/view/components/inventory_filter_panel.h"
#include "features/inventory/view/components/inventory_header_row.h"
#include "features/inventory/view/components/inventory_item_card.h"
#include "features/inventory/view/components/inventory_multi_select_box.h"
#include "features/inventory/view/components/inventory_pluto_table.h"
#include "features/inventory/view/components/inventory_scan_listening_banner.h"
#include "features/inventory/view/components/inventory_stock_pill.h"
#include "features/inventory/view/components/inventory_table_paginator.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/components/scan_feedback_banner.h"
#include "features/inventory/view/page/inventory_screen.h"
#include "features/inventory/view/scanner/inventory_scanner_pages.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "features/inventory/view/state/inventory_bloc.h"
#include "fake_inventory_repository.h"

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "support/artifact_writer.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "support/fake_camera.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/kit_motion.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QAbstractScrollArea>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin::inventory {
namespace {

using tavrin::testing::ArtifactWriter;
using tavrin::testing::Look;

// Renders the inventory widgets to picture artifacts, once per look, and checks that the writer
// returns a non-empty result. Each picture gets a fresh Shot, which ties a scripted repository, a
// container, one fake time line and an off-screen window together. The item and page helpers build
// the answers that the scripts give. A test adjusts the scripts or the container, shows a widget,
// settles, brings it to the wanted state, settles again and captures. Settling comes before each
// capture, because answers and animations move only when the fake time and the event queue are
// driven.
InventoryItemEntity item(int id, const char* en, const char* ar, int quantity, std::optional<int> minimum = std::nullopt)
{
    // The names arrive as UTF-8 bytes, hence fromUtf8 for both languages. An item built without a
    // minimum keeps an empty optional, which is a different case from a minimum of zero.
    InventoryItemEntity i;
    i.itemId = id;
    i.name = LocalizedTextModel{QString::fromUtf8(en), QString::fromUtf8(ar)};
    i.quantity = quantity;
    i.minimumQuantity = minimum;
    i.sku = QStringLiteral("SKU-%1").arg(id);
    // The id is padded to five digits with zeros, so item 4 gets 6281000000004 and each barcode
    // has 13 digits as long as the id stays below 100000.
    i.barcode = QStringLiteral("62810000%1").arg(id, 5, 10, QLatin1Char('0'));
    i.price = 10 + id;
    i.taxPercent = 0.15;
    // The price with tax is derived from the two fields set just above, so it has to follow them;
    // item 1 costs 11 before 15 percent tax.
    i.priceInclTax = InventoryItemEntity::withTax(i.price, i.taxPercent);
    i.type = QStringLiteral("product");
    return i;
}

QList<InventoryItemEntity> stock()
{
    // Four different stock situations in one page: 12 with no minimum, 2 under a minimum of 3,
    // none left, and 5 with no minimum.
    return {item(1, "Milk", "حليب", 12), item(2, "Bread", "خبز", 2, 3), item(3, "Eggs", "بيض", 0), item(4, "Butter", "زبدة", 5)};
}

// The paging numbers are fixed whatever the list holds: 34 items at 10 a page make four pages, so
// page controls have something to show although only a few items are handed in. The next-page link
// marks the list as having more to fetch.
Result<InventoryResponseEntity> page(QList<InventoryItemEntity> items)
{
    InventoryResponseEntity r;
    r.list.items = std::move(items);
    r.list.pagination.total = 34;
    r.list.pagination.perPage = 10;
    r.list.pagination.currentPageNumber = 1;
    r.list.pagination.nextPage = QStringLiteral("https://demo.tavrin.test/api/location/stock?page=2");
    return r;
}

// Walks from the widget itself up through its parents and answers true at the first scroll area. A
// widget inside a scrolling list may be larger than what is visible of it, so it counts as allowed
// to overflow; a null widget ends the loop at once and gives false.
bool scrolls(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// The member order matters. Members are destroyed in reverse, so the window and the widgets it
// owns go first, while the container, the repository, the kit environment and the time they use
// still exist. The time comes first because the lease and the repository are built from it.
struct Shot {
    tavrin::testing::FakeTime time;
    ui::KitEnvironment env;
    ui::KitTimeLease kitTime{env, time, time}; // one time line for the container and the kit
    std::shared_ptr<testing::FakeInventoryRepository> repo = std::make_shared<testing::FakeInventoryRepository>(time);
    std::shared_ptr<InventoryBloc> bloc = std::make_shared<InventoryBloc>(testing::useCasesOver(repo), nullptr);
    QWidget window;

    // The repository scripts are set before any widget exists, so the first request a screen makes
    // already finds its answer. A test that needs other answers replaces a script before it shows
    // its widget.
    explicit Shot(const Look& look, int height)
    {
        repo->stock = [](const auto&) { return page(stock()); };
        // Butter is available 3 times here, against 5 in the stock list; the add-product picture
        // relies on this 3 to get its refusal.
        repo->catalogue = [](const auto&) { return page({item(4, "Butter", "زبدة", 3), item(5, "Flour", "طحين", 20)}); };
        repo->lists = [] {
            StockFilterListsEntity lists;
            lists.itemTypes = {ItemTypeEntity{1, LocalizedTextModel{QStringLiteral("Product"), QStringLiteral("منتج")}, QStringLiteral("product")}};
            lists.itemStatuses = {true, false};
            return Result<StockFilterListsEntity>(lists);
        };
        tavrin::testing::dressForLook(window, env, look.dark, QString::fromLatin1(look.lang));
        // Qt lays out and paints a window with this attribute as a shown one, without putting it
        // on the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(look.width, height);
        // Built on the window, the layout becomes the window's own layout and belongs to it;
        // show() later reaches it through window.layout().
        new QVBoxLayout(&window);
    }
    void show(QWidget* w)
    {
        window.layout()->addWidget(w);
        window.show();
        settle();
    }
    void settle()
    {
        // What is pending runs first, so that animations have started before the time moves; the
        // second pass handles whatever the moved time set off.
        tavrin::testing::settle();
        time.advance(tavrin::testing::kPageMoveMs);
        tavrin::testing::settle();
    }
    // The stock screen built where it stands, as the router builds a page inside its window.
    InventoryScreen* showStock()
    {
        // The screen is parented to the window from the start and gets the same fake time for both
        // of its time arguments, so one advance moves everything.
        auto* screen = new InventoryScreen({bloc, &time, &time, [] { return true; }, [] { return true; }, {}, {}}, {}, &window);
        show(screen);
        return screen;
    }
    // The filter sheet as the stock's filter button opens it, at rest: a side sheet wide, a bottom
    // sheet narrow.
    InventoryFilterPanel* openFilterSheet()
    {
        // Reduced motion is set before the screen is built and the sheet opened. The result is
        // null when the button or the panel is not found, so callers check it before use.
        env.setReduceMotion(true);
        showStock();
        auto* button = window.findChild<InventoryFilterButton*>();
        if (!button)
            return nullptr;
        button->openSheet();
        settle();
        return window.findChild<InventoryFilterPanel*>();
    }
};

tavrin::testing::ArtifactOptions options(int height)
{
    auto o = tavrin::testing::atHeight(height);
    // Passes the check itself, not its result: the writer can ask about each widget it finds too
    // large.
    o.mayOverflow = scrolls;
    return o;
}

constexpr int kHeight = 800;

TEST(InventoryArtifacts, StockTableAndItemCards)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter writer(QStringLiteral("inventory_stock"), options(kHeight));
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        Shot shot(look, kHeight);
        InventoryFilter filter;
        filter.active = InventoryActiveFilter::active;
        // The filter is applied before the screen is built, so the picture includes the active
        // filter's chip.
        shot.bloc->applyFilter(filter);
        shot.showStock();
        shot.settle();
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

TEST(InventoryArtifacts, FilterSheet)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter writer(QStringLiteral("inventory_filter_sheet"), options(kHeight));
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        Shot shot(look, kHeight);
        auto* panel = shot.openFilterSheet();
        ASSERT_NE(panel, nullptr);
        InventoryFilter draft;
        draft.active = InventoryActiveFilter::inactive;
        // The types come from the container's loaded lists, so this line needs the sheet to have
        // been opened and settled first.
        draft.types = shot.bloc->state().filterLists.lists.itemTypes;
        panel->setDraft(draft);
        shot.settle();
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

TEST(InventoryArtifacts, TheFilterSheetsTypeChoicesAndTheColumnMenuOpen)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter choicesWriter(QStringLiteral("inventory_filter_choices"), options(kHeight));
    ArtifactWriter columnsWriter(QStringLiteral("inventory_columns_menu"), options(kHeight));
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        {
            Shot shot(look, kHeight);
            // Three types instead of the fixture's one, so that the open menu has several rows.
            // The script is replaced before the sheet opens, while nothing has been requested by a
            // screen yet.
            shot.repo->lists = [] {
                StockFilterListsEntity lists;
                lists.itemTypes = {ItemTypeEntity{1, LocalizedTextModel{QStringLiteral("Product"), QStringLiteral("منتج")}, QStringLiteral("product")},
                                   ItemTypeEntity{2, LocalizedTextModel{QStringLiteral("Raw material"), QStringLiteral("مادة خام")}, QStringLiteral("raw")},
                                   ItemTypeEntity{3, LocalizedTextModel{QStringLiteral("Service"), QStringLiteral("خدمة")}, QStringLiteral("service")}};
                return Result<StockFilterListsEntity>(lists);
            };
            auto* panel = shot.openFilterSheet();
            ASSERT_NE(panel, nullptr);
            panel->typeField()->click();
            shot.settle();
            // Both the type choices and the column menu carry this object name; without the check
            // a menu that failed to open would still yield a picture.
            ASSERT_NE(shot.window.findChild<QWidget*>(QStringLiteral("inventoryMenu")), nullptr);
            EXPECT_FALSE(choicesWriter.capture(shot.window, look).isEmpty());
        }
        // The column button belongs to the table of a wide window, so the 600 look takes no
        // picture here.
        if (look.width >= 920) {
            Shot shot(look, kHeight);
            shot.env.setReduceMotion(true);
            auto* screen = shot.showStock();
            // One column is hidden before the menu opens, so the picture shows a cleared check box
            // beside the ticked ones.
            screen->toggleColumn(QStringLiteral("sku"));
            screen->columnsButton()->click();
            shot.settle();
            ASSERT_NE(shot.window.findChild<QWidget*>(QStringLiteral("inventoryMenu")), nullptr);
            EXPECT_FALSE(columnsWriter.capture(shot.window, look).isEmpty());
        }
    }
}

TEST(InventoryArtifacts, AddProductPageWithTheQuantityPanel)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter writer(QStringLiteral("inventory_add_product"), options(kHeight));
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        Shot shot(look, kHeight);
        auto* addPage = new InventoryAddProductPage({shot.bloc, &shot.time, &shot.time, {}}, nullptr, &shot.window);
        shot.show(addPage);
        // The search goes straight to the container instead of through the field, so there is no
        // typing to imitate.
        shot.bloc->sourceCatalogSearchChanged(QStringLiteral("butter"));
        shot.settle();
        auto tiles = addPage->findChildren<AddProductTile*>();
        ASSERT_FALSE(tiles.isEmpty());
        // A tile has a panel only while it is unfolded, so toggling and settling come before the
        // calls to panel().
        tiles[0]->toggle();
        shot.settle();
        tiles[0]->panel()->setQuantity(5);
        tiles[0]->panel()->submit(); // over the available 3: the panel says so
        shot.settle();
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

TEST(InventoryArtifacts, AddProductSideSheetBesideTheWideStock)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter writer(QStringLiteral("inventory_add_sheet"), options(kHeight));
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        if (look.width < 920)
            continue; // a narrow window opens the page as a route (inventory_add_product)
        SCOPED_TRACE(look.suffix().toStdString());
        Shot shot(look, kHeight);
        shot.env.setReduceMotion(true); // the sheet where it comes to rest
        auto* screen = shot.showStock();
        auto* header = screen->findChild<InventoryHeaderRow*>();
        ASSERT_NE(header, nullptr);
        header->addButton()->click();
        shot.settle();
        shot.bloc->sourceCatalogSearchChanged(QStringLiteral("butter"));
        // Extra time on top of the settling, so that the catalogue's results stand in the sheet
        // when it is captured.
        shot.time.advance(400);
        shot.settle();
        auto* sheet = shot.window.findChild<ui::AppModalShell*>(QStringLiteral("addProductSheet"));
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible());
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

TEST(InventoryArtifacts, ScanBanners)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter writer(QStringLiteral("inventory_scan_banners"), tavrin::testing::ArtifactOptions{});
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        // A height of 0 leaves the window as low as its layout allows, so the picture closes
        // around the banners.
        Shot shot(look, 0);
        auto* box = new QWidget(&shot.window);
        auto* column = new QVBoxLayout(box);
        column->addWidget(new InventoryScanListeningBanner([] {}, box));
        column->addWidget(new ScanFeedbackBanner({ScanFeedbackTone::success, QStringLiteral("Butter"), QStringLiteral("+3"), {}, false, {}}, box));
        column->addWidget(new ScanFeedbackBanner({ScanFeedbackTone::error, look.arabic() ? QStringLiteral("لم بتم العثور على منتجات") : QStringLiteral("No Items Found"),
                                                  QStringLiteral("6281000000099"), [] {}, false, ui::AppIcon::searchOff},
                                                 box));
        column->addWidget(new RecentScanChip(item(4, "Butter", "زبدة", 3), 2, false, box));
        shot.show(box);
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

using tavrin::testing::FakeCamera;

TEST(InventoryArtifacts, CameraPagesWithTheirBannersAndAddedBar)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter addWriter(QStringLiteral("inventory_add_scanner"), options(kHeight));
    ArtifactWriter stockWriter(QStringLiteral("inventory_scanner"), options(kHeight));
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        {
            Shot shot(look, kHeight);
            auto camera = std::make_shared<FakeCamera>();
            shot.repo->catalogue = [](const InventoryPageParams& p) {
                // The query is matched with its delimiters, so B1 does not also match a longer
                // code such as B12. Any other code finds the flour, whose barcode is then set to
                // B2 to agree with the second scan.
                auto found = p.query.contains(QStringLiteral("=B1&")) ? item(4, "Butter", "زبدة", 30) : item(5, "Flour", "طحين", 20);
                found.barcode = p.query.contains(QStringLiteral("=B1&")) ? QStringLiteral("B1") : QStringLiteral("B2");
                return page({found});
            };
            auto* scanner = new InventoryAddScannerPage({shot.bloc, camera, &shot.time, &shot.time, {}}, &shot.window);
            shot.show(scanner);
            // In this mode a scan adds its item at once; in single mode the first scan would open
            // a review instead and the added bar would stay empty.
            scanner->setSingle(false);
            scanner->torchButton()->click(); // the torch's lit look
            camera->seeOnly(QStringLiteral("B1"));
            shot.settle();
            camera->seeOnly(QStringLiteral("B2"));
            shot.settle();
            // Two different codes have to give two entries, or the picture would show an
            // incomplete bar.
            ASSERT_EQ(scanner->sessionAdds().size(), 2);
            EXPECT_FALSE(addWriter.capture(shot.window, look).isEmpty());
        }
        {
            Shot shot(look, kHeight);
            auto camera = std::make_shared<FakeCamera>();
            shot.show(new InventoryScannerPage({shot.bloc, camera, &shot.time, &shot.time, {}}, &shot.window));
            EXPECT_FALSE(stockWriter.capture(shot.window, look).isEmpty());
        }
    }
}

} // namespace
} // namespace tavrin::inventory
