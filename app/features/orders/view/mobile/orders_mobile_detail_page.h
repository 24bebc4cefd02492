#pragma once

#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "features/orders/view/detail/detail_items_section.h"
#include "features/orders/view/detail/order_detail_env.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace tavrin::orders {

class OrdersBloc;

// What the mobile order page is pushed with: the orders page's container (shared, not owned)
// and the maker of the detail env for the page's own widget, which its action buttons open over.
struct OrdersMobileDetailArgs {
    std::shared_ptr<OrdersBloc> bloc;
    std::function<OrderDetailEnv(const std::shared_ptr<OrdersBloc>& bloc, std::shared_ptr<QPointer<QWidget>> host)> env;
};

// Pushes the mobile order page on the navigator above `context`; `onClosed` runs when the page
// goes, whatever pops it. Without a navigator or a registered page nothing happens.
void openOrdersMobileDetail(QWidget* context, OrdersMobileDetailArgs args, std::function<void()> onClosed);

// The shown order of the compact layout: two tabs and the order's actions at the bottom.
class OrdersMobileDetailScaffold : public QWidget {
    Q_OBJECT
public:
    OrdersMobileDetailScaffold(OrdersBloc& bloc, OrderPtr order, ConfigPtr config, const DetailContext& ctx,
                               QWidget* parent = nullptr);
    ~OrdersMobileDetailScaffold() override;
    // Another copy of an order (the same or another one), or a new configuration.
    void setOrder(OrderPtr order, ConfigPtr config);
    void setFlow(const OperationFlow& flow);
    // Another language or theme: drawn again, the check and its selection kept.
    void setContext(const DetailContext& ctx);

    [[nodiscard]] const OrderPtr& order() const { return m_order; }
    [[nodiscard]] bool checkingAvailability() const { return m_checking; }
    [[nodiscard]] const QList<ItemAvailability>& selection() const { return m_selection; }
    [[nodiscard]] ui::CompactAppBar* appBar() const { return m_appBar; }
    [[nodiscard]] QTabBar* tabBar() const { return m_tabs; }
    [[nodiscard]] int currentTab() const;
    [[nodiscard]] QWidget* infoTab() const { return m_info; }
    [[nodiscard]] DetailItemsSection* itemsSection() const { return m_items; }
    // None when the order has no action to offer.
    [[nodiscard]] QWidget* actionBar() const { return m_bar; }
    // The availability action of a pending order: enter the check, or send it and leave.
    void confirmAvailability();
    [[nodiscard]] bool offersConfirm() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void buildAppBar();
    void styleTabs();
    void rebuildInfo();
    void syncItems();
    void rebuildBar();
    void leaveCheck();
    OrdersBloc& m_bloc;
    OrderPtr m_order;
    ConfigPtr m_config;
    DetailContext m_ctx;
    bool m_checking = false;
    QList<ItemAvailability> m_selection;
    OperationFlow m_flow = OperationFlow::idle();
    QWidget* m_background = nullptr;
    QVBoxLayout* m_column = nullptr;
    QPointer<ui::CompactAppBar> m_appBar;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_views = nullptr;
    QScrollArea* m_infoScroll = nullptr;
    QPointer<QWidget> m_info;
    QPointer<DetailItemsSection> m_items;
    QPointer<QWidget> m_bar;
};

// The order detail page of the compact layout, over the orders page's container: it follows
// the active dataset's selected order, reports its operations and pops itself once the
// selection is cleared while it is on top.
class OrdersMobileDetailPage : public QWidget {
    Q_OBJECT
public:
    OrdersMobileDetailPage(std::shared_ptr<OrdersBloc> bloc, OrderDetailEnv env, QWidget* parent = nullptr);
    ~OrdersMobileDetailPage() override;
    // The page of the pushed route, its env made for the page itself.
    [[nodiscard]] static OrdersMobileDetailPage* fromArgs(const OrdersMobileDetailArgs& args);

    [[nodiscard]] OrdersMobileDetailScaffold* scaffold() const { return m_scaffold; }
    // The centred spinner shown while there is no order to show yet.
    [[nodiscard]] QWidget* spinnerPage() const { return m_spinner; }
    [[nodiscard]] const OrderPtr& lastOrder() const { return m_lastOrder; }
    // On top of the navigator and under no dialog.
    [[nodiscard]] bool isCurrent() const;

private:
    void onState();
    void rebuild();
    [[nodiscard]] DetailContext context() const;
    std::shared_ptr<OrdersBloc> m_bloc;
    OrderDetailEnv m_env;
    OperationFeedbackWatch m_feedback;
    std::optional<qint64> m_selectedId;
    OrderPtr m_selected;
    ConfigPtr m_config;
    OrderPtr m_lastOrder;
    QVBoxLayout* m_layout;
    QPointer<OrdersMobileDetailScaffold> m_scaffold;
    QPointer<QWidget> m_spinner;
};

} // namespace tavrin::orders
