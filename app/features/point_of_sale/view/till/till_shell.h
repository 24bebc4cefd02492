#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/components/database/src/daos/sync_dao.h"
#include "core/routing/navigator.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/settings/setting_modal.h"
#include "features/point_of_sale/view/state/pos_orders_state.h"
#include "features/point_of_sale/view/till/catalog_pane.h"
#include "features/point_of_sale/view/till/narrow_layout.h"
#include "features/point_of_sale/view/till/order_pane.h"
#include "features/point_of_sale/view/till/reload_overlay.h"
#include "features/point_of_sale/view/till/till_environment.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QAbstractButton;
class QHBoxLayout;
#include <QPushButton>
class QStackedWidget;

namespace tavrin::ui {
class TextController;
class WideAppBar;
} // namespace tavrin::ui

namespace tavrin::pos::till {

enum class PosMainView { catalog, scanner };

// A choice made in the compact tab menu.
struct OrderTabMenuAction {
    int index = 0;
    bool isDelete = false;
    [[nodiscard]] static OrderTabMenuAction select(int i) { return {i, false}; }
    [[nodiscard]] static OrderTabMenuAction remove(int i) { return {i, true}; }
};

// The selling screen of the till: order tabs, "New Order", the catalogue/scanner switch and the
// settings in the top bar; below, for the active tab, the selling view beside the cart, the
// payment pane or the collection pane, arranged by the window's width. It keeps no sales data:
// the containers outlive it, so open tabs survive leaving the till.
class PosShellPage : public ui::EndDrawerHost, public PopGuard {
    Q_OBJECT
public:
    explicit PosShellPage(std::shared_ptr<TillEnvironment> env, QWidget* parent = nullptr);
    ~PosShellPage() override;

    static constexpr int kNarrowBelow = 920;
    static constexpr int kWideFrom = 1180;
    // The cart's width beside the catalogue for a body of width w, none below 920.
    [[nodiscard]] static std::optional<double> cartWidthFor(double bodyWidth, double windowWidth);
    [[nodiscard]] static QString tabLabel(const QWidget* w, int id);
    // Closable: more than one tab or lines in the only one, not collecting, no receipt, no approved card.
    [[nodiscard]] static bool isClosable(const PosOrdersState& state, const SectionState& tab);

    enum class BodyKind { none, twoPane, narrow, payment, collecting };
    [[nodiscard]] BodyKind bodyKind() const { return m_bodyKind; }
    [[nodiscard]] PosMainView activeView() const { return m_activeView; }
    [[nodiscard]] bool isCompact() const;
    [[nodiscard]] ui::TextController* searchController() const { return m_searchCtrl; }
    [[nodiscard]] CatalogPane* catalogPane() const { return m_catalog; }
    [[nodiscard]] OrderPane* orderPane() const { return m_order; }
    [[nodiscard]] PosNarrowDrawerLayout* narrowLayout() const { return m_narrow; }
    [[nodiscard]] ReloadDataOverlay* reloadOverlay() const { return m_overlay; }
    [[nodiscard]] bool isBusy() const { return m_busyLayer != nullptr; }
    [[nodiscard]] ui::WideAppBar* topBar() const { return m_bar; }
    // The tab strip's tabs (wide) or the menu button (compact); the scanner pill (none when hidden).
    [[nodiscard]] std::vector<QAbstractButton*> tabButtons() const;
    [[nodiscard]] QAbstractButton* tabMenuButton() const { return m_tabMenuButton; }
    [[nodiscard]] QAbstractButton* scannerPill() const;
    [[nodiscard]] QAbstractButton* newOrderButton() const { return m_newOrder; }
    [[nodiscard]] std::optional<QString> cashierName() const { return m_cashierName; }
    // The cashier's name and role, "Cashier" for either when none: what the pill and the settings show.
    [[nodiscard]] ui::SettingProfileConfig cashierProfile() const;
    [[nodiscard]] double cartWidth() const;
    // The compact menu's entries (label, active, closable), as the menu would list them.
    struct MenuEntry {
        QString label;
        bool active = false;
        bool closable = false;
    };
    [[nodiscard]] std::vector<MenuEntry> menuEntries() const;
    [[nodiscard]] QList<ui::SettingOptionConfig> settingsOptions();
    [[nodiscard]] QList<ui::SettingOptionConfig> drawerOnlyOptions();
    // What the "Unsent Sales" row shows, none until the outbox has been read.
    [[nodiscard]] const std::optional<db::OutboxSummary>& outboxSummary() const { return m_outbox; }

    void handleBack();
    // Escape and the router's back step out of the payment screens before they leave the till.
    [[nodiscard]] bool mayPop() const override { return true; }
    bool stepBack() override;
    void toggleScanner();
    void switchMainView();
    void confirmDeleteTab(int orderId);
    void applyMenuAction(const OrderTabMenuAction& action, const PosOrdersState& builtFrom);
    void showReloadOverlay();
    void hideReloadOverlay();
    // Closes the settings sheet or the compact drawer, whichever is open.
    void closeSettings();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QCoro::Task<void> initOrderCounter();
    QCoro::Task<void> loadCashierInfo();
    QCoro::Task<void> runCloseSession();
    void onOrdersState();
    void rebuildTabs();
    void rebuildBody(bool force = false);
    void showTabMenu();
    void setBusy(bool busy);
    void onOutboxSummary(const db::OutboxSummary& summary);
    [[nodiscard]] ui::SettingOptionConfig unsentSalesOption();

    std::shared_ptr<TillEnvironment> m_env;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    ui::TextController* m_searchCtrl;
    PosMainView m_activeView = PosMainView::catalog;
    std::optional<QString> m_cashierName;
    std::optional<QString> m_cashierRole;
    PosOrdersState m_lastOrders;
    std::optional<db::OutboxSummary> m_outbox;
    db::WatchHandle m_outboxWatch;

    ui::WideAppBar* m_bar = nullptr;
    QPushButton* m_newOrder = nullptr;
    QWidget* m_tabsArea = nullptr;
    QHBoxLayout* m_tabsLayout = nullptr;
    QAbstractButton* m_tabMenuButton = nullptr;
    QPushButton* m_scannerPill = nullptr;
    QWidget* m_bodyHost = nullptr;
    QWidget* m_body = nullptr;
    BodyKind m_bodyKind = BodyKind::none;
    bool m_bodyCatalog = true;
    QPointer<CatalogPane> m_catalog;
    QPointer<OrderPane> m_order;
    QPointer<PosNarrowDrawerLayout> m_narrow;
    QPointer<ReloadDataOverlay> m_overlay;
    QWidget* m_busyLayer = nullptr;
    bool m_lastCompact = false;
};

} // namespace tavrin::pos::till
