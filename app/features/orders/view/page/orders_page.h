#pragma once

#include "core/utils/widgets/lists/keyed_list_view.h"
#include "core/utils/widgets/pagination/cursor_page_window.h"
#include "features/orders/view/state/orders_event.h"
#include "features/orders/view/state/orders_state.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;

namespace tavrin {
class Clock;
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::ui {
class CompactAppBar;
class WideAppBar;
class AppSpinner;
class PullToRefresh;
} // namespace tavrin::ui

namespace tavrin::orders {

class OrdersBloc;

// What a body of the wide shell is built over: the page's container and the page window the
// cards and the table views share.
struct OrdersBodyContext {
    std::shared_ptr<OrdersBloc> bloc;
    ui::CursorPageWindow* pageWindow = nullptr;
};
using OrdersBodyFactory = std::function<QWidget*(const OrdersBodyContext&, QWidget* parent)>;

// The screens the page shows but does not own; each falls back to a plain panel when not given.
struct OrdersPageParts {
    OrdersBodyFactory listPane;
    OrdersBodyFactory detailPane;
    OrdersBodyFactory tableView;
    OrdersBodyFactory kitchenView;
    // One compact card of the mobile list; `onTap` opens the order (its "View Details" link
    // included), a tap on the card's body is the list's own.
    std::function<QWidget*(const OrderPtr& order, std::function<void()> onTap, QWidget* parent)> compactCard;
    // A compact card's placeholder while the list loads.
    std::function<QWidget*(QWidget* parent)> compactCardSkeleton;
    // The day an order falls on, as the mobile list groups and labels it.
    std::function<QString(const OrderEntity& order, bool arabic)> dayLabel;
    // Loaded, empty: whether a search is on decides the wording.
    std::function<QWidget*(bool searching, QWidget* parent)> emptyView;
    // The compact list that failed to load: its message and a retry.
    std::function<QWidget*(const Failure& failure, std::function<void()> onRetry, QWidget* parent)> errorView;
    std::function<QWidget*(std::shared_ptr<OrdersBloc> bloc, QWidget* parent)> resultCount;
    std::function<void(QWidget* context, std::shared_ptr<OrdersBloc> bloc)> openCompactFilter;
    // Shows the mobile order page over the same container; `onClosed` runs when it goes.
    std::function<void(QWidget* context, std::shared_ptr<OrdersBloc> bloc, OrderPtr order, std::function<void()> onClosed)>
        openMobileDetail;
    std::function<void()> onBack;
    // The app's clock and timers; a page is not built without them.
    Clock* clock = nullptr;
    TimerFactory* timers = nullptr;
};

// The search the global search hands over: its text and the page it already fetched.
struct OrdersPageArgs {
    std::optional<QString> searchText;
    std::shared_ptr<const OrderResponseEntity> seedResponse;
};

// The events a new page sends its container, in order.
[[nodiscard]] std::vector<OrdersEvent::Variant> ordersStartEvents(const OrdersPageArgs& args);
// Wide from 920 logical pixels.
[[nodiscard]] bool ordersUseWideShell(double width);
// "Orders List" drawn as "Orders" then " List....": the text before the last space, and the rest.
[[nodiscard]] std::pair<QString, QString> ordersTitleParts(const QString& title);

// The entry screen: one new container per page, closed with it, shown by the shell.
class OrdersPage : public QWidget {
    Q_OBJECT
public:
    using BlocFactory = std::function<std::shared_ptr<OrdersBloc>()>;
    OrdersPage(const BlocFactory& makeBloc, OrdersPageArgs args, OrdersPageParts parts, QWidget* parent = nullptr);
    // The page built again (another language or look) over the container of the page it
    // replaces: what that one showed is already in the container, so nothing is sent to it,
    // and the container now ends with this page, not with the replaced one.
    OrdersPage(OrdersPage& replaced, OrdersPageParts parts, QWidget* parent = nullptr);
    ~OrdersPage() override;
    [[nodiscard]] const std::shared_ptr<OrdersBloc>& bloc() const { return m_bloc; }
    [[nodiscard]] class OrdersV2Shell* shell() const { return m_shell; }

private:
    OrdersPage(std::shared_ptr<OrdersBloc> bloc, const std::vector<OrdersEvent::Variant>& start, OrdersPageParts parts,
               QWidget* parent);
    std::shared_ptr<OrdersBloc> m_bloc;
    OrdersV2Shell* m_shell = nullptr;
    // False once a rebuilt page has taken the container over.
    bool m_closesBloc = true;
};

// Picks the wide or the compact shell by the window width, again whenever it crosses 920.
class OrdersV2Shell : public QWidget {
    Q_OBJECT
public:
    OrdersV2Shell(std::shared_ptr<OrdersBloc> bloc, std::shared_ptr<const OrdersPageParts> parts, QWidget* parent = nullptr);
    [[nodiscard]] bool isWide() const { return m_wide; }
    [[nodiscard]] QWidget* current() const { return m_current; }
    // The width the choice is made on (the window's); tests set their own.
    void choose(double width);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    std::shared_ptr<OrdersBloc> m_bloc;
    std::shared_ptr<const OrdersPageParts> m_parts;
    QPointer<QWidget> m_current;
    bool m_wide = false;
    bool m_built = false;
};

class OrdersTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit OrdersTitleBar(std::shared_ptr<OrdersBloc> bloc, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* datasetToggle() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void syncView();
    std::shared_ptr<OrdersBloc> m_bloc;
    QWidget* m_datasetHost = nullptr;
    QPointer<QWidget> m_dataset;
    std::optional<OrderView> m_view;
};

// The wide body: cards (list beside detail), table or kitchen, over one page window.
class OrdersSplit : public QWidget {
    Q_OBJECT
public:
    OrdersSplit(std::shared_ptr<OrdersBloc> bloc, std::shared_ptr<const OrdersPageParts> parts, QWidget* parent = nullptr);
    [[nodiscard]] ui::CursorPageWindow& pageWindow() { return m_pageWindow; }
    [[nodiscard]] QWidget* body() const { return m_body; }
    [[nodiscard]] std::optional<OrderView> shownView() const { return m_view; }

private:
    void sync();
    std::shared_ptr<OrdersBloc> m_bloc;
    std::shared_ptr<const OrdersPageParts> m_parts;
    ui::CursorPageWindow m_pageWindow;
    QPointer<QWidget> m_body;
    std::optional<OrderView> m_view;
};

class OrdersWideShell : public QWidget {
    Q_OBJECT
public:
    OrdersWideShell(std::shared_ptr<OrdersBloc> bloc, std::shared_ptr<const OrdersPageParts> parts, QWidget* parent = nullptr);
    [[nodiscard]] OrdersTitleBar* titleBar() const { return m_titleBar; }
    [[nodiscard]] QWidget* statusTabs() const { return m_tabs; }
    [[nodiscard]] OrdersSplit* split() const { return m_split; }
    void reload();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void syncTabs();
    std::shared_ptr<OrdersBloc> m_bloc;
    OrdersTitleBar* m_titleBar = nullptr;
    QVBoxLayout* m_tabsHost = nullptr;
    QPointer<QWidget> m_tabs;
    std::optional<OrderView> m_tabsView;
    OrdersSplit* m_split = nullptr;
};

// The compact list's rows: one per loaded order, with a divider before each later day.
using OrdersCompactRows = ui::KeyedListView<OrderPtr, qint64>;
// A row's key: an order and a sub-order may share an id, never an id and a kind.
[[nodiscard]] qint64 compactRowKey(const OrderEntity& order);

// The day-grouped compact cards: endless loading near the end, refresh by pulling past the top.
// Only the cards in view, and a margin, have widgets.
class OrdersMobileScrollableList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLoadMoreReachPx = 320;
    static constexpr int kLoadMoreSpacingMs = 800;
    static constexpr int kRefreshTimeoutMs = 8000;

    OrdersMobileScrollableList(std::shared_ptr<OrdersBloc> bloc, std::shared_ptr<const OrdersPageParts> parts,
                               QList<OrderPtr> orders, bool isLoadingMore, QWidget* parent = nullptr);
    ~OrdersMobileScrollableList() override;
    [[nodiscard]] QAbstractScrollArea* scrollArea() const { return m_rows; }
    [[nodiscard]] OrdersCompactRows* rows() const { return m_rows; }
    // Day dividers among the rows, with a widget or not.
    [[nodiscard]] int dividerCount() const;
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }
    // A scroll notification at this offset of that extent; true when it asked for the next page.
    bool onScroll(int offset, int maxExtent);
    void refresh();
    void openOrder(QWidget* card, const OrderPtr& order);
    [[nodiscard]] ui::PullToRefresh* pullToRefresh() const { return m_pull; }
    // The list on screen changed (a live change, a next page): an order that did not change keeps
    // its card, only a new or changed one gets a card, and the reader keeps their place.
    void setOrders(const QList<OrderPtr>& orders, bool isLoadingMore);
    // The cards that have widgets (those in view and the margin), in order.
    [[nodiscard]] QList<QWidget*> cards() const;
    [[nodiscard]] QWidget* cardOf(const OrderEntity& order) const { return m_rows->widgetFor(compactRowKey(order)); }

private:
    [[nodiscard]] QWidget* newCard(const OrderPtr& order, QWidget* parent);
    [[nodiscard]] QString dayOf(const OrderPtr& order);
    void askWhenShort();
    void endRefresh();
    std::shared_ptr<OrdersBloc> m_bloc;
    std::shared_ptr<const OrdersPageParts> m_parts;
    bool m_isLoadingMore;
    bool m_arabic = false;
    OrdersCompactRows* m_rows = nullptr;
    ui::PullToRefresh* m_pull = nullptr;
    std::optional<qint64> m_lastLoadMoreAt;
    int m_askedAtCount = -1;
    bool m_refreshing = false;
    std::unique_ptr<Timer> m_refreshTimer;
    QMetaObject::Connection m_refreshWatch;
    // Before today a label names the day alone: one per day.
    QHash<QDate, QString> m_dayLabels;
    QDate m_today;
    qint64 m_daysMinute = -1;
};

// The compact list by the state of the current list: placeholders, error, empty or the orders.
class OrdersMobileList : public QWidget {
    Q_OBJECT
public:
    OrdersMobileList(std::shared_ptr<OrdersBloc> bloc, std::shared_ptr<const OrdersPageParts> parts, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] OrdersMobileScrollableList* scrollable() const;

private:
    void sync(bool force);
    std::shared_ptr<OrdersBloc> m_bloc;
    std::shared_ptr<const OrdersPageParts> m_parts;
    QPointer<QWidget> m_content;
    OrderDataset m_dataset = OrderDataset::all;
    QString m_tab;
    OrderList m_list;
};

class OrdersMobileShell : public QWidget {
    Q_OBJECT
public:
    OrdersMobileShell(std::shared_ptr<OrdersBloc> bloc, std::shared_ptr<const OrdersPageParts> parts, QWidget* parent = nullptr);
    ~OrdersMobileShell() override;
    [[nodiscard]] ui::CompactAppBar* appBar() const { return m_appBar; }
    [[nodiscard]] OrdersMobileList* list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    std::shared_ptr<OrdersBloc> m_bloc;
    ui::CompactAppBar* m_appBar = nullptr;
    QWidget* m_background = nullptr;
    OrdersMobileList* m_list = nullptr;
};

} // namespace tavrin::orders
