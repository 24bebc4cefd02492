#pragma once

#include "core/state/bloc.h"
#include "features/orders/view/detail/order_detail_env.h"
#include "features/orders/view/state/orders_event.h"
#include "features/orders/view/state/orders_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QProgressBar;
class QScrollArea;

namespace tavrin::ui {
class AppSpinner;
class ModalRoute;
} // namespace tavrin::ui

namespace tavrin::orders {

using OrderDetailContainer = Bloc<OrdersEvent::Variant, OrdersState>;

// "Today 12:05 AM" for a time of today; an earlier day is named as the order lists name it.
[[nodiscard]] QString subOrderCreationText(const QDateTime& createdAt, const FormatContext& fmt);

// The full detail of a main order in its modal: the container's detail section as it stands.
class MainOrderDetailsModal : public QWidget {
    Q_OBJECT
public:
    // `ctx` is the compact layout of the modal; `isModal` whether the window is 640 or more wide.
    MainOrderDetailsModal(const OrderDetailSection& detail, bool compact, bool isModal, const DetailContext& ctx,
                          QWidget* parent = nullptr);
    [[nodiscard]] QProgressBar* progressBar() const { return m_progress; }
    [[nodiscard]] ui::AppSpinner* spinner() const { return m_spinner; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

private:
    QProgressBar* m_progress = nullptr;
    ui::AppSpinner* m_spinner = nullptr;
    QLabel* m_error = nullptr;
    QScrollArea* m_scroll = nullptr;
};

// The detail of a sub-order in its drawer.
class SubOrderDetailsDrawer : public QWidget {
    Q_OBJECT
public:
    SubOrderDetailsDrawer(const OrderPtr& order, bool loading, bool compact, const DetailContext& ctx,
                          QWidget* parent = nullptr);
    [[nodiscard]] QProgressBar* progressBar() const { return m_progress; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

private:
    QProgressBar* m_progress = nullptr;
    QScrollArea* m_scroll = nullptr;
};

// A modal's content that follows the container's detail section: rebuilt when the section
// changes, untouched by any other change of the state. It starts from `opening`, what the
// container is about to hold, so neither a former order nor a failure shows before it has
// taken the request.
class OrderDetailFollower : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(const OrderDetailSection& detail, QWidget* window)>;
    OrderDetailFollower(OrderDetailContainer& bloc, OrderDetailSection opening, QWidget* window, Builder build,
                        QWidget* parent = nullptr);
    [[nodiscard]] QWidget* view() const { return m_view; }
    [[nodiscard]] int buildCount() const { return m_builds; }

private:
    void follow();
    void rebuild();
    QPointer<OrderDetailContainer> m_bloc;
    QPointer<QWidget> m_window;
    Builder m_build;
    OrderDetailSection m_shown;
    QPointer<QWidget> m_view;
    int m_builds = 0;
};

// Opens a main order's detail over `from`'s window and asks the container for its full detail;
// the seed is the main order when the caller holds it.
ui::ModalRoute* showMainOrderDetail(QWidget* from, OrderDetailContainer& bloc, const OrderDetailEnv& env,
                                    ConfigPtr config, qint64 orderId, OrderPtr seed);
// Opens a sub-order's detail over `from`'s window, seeded with the row's sub-order.
ui::ModalRoute* showSubOrderDetail(QWidget* from, OrderDetailContainer& bloc, const OrderDetailEnv& env,
                                   ConfigPtr config, OrderPtr subOrder);

} // namespace tavrin::orders
