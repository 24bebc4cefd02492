#pragma once

#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/domain/entities/order_params.h"
#include "features/orders/view/detail/order_detail_env.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace tavrin::orders {

class OrdersBloc;
class TableColumns;

// One item confirmed as available, with the quantity staff confirmed.
struct ItemAvailability {
    OrderItemEntity item;
    int quantity = 0;
};

// The availability verdict of a selection: none → "not_available" with no items; every line at
// its ordered quantity → "full_available"; anything else "partial_available".
[[nodiscard]] ConfirmAvailabilityParams availabilityParams(const OrderEntity& order,
                                                           const QList<ItemAvailability>& selection);
// Sends the verdict to the container as the availability operation.
void confirmItemAvailability(OrdersBloc& bloc, const OrderEntity& order, const QList<ItemAvailability>& selection);

// Reports the outcome of an order operation: a flash, or on a compact window the success sheet.
void showOrderOperationFeedback(QWidget* context, const OperationFlow& flow);
// The active dataset's operation as a screen that reports it follows it.
class OperationFeedbackWatch {
public:
    explicit OperationFeedbackWatch(const OrdersState& state);
    // A new state: a changed flow of the same dataset is reported over `context`; true when the
    // flow changed at all.
    bool update(QWidget* context, const OrdersState& state);
    [[nodiscard]] const OperationFlow& flow() const { return m_flow; }

private:
    OrderDataset m_dataset;
    OperationFlow m_flow;
};
// The title and message of a successful operation; the message is none when there is nothing to say.
struct OperationSuccessCopy {
    QString title;
    std::optional<QString> message;
};
[[nodiscard]] OperationSuccessCopy operationSuccessCopy(const std::optional<QString>& action,
                                                        const std::optional<ApiResponse>& message, bool arabic);

// A quantity between 1 and `max`, typed or picked from a list.
class QuantityEditor : public QWidget {
    Q_OBJECT
public:
    QuantityEditor(int value, int max, std::function<void(int)> onChanged, QWidget* parent = nullptr);
    void setValue(int value);
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] QToolButton* chevron() const { return m_chevron; }
    // Applies the typed text when it is a quantity in range, else shows the current one again.
    void commit();
    // The picker's entries, 1 to max.
    [[nodiscard]] QStringList menuEntries() const;
    void choose(int value);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void openMenu();
    void restyle();
    int m_value;
    int m_max;
    std::function<void(int)> m_onChanged;
    QLineEdit* m_field;
    QToolButton* m_chevron;
};

// The items of an order; while selectable, staff untick unavailable items and lower quantities,
// and every change is reported as the current selection.
class DetailItemsSection : public QWidget {
    Q_OBJECT
public:
    DetailItemsSection(QList<OrderItemEntity> items, bool selectable,
                       std::function<void(QList<ItemAvailability>)> onSelectionChanged, std::function<void()> onCancel,
                       const DetailContext& ctx, QWidget* parent = nullptr);

    // New inputs: the selection survives unless the number of lines or the mode changes.
    void setInputs(QList<OrderItemEntity> items, bool selectable);
    // Another language or theme: redrawn, the selection kept.
    void setContext(const DetailContext& ctx);
    [[nodiscard]] bool selectable() const { return m_selectable; }
    [[nodiscard]] QList<ItemAvailability> selectedItems() const;
    [[nodiscard]] bool allSelected() const;
    void toggle(int index);
    void toggleAll();
    void setQuantity(int index, int quantity);
    [[nodiscard]] bool isChecked(int index) const { return m_checked.value(index); }
    [[nodiscard]] int quantityAt(int index) const { return m_quantities.value(index); }

private:
    void resetSelection();
    void emitSelection();
    void emitAfterFrame();
    void rebuild();
    QWidget* buildWide();
    QWidget* buildCompact();
    QWidget* itemRow(int index, TableColumns& columns);
    QWidget* itemCard(int index);

    QList<OrderItemEntity> m_items;
    bool m_selectable;
    std::function<void(QList<ItemAvailability>)> m_onSelectionChanged;
    std::function<void()> m_onCancel;
    DetailContext m_ctx;
    QList<bool> m_checked;
    QList<int> m_quantities;
    QWidget* m_content = nullptr;
    bool m_rebuilding = false;
};

// The base colour of an item's letter avatar: grey without a label, else a hue from its first letter.
[[nodiscard]] QColor itemAvatarColor(const QString& label);

// The read-only item card of the order modal and the sub-order drawer.
[[nodiscard]] QWidget* orderDetailItemCard(const OrderItemEntity& item, const DetailContext& ctx);

} // namespace tavrin::orders
