#pragma once

#include "core/routing/app_route.h"
#include "features/delivery/view/cards/delivery_detail_cards.h"
#include "features/delivery/view/detail/delivery_detail_pane.h"
#include "features/delivery/view/list/delivery_list_controls.h"
#include "features/delivery/view/list/delivery_list_model.h"
#include "features/delivery/view/list/delivery_orders_list.h"
#include "features/delivery/view/state/orders_delivery_bloc.h"

#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/lists/keyed_list_view.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QLabel>

class QAbstractScrollArea;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {
class Clock;
class TimerFactory;
} // namespace tavrin

namespace tavrin::delivery {

// What the page takes from its environment: the clock and timers of the app, and the attendance
// prompt (asked to open with a callback to run when it closes).
struct DeliveryPageServices {
    const Clock* clock = nullptr;
    TimerFactory* timers = nullptr;
    std::function<void(QWidget* from, std::function<void()> closed)> openAttendancePrompt;
    DetailPaneOverlays detailOverlays;
    // The customer's call and messaging links.
    ContactServices contact;
};

// The driver's orders page: the wide shell from 920 logical pixels, the compact one below. Each
// shell, when it is made, asks for the list again; the page holds the live changes while shown.
class OrdersDeliveryPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 920;
    static constexpr int kSearchDebounceMs = 400;
    // The compact sheet rises to its top when the search takes the focus below 97 %.
    static constexpr double kSheetRaiseBelow = 0.97;
    static constexpr int kSheetRaiseMs = 250;

    OrdersDeliveryPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<DeliveryRealtimeService> realtime,
                       DeliveryPageServices services, QWidget* parent = nullptr);
    ~OrdersDeliveryPage() override;

    [[nodiscard]] const std::shared_ptr<OrdersDeliveryBloc>& bloc() const { return m_bloc; }
    [[nodiscard]] bool showsWide() const { return m_wide; }
    [[nodiscard]] QWidget* shell() const { return m_shell; }
    [[nodiscard]] ui::AppSearchBar* searchBar() const { return m_search; }
    [[nodiscard]] DeliveryFilterButton* filterButton() const { return m_filter; }
    [[nodiscard]] DeliveryOrdersList* list() const { return m_list; }
    // The wide shell's detail pane, none in the compact one.
    [[nodiscard]] DeliveryOrderDetailPane* detail() const { return m_detail; }
    // The status tabs or chips, in order, with their labels as shown.
    [[nodiscard]] QList<QWidget*> tabs() const { return m_tabs; }
    [[nodiscard]] QLabel* resultCount() const { return m_resultCount; }
    // The compact list's pull-to-refresh, off while a search shows; none in the wide shell.
    [[nodiscard]] ui::PullToRefresh* pullToRefresh() const { return m_pull; }
    // The compact shell's sheet over the carousel and its extent; none in the wide shell.
    [[nodiscard]] ui::DraggableSheetLayout* sheet() const { return m_sheet; }
    [[nodiscard]] ui::DraggableSheetController* sheetSize() const { return m_sheetSize; }
    // Built again in place of `replaced` (another language or look): its typed search stays.
    void takeOver(const OrdersDeliveryPage& replaced);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildShell(bool wide);
    QWidget* titleBar(QWidget* parent);
    QWidget* searchRow(bool wide, QWidget* parent);
    void syncTabs();
    void syncFilter();
    void syncResultCount();
    void syncPull();
    void raiseSheetForSearch();
    void reportFailure();
    void refresh();
    void push(AppRoute route, std::any extra = {});
    void goLanding();

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    std::shared_ptr<DeliveryRealtimeService> m_realtime;
    DeliveryPageServices m_services;
    bool m_wide = false;
    bool m_built = false;
    QPointer<QWidget> m_shell;
    QPointer<ui::AppSearchBar> m_search;
    QPointer<DeliveryFilterButton> m_filter;
    QPointer<DeliveryOrdersList> m_list;
    QPointer<DeliveryOrderDetailPane> m_detail;
    QPointer<QWidget> m_tabRow;
    QList<QWidget*> m_tabs;
    QPointer<QLabel> m_resultCount;
    QPointer<ui::PullToRefresh> m_pull;
    QPointer<ui::DraggableSheetLayout> m_sheet;
    QPointer<ui::DraggableSheetController> m_sheetSize;
    OrdersListState m_reportedList;
    std::optional<OrdersDeliveryState> m_tabsShown;
    std::optional<OrderFilters> m_filterShown;
    std::optional<BaseOrders> m_countedList;
    int m_counted = 0;
    QString m_carriedSearch;
};

} // namespace tavrin::delivery
