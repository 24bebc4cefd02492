#pragma once

#include "features/orders/view/detail/detail_items_section.h"
#include "features/orders/view/detail/order_detail_env.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace tavrin::orders {

class OrdersBloc;

// The identity of the order, its action buttons, its QR tile and its meta chips.
class DetailActionHeader : public QWidget {
    Q_OBJECT
public:
    DetailActionHeader(OrderPtr order, bool checkingAvailability, std::function<void()> onClose,
                       std::function<void()> onConfirmAvailability, const DetailContext& ctx, QWidget* parent = nullptr);
    // The action area follows the operation flow; the rest stays.
    void setFlow(const OperationFlow& flow);
    [[nodiscard]] QWidget* actionArea() const { return m_actions; }

private:
    void rebuildActions();
    OrderPtr m_order;
    bool m_checking;
    std::function<void()> m_onConfirm;
    DetailContext m_ctx;
    OperationFlow m_flow = OperationFlow::idle();
    QWidget* m_actions;
};

// The chips under the header: status, payment, shipping and location.
[[nodiscard]] QWidget* orderMetaChips(const OrderEntity& order, const DetailContext& ctx);
// The small QR tile of the header; a tap opens the document when there is one.
[[nodiscard]] QWidget* headerWaybillQr(const OrderPtr& order, const std::optional<QString>& documentUrl,
                                       const QString& qrData, const QString& title, const DetailContext& ctx);

// The detail of one order (the same type and id): the availability check lives here.
class OrderDetailBody : public QWidget {
    Q_OBJECT
public:
    OrderDetailBody(OrdersBloc& bloc, OrderPtr order, ConfigPtr config, std::function<void()> onClose,
                    const DetailContext& ctx, QWidget* parent = nullptr);
    // A newer copy of the same order, or a new configuration.
    void setOrder(OrderPtr order, ConfigPtr config);
    void setFlow(const OperationFlow& flow);
    // Another language or theme: redrawn, the check and its selection kept.
    void setContext(const DetailContext& ctx);
    [[nodiscard]] const OrderPtr& order() const { return m_order; }
    [[nodiscard]] bool checkingAvailability() const { return m_checking; }
    [[nodiscard]] const QList<ItemAvailability>& selection() const { return m_selection; }
    [[nodiscard]] DetailItemsSection* itemsSection() const { return m_items; }
    [[nodiscard]] DetailActionHeader* header() const { return m_header; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    // The check-availability button's action: confirm when checking, then flip the check.
    void pressAvailability();
    // Whether the header is given the availability action (pending or placed orders).
    [[nodiscard]] bool offersAvailability() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();
    void cancelCheck();
    OrdersBloc& m_bloc;
    OrderPtr m_order;
    ConfigPtr m_config;
    std::function<void()> m_onClose;
    DetailContext m_ctx;
    bool m_checking = false;
    QList<ItemAvailability> m_selection;
    OperationFlow m_flow = OperationFlow::idle();
    QVBoxLayout* m_root;
    DetailActionHeader* m_header = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPointer<DetailItemsSection> m_items;
};

// The detail side of the wide orders layout: the selected order of the active dataset, or the
// empty placeholder; it also reports the outcome of the active dataset's operations.
class OrdersDetailPane : public QWidget {
    Q_OBJECT
public:
    OrdersDetailPane(OrdersBloc& bloc, OrderDetailEnv env, std::function<void()> onClose = {}, QWidget* parent = nullptr);
    [[nodiscard]] OrderDetailBody* body() const { return m_body; }
    [[nodiscard]] QWidget* placeholder() const { return m_empty; }
    // How many times the body was rebuilt (a new order object or configuration).
    [[nodiscard]] int buildCount() const { return m_builds; }

private:
    void onState();
    void rebuild();
    [[nodiscard]] DetailContext context() const;
    OrdersBloc& m_bloc;
    OrderDetailEnv m_env;
    std::function<void()> m_onClose;
    OperationFeedbackWatch m_feedback;
    OrderPtr m_selected;
    ConfigPtr m_config;
    QVBoxLayout* m_layout;
    QPointer<OrderDetailBody> m_body;
    QPointer<QWidget> m_empty;
    int m_builds = 0;
};

} // namespace tavrin::orders
