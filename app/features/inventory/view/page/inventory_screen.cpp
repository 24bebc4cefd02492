#include "features/inventory/view/page/inventory_screen.h"

#include "core/time/clock.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/inventory/view/add_product/add_product_widgets.h"
#include "features/inventory/view/components/inventory_active_filters_bar.h"
#include "features/inventory/view/components/inventory_filter_button.h"
#include "features/inventory/view/components/inventory_header_row.h"
#include "features/inventory/view/components/inventory_item_card.h"
#include "features/inventory/view/components/inventory_menu.h"
#include "features/inventory/view/components/inventory_pluto_table.h"
#include "features/inventory/view/components/inventory_scan_listening_banner.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/state/inventory_bloc.h"

#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin::inventory {

namespace {

const L10nText kNoItems{QStringLiteral("No Items Found"), QStringLiteral("لم بتم العثور على منتجات")};
const L10nText kNoStock{QStringLiteral("No stocked items yet"), QStringLiteral("لا توجد منتجات بالمخزون بعد")};

} // namespace

InventoryScreen::InventoryScreen(InventoryScreenEnv env, QString initialQuery, QWidget* parent) : ui::EndDrawerHost(parent), m_env(std::move(env))
{
    if (!m_env.bloc || !m_env.clock || !m_env.timers)
        throw std::logic_error("the inventory screen needs the inventory container, the clock and the timers");
    m_root = new QVBoxLayout(this);

    m_searchText = new QLineEdit(this);
    const QString query = initialQuery.trimmed();
    m_searchText->setText(query.isEmpty() ? m_env.bloc->state().stockQuery() : query);
    m_wasEmpty = m_searchText->text().isEmpty();

    // The kit's scanner mark; its stop form in the danger tone while the scanner mode is on.
    m_scan = new ui::AppToolbarIconButton(ui::AppIcon::qrScanner, ui::tx(this, "Scan a barcode...", "امسح الباركود..."),
                                          ui::themeOf(this).scheme.primary, this);
    m_scan->setObjectName(QStringLiteral("inventoryScanButton"));
    m_scan->setOnTap([this] { toggleScanner(); });
    ui::AppSearchBar::Options o;
    o.semanticLabel = ui::tx(this, "search", "بحث");
    o.hintText = ui::tx(this, "search", "بحث");
    o.debounceMs = 250;
    o.timers = m_env.timers;
    auto bloc = m_env.bloc;
    o.onChanged = [bloc](const QString& t) { bloc->searchChanged(t); };
    o.onSubmitted = [bloc](const QString& t) { bloc->searchChanged(t); };
    o.onCleared = [bloc] { bloc->clearSearch(); };
    // The narrow layout puts its filter button in this slot, inside the field after the scan button.
    m_filterSlot = new QWidget(this);
    auto* slotRow = new QHBoxLayout(m_filterSlot);
    ui::setLogicalMargins(slotRow, ui::DirectionalInsets{6, 0, 0, 0}); // room for the count badge
    slotRow->setSpacing(0);
    o.trailing = {m_scan, m_filterSlot};
    m_search = new ui::AppSearchBar(o, m_searchText, this);
    m_search->reporter().setLastReported(m_searchText->text());
    connect(m_searchText, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Only turning empty or non-empty changes what the bar shows.
        if (t.isEmpty() != m_wasEmpty) {
            m_wasEmpty = t.isEmpty();
            refreshScanButton();
        }
    });
    // Three lines; it opens the column menu once the grid is known.
    m_columns = new ui::AppToolbarIconButton(ui::AppIcon::menu, ui::tx(this, "Columns", "الأعمدة"), ui::themeOf(this).scheme.onSurfaceVariant, this);
    m_columns->setObjectName(QStringLiteral("inventoryColumnsButton"));
    m_columns->setEnabled(false);
    connect(m_columns, &QAbstractButton::clicked, this, [this] {
        if (!m_grid)
            return;
        // Every column but the internal ones, hidden ones included, each with its check box.
        QPointer<InventoryScreen> self(this);
        QList<InventoryMenuEntry> entries;
        for (const auto& c : m_grid->columns()) {
            if (c.isInternal())
                continue;
            const QString field = c.field;
            entries.append({c.title.isEmpty() ? QStringLiteral("(unnamed)") : c.title, !m_grid->isColumnHidden(field), [self, field] {
                                if (self)
                                    self->toggleColumn(field);
                            }});
        }
        openInventoryMenu(m_columns, entries, false);
    });
    refreshScanButton();
    connect(m_env.bloc.get(), &BlocBase::stateChanged, this, [this] { rebuildContent(); });

    if (!query.isEmpty())
        m_env.bloc->searchChanged(query);
    else
        m_env.bloc->started();
}

InventoryScreen::~InventoryScreen()
{
    *m_alive = false;
    disconnect(m_env.bloc.get(), nullptr, this, nullptr);
    if (auto stop = std::exchange(m_stopListening, nullptr))
        stop();
}

InventoryPlutoTable* InventoryScreen::table() const { return qobject_cast<InventoryPlutoTable*>(m_content); }

void InventoryScreen::resizeEvent(QResizeEvent* e)
{
    ui::EndDrawerHost::resizeEvent(e);
    const bool wide = e->size().width() >= rules::kWideWidth;
    if (m_wide == wide)
        return;
    m_wide = wide;
    buildLayout();
    if (wide) {
        QPointer<InventoryScreen> self(this);
        // After the current frame: a wide window pages, so it asks for page 1 when nothing is loaded.
        QTimer::singleShot(0, this, [self] {
            if (self && !self->m_env.bloc->state().stock.isLoaded())
                self->m_env.bloc->goToPage(1);
        });
    }
}

void InventoryScreen::buildLayout()
{
    if (m_frame) {
        m_search->setParent(this);
        m_columns->setParent(this);
        m_frame->deleteLater();
    }
    m_grid = nullptr;
    m_content = nullptr;
    m_tableStock.reset();
    m_tableLists.reset();
    m_list = nullptr;
    m_region = Region::none;
    m_regionStock.reset();
    m_banner = nullptr;
    m_frame = new QWidget(this);
    auto* column = new QVBoxLayout(m_frame);
    const bool wide = isWide();
    auto goBack = [this] {
        if (m_env.back)
            m_env.back();
    };
    // The kit's wide bar in its search layout at every width; its back control leads to the landing.
    ui::WideAppBar::Params bar;
    bar.onBack = goBack;
    bar.showSearch = true;
    bar.showLanguage = true;
    bar.showDarkMode = true;
    // The bell only from 920; narrower, the settings button opens the end drawer instead.
    bar.showNotifications = wide;
    auto* wideBar = new ui::WideAppBar(std::move(bar), m_frame);
    wideBar->setObjectName(QStringLiteral("inventoryWideBar"));
    column->addWidget(wideBar);
    InventoryHeaderRow::Params header;
    header.wide = wide;
    header.mayAdd = m_env.canCreateMovingStockOrder && m_env.canCreateMovingStockOrder();
    header.mayCreateOrder = m_env.canAddLocationStock && m_env.canAddLocationStock();
    header.onAdd = [this] { openAdd(); };
    header.onCreateOrder = [] {};
    column->addWidget(new InventoryHeaderRow(header, m_frame));
    column->addSpacing(16);
    auto* toolbar = new QHBoxLayout;
    // Read again where the screen stands: its language is known once it is placed.
    m_searchText->setPlaceholderText(ui::tx(this, "search", "بحث"));
    // The same field moves between layouts: the table's bounds go when the cards come.
    m_search->setMinimumWidth(wide ? 280 : 0);
    m_search->setMaximumWidth(wide ? 520 : QWIDGETSIZE_MAX);
    toolbar->addWidget(m_search, wide ? 0 : 1);
    while (auto* item = m_filterSlot->layout()->takeAt(0)) {
        if (auto* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_filterSlot->setVisible(!wide);
    if (wide) {
        toolbar->addStretch(1);
        toolbar->addWidget(new InventoryFilterButton(m_env.bloc, m_env.timers, m_frame));
    } else {
        m_filterSlot->layout()->addWidget(new InventoryFilterButton(m_env.bloc, m_env.timers, m_filterSlot));
    }
    m_columns->setVisible(wide);
    if (wide)
        toolbar->addWidget(m_columns);
    column->addLayout(toolbar);
    m_bannerSlot = new QVBoxLayout;
    m_bannerSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bannerSlot);
    syncBanner();
    column->addWidget(new InventoryActiveFiltersBar(m_env.bloc, wide, m_frame));
    m_contentSlot = new QVBoxLayout;
    column->addLayout(m_contentSlot, 1);
    if (!wide) {
        m_list = buildCardList();
        m_contentSlot->addWidget(m_list, 1);
        m_content = m_list;
    }
    m_root->addWidget(m_frame);
    if (wide)
        m_env.bloc->loadFilterLists();
    syncEndDrawer();
    rebuildContent();
    followTheme(this);
}

void InventoryScreen::syncBanner()
{
    // Under the search while the scanner mode is on; the rest of the screen stays as it is.
    if (!m_bannerSlot || scannerModeOn() == bool(m_banner))
        return;
    if (m_banner) {
        m_banner->deleteLater();
        m_banner = nullptr;
        m_bannerSlot->setContentsMargins(0, 0, 0, 0);
        return;
    }
    m_banner = new InventoryScanListeningBanner([this] { stopInlineListening(); }, m_frame);
    m_bannerSlot->setContentsMargins(0, 8, 0, 0);
    m_bannerSlot->addWidget(m_banner);
    followTheme(m_banner);
}

void InventoryScreen::syncEndDrawer()
{
    // The shared compact settings drawer below 920; none on a wide window.
    if (isEndDrawerOpen())
        closeEndDrawer();
    if (m_endDrawer)
        m_endDrawer->deleteLater();
    m_endDrawer = isWide() ? nullptr : ui::WideAppBar::buildAppCompactSettingsDrawer(this);
    setEndDrawer(m_endDrawer);
}

void InventoryScreen::rebuildContent()
{
    if (!m_contentSlot)
        return;
    if (!isWide()) {
        syncCardList();
        return;
    }
    // A new page, size, search or filter passes through loading: the loaded page is a new grid.
    // Other changes of the container (an addition, the source catalogue) leave the table alone.
    const InventoryState& state = m_env.bloc->state();
    const auto* lists = state.filterLists.loadedLists();
    const std::optional<StockFilterListsEntity> shownLists = lists ? std::optional(*lists) : std::nullopt;
    if (m_content && m_tableStock == state.stock && m_tableLists == shownLists)
        return;
    m_tableStock = state.stock;
    m_tableLists = shownLists;
    if (m_content)
        m_content->deleteLater();
    m_content = buildTableBody();
    m_contentSlot->addWidget(m_content ? m_content : new QWidget(m_frame), 1);
    if (!m_content)
        m_content = m_contentSlot->itemAt(m_contentSlot->count() - 1)->widget();
    followTheme(this);
}

QWidget* InventoryScreen::feedback(bool wide)
{
    const auto& stock = m_env.bloc->state().stock;
    const QString lang = languageOf(this);
    if (stock.kind == InventoryScopeState::Kind::error) {
        const QString message = stock.failure ? stock.failure->exception.message().resolve(lang) : QString();
        auto bloc = m_env.bloc;
        return new ui::AppFeedbackState(message.trimmed().isEmpty() ? kNoStock.resolve(lang) : message,
                                        wide ? QStringLiteral("assets/icons/no_search_result.json") : QStringLiteral("assets/icons/error.json"),
                                        true, [bloc] { bloc->started(); }, 80, m_frame);
    }
    if (!stock.query.isEmpty())
        return new ui::AppFeedbackState(kNoItems.resolve(lang), QStringLiteral("assets/icons/no_search_result.json"), false, {}, 80, m_frame);
    return new ui::AppFeedbackState(kNoStock.resolve(lang), QStringLiteral("assets/icons/empty_box_lottie.json"), false, {}, 80, m_frame);
}

QWidget* InventoryScreen::buildTableBody()
{
    const auto& state = m_env.bloc->state();
    const auto& stock = state.stock;
    switch (stock.kind) {
    case InventoryScopeState::Kind::initial:
        return nullptr;
    case InventoryScopeState::Kind::loading:
        return busyIndicator(m_frame);
    case InventoryScopeState::Kind::error:
        return feedback(true);
    case InventoryScopeState::Kind::loaded:
        break;
    }
    if (stock.items.isEmpty())
        return feedback(true);
    auto bloc = m_env.bloc;
    return new InventoryPlutoTable({stock.items, stock.pagination, state.filterLists.loadedLists(), [bloc](int p) { bloc->goToPage(p); },
                                    [bloc](int s) { bloc->setPageSize(s); }, [this](ui::AppPlutoGrid* g) { onGrid(g); }, m_env.timers},
                                   m_frame);
}

InventoryScreen::CardList* InventoryScreen::buildCardList()
{
    // One card per item, reused as the reader scrolls and rebound when its item changes.
    CardList::Binding b;
    b.key = [](const InventoryItemList::Entry& item) { return item->itemId; };
    b.create = [](int, QWidget* parent) { return new InventoryItemCard(InventoryItemEntity{}, parent); };
    b.bind = [](QWidget* row, const InventoryItemList::Entry& item, const ui::ListRowState&) {
        static_cast<InventoryItemCard*>(row)->setItem(*item);
    };
    // A refreshed page decodes new items: those equal to the shown ones keep their cards as they are.
    b.same = [](const InventoryItemList::Entry& a, const InventoryItemList::Entry& b) { return a == b || *a == *b; };
    ui::RowListView::Options o;
    o.padding = QMargins(0, 8, 0, 0);
    o.spacing = 4;
    auto* list = new CardList(b, o, m_frame);
    list->setObjectName(QStringLiteral("inventoryCards"));
    auto bloc = m_env.bloc;
    list->setOnLoadMore([bloc] { bloc->loadMore(); });
    // Pulled down at its top, the list starts over from its first page.
    new ui::PullToRefresh(list, {[bloc] { bloc->started(); }});
    return list;
}

void InventoryScreen::syncCardList()
{
    if (!m_list)
        return;
    const auto& stock = m_env.bloc->state().stock;
    const bool waiting = stock.kind == InventoryScopeState::Kind::initial || stock.kind == InventoryScopeState::Kind::loading;
    const bool empty = stock.kind == InventoryScopeState::Kind::error || (stock.isLoaded() && stock.items.isEmpty());
    if (stock.isLoaded())
        m_list->setEntries(stock.items.entries());
    m_list->setPaging(stock.isLoaded() && !stock.hasReachedMax, stock.isLoadingMore);
    // The view in place of the cards is made again only when what it says changes.
    const Region region = waiting ? Region::skeleton : empty ? Region::feedback : Region::none;
    if (region == m_region && (region != Region::feedback || m_regionStock == stock))
        return;
    m_region = region;
    m_regionStock = stock;
    if (region == Region::none) {
        m_list->showRegion(nullptr);
        return;
    }
    if (region == Region::feedback) {
        m_list->showRegion(feedback(false));
        followTheme(this);
        return;
    }
    ui::SkeletonListOptions o;
    o.itemCount = 4;
    o.separator = 4;
    o.physics = ui::SkeletonPhysics::never;
    QPointer<QWidget> frame(m_frame);
    o.itemBuilder = [frame](int) -> QWidget* { return ui::AppSkeleton::card(frame, {100, false, false}); };
    auto* skeleton = ui::AppSkeleton::list(m_frame, o);
    skeleton->setObjectName(QStringLiteral("inventoryCardsSkeleton"));
    m_list->showRegion(skeleton);
}

void InventoryScreen::onGrid(ui::AppPlutoGrid* grid)
{
    // Every new grid takes the columns hidden through the menu.
    for (const auto& c : grid->columns())
        if (!c.isInternal() && grid->isColumnHidden(c.field) != m_hidden.contains(c.field))
            grid->setColumnHidden(c.field, m_hidden.contains(c.field));
    m_grid = grid;
    m_columns->setEnabled(true);
    m_columns->setOnTap([] {}); // drawn at full strength once it can open the menu
}

void InventoryScreen::toggleColumn(const QString& field)
{
    if (!m_grid || field.startsWith(QLatin1Char('_')))
        return;
    const bool hide = !m_grid->isColumnHidden(field);
    if (hide)
        m_hidden.insert(field);
    else
        m_hidden.remove(field);
    m_grid->setColumnHidden(field, hide);
}

void InventoryScreen::refreshScanButton()
{
    const bool on = scannerModeOn();
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    m_scan->setAppIcon(on ? ui::AppIcon::stop : ui::AppIcon::qrScanner);
    m_scan->setColor(on ? s.error : s.primary);
    m_scan->setToolTip(on ? ui::tx(this, "Cancel", "إلغاء") : ui::tx(this, "Scan a barcode...", "امسح الباركود..."));
    m_scan->setAccessibleName(m_scan->toolTip());
    m_scan->setVisible(m_searchText->text().isEmpty() || on);
    // Disabled while scanning, and without its clear button: the codes come from the scanner.
    m_search->setFieldEnabled(!on);
}

void InventoryScreen::toggleScanner()
{
    if (scannerModeOn())
        stopInlineListening();
    else
        startInlineListening();
}

void InventoryScreen::startInlineListening()
{
    if (!m_searchText->text().isEmpty()) {
        m_searchText->clear();
        m_search->reporter().cancel();
        m_search->reporter().setLastReported(QString());
        m_env.bloc->clearSearch();
    }
    auto alive = m_alive;
    m_stopListening = scanning::DesktopBarcodeScanner::listenSilently(this, *m_env.clock, [this, alive](QString code) -> QCoro::Task<> {
        if (*alive)
            applyScannedBarcode(code);
        co_return;
    });
    refreshScanButton();
    syncBanner();
}

void InventoryScreen::stopInlineListening()
{
    const bool wasOn = scannerModeOn();
    if (auto stop = std::exchange(m_stopListening, nullptr))
        stop();
    if (wasOn && !m_searchText->text().isEmpty()) {
        m_searchText->clear();
        m_search->reporter().cancel();
        m_search->reporter().setLastReported(QString());
        m_env.bloc->clearSearch();
    }
    refreshScanButton();
    syncBanner();
}

void InventoryScreen::applyScannedBarcode(const QString& raw)
{
    const QString code = raw.trimmed();
    if (code.isEmpty())
        return;
    // The field is disabled while scanning: the code goes in without a debounce.
    m_searchText->setText(code);
    m_search->reporter().cancel();
    m_search->reporter().setLastReported(code);
    m_env.bloc->searchChanged(code);
}

void InventoryScreen::openAdd()
{
    if (scannerModeOn())
        stopInlineListening();
    m_env.bloc->resetSourceCatalog();
    if (isWide()) {
        // Beside the stock: a side sheet over the screen; below 920 the page is a route.
        openAddProductSheet(this, {m_env.bloc, m_env.clock, m_env.timers, {}, true});
        return;
    }
    if (m_env.openAddProduct)
        m_env.openAddProduct();
}

} // namespace tavrin::inventory
