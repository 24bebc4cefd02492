#pragma once

#include "core/scanning/view/desktop_barcode_scanner.h"
#include "core/utils/widgets/data_grid/app_pluto_grid.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/lists/keyed_list_view.h"
#include "features/inventory/view/state/inventory_state.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace tavrin {
class Clock;
class TimerFactory;
namespace ui {
class AppSearchBar;
class AppToolbarIconButton;
} // namespace ui
} // namespace tavrin

namespace tavrin::inventory {

class InventoryBloc;
class InventoryPlutoTable;

struct InventoryScreenEnv {
    std::shared_ptr<InventoryBloc> bloc;
    const Clock* clock = nullptr;
    TimerFactory* timers = nullptr;
    // The session's two stock permissions, read when the header is built.
    std::function<bool()> canCreateMovingStockOrder;
    std::function<bool()> canAddLocationStock;
    // Below 920 the add-product page is a route; wider, the screen opens it in a side sheet itself.
    std::function<void()> openAddProduct;
    std::function<void()> back;
};

// The bound location's stock: a paged table at 920 and wider, an endless list of cards below,
// both searched, filtered and scanned into. Below 920 its bar's settings open the compact
// settings drawer at its end.
class InventoryScreen : public ui::EndDrawerHost {
    Q_OBJECT
public:
    InventoryScreen(InventoryScreenEnv env, QString initialQuery = {}, QWidget* parent = nullptr);
    ~InventoryScreen() override;

    [[nodiscard]] const std::shared_ptr<InventoryBloc>& bloc() const { return m_env.bloc; }
    [[nodiscard]] QLineEdit* searchField() const { return m_searchText; }
    [[nodiscard]] ui::AppSearchBar* searchBar() const { return m_search; }
    [[nodiscard]] ui::AppToolbarIconButton* scanButton() const { return m_scan; }
    [[nodiscard]] ui::AppToolbarIconButton* columnsButton() const { return m_columns; }
    // Where the narrow screen's filter button stands: inside the search field, after the scan button.
    [[nodiscard]] QWidget* searchFilterSlot() const { return m_filterSlot; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] InventoryPlutoTable* table() const;
    // The narrow layout's card list, made once per layout and told every change of the stock; it
    // holds the container's shared items, so an unchanged item is known by its address.
    using CardList = ui::KeyedListView<InventoryItemList::Entry, int>;
    [[nodiscard]] CardList* cardList() const { return m_list; }
    [[nodiscard]] bool isWide() const { return m_wide.value_or(false); }
    [[nodiscard]] bool scannerModeOn() const { return static_cast<bool>(m_stopListening); }
    [[nodiscard]] const QSet<QString>& hiddenColumns() const { return m_hidden; }

    // A language or look switch builds the screen again: the new one keeps the hidden columns.
    void takeOver(const InventoryScreen& replaced) { m_hidden = replaced.m_hidden; }
    void toggleScanner();
    void toggleColumn(const QString& field);
    void applyScannedBarcode(const QString& code);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildLayout();
    void rebuildContent();
    void startInlineListening();
    void stopInlineListening();
    void openAdd();
    void onGrid(ui::AppPlutoGrid* grid);
    void refreshScanButton();
    void syncEndDrawer();
    void syncBanner();
    QWidget* buildTableBody();
    CardList* buildCardList();
    void syncCardList();
    QWidget* feedback(bool wide);

    InventoryScreenEnv m_env;
    QLineEdit* m_searchText = nullptr;
    ui::AppSearchBar* m_search = nullptr;
    ui::AppToolbarIconButton* m_scan = nullptr;
    QWidget* m_filterSlot = nullptr;
    QPointer<QWidget> m_endDrawer;
    ui::AppToolbarIconButton* m_columns = nullptr;
    QVBoxLayout* m_root = nullptr;
    QWidget* m_frame = nullptr;
    QVBoxLayout* m_contentSlot = nullptr;
    QWidget* m_content = nullptr;
    // What the table shows: it is built again only when the stock or the type names change.
    std::optional<InventoryScopeState> m_tableStock;
    std::optional<StockFilterListsEntity> m_tableLists;
    CardList* m_list = nullptr;
    // The view standing in place of the cards (skeleton, empty, error), by what it says.
    enum class Region { none, skeleton, feedback };
    Region m_region = Region::none;
    std::optional<InventoryScopeState> m_regionStock;
    QVBoxLayout* m_bannerSlot = nullptr;
    QPointer<QWidget> m_banner;
    std::optional<bool> m_wide;
    QSet<QString> m_hidden;
    QPointer<ui::AppPlutoGrid> m_grid;
    scanning::DesktopBarcodeScanner::Dispose m_stopListening;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_wasEmpty = true;
};

} // namespace tavrin::inventory
