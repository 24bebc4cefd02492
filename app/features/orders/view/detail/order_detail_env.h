#pragma once

#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/state/orders_state.h"
#include "core/utils/layout/theme.h"

#include <QList>
#include <QPixmap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QWidget;

namespace tavrin::orders {

class OrdersBloc;

// What the action header hands the action buttons of an order.
struct OrderActionButtonsRequest {
    OrderPtr order;
    bool checkingAvailability = false;
    bool compact = false;
    OperationFlow flow = OperationFlow::idle();
    std::function<void()> onConfirmAvailability; // may be empty
};

// The pieces of the detail screens that live elsewhere, handed in by the composition; each one
// may be left empty, and the screens then leave its control out or inert.
struct OrderDetailEnv {
    std::function<QList<QWidget*>(const OrderActionButtonsRequest&)> actionButtons;
    // A QR code of `data`, `size` pixels square.
    std::function<QPixmap(const QString& data, int size)> qrImage;
    std::function<void(QWidget* from, OrderPtr order, QString title, QString link)> openDocument;
    std::function<void(QWidget* from, ConfigPtr config, qint64 parentId, OrderPtr parentOrder)> showMainOrderDetail;
    std::function<void(QWidget* from, ConfigPtr config, OrderPtr subOrder)> showSubOrderDetail;
    // The driver card's trailing control for an order (assign or change its driver); none when empty.
    std::function<QWidget*(OrderPtr order)> assignDriverAction;
    // The prints run for as long as their buttons stay busy.
    std::function<QCoro::Task<>(QWidget* from, OrderPtr order)> printOrder;
    std::function<QCoro::Task<>(QWidget* from, std::vector<OrderPtr> subOrders)> printAllSubOrders;
};

// What every detail section is built for: the language and clock of its texts, the layout
// (wide from 920 pixels of the width it is given) and the composition's pieces.
struct DetailContext {
    FormatContext fmt;
    bool wide = true;
    bool dark = false;
    OrderDetailEnv env;
    ConfigPtr config;
    // The flag of the collapse scope the sections are placed in, none outside any scope.
    std::optional<bool> collapseScope;
    [[nodiscard]] QString tx(const QString& en, const QString& ar) const { return fmt.tx(en, ar); }
};

// The layout a host of `width` pixels gives its sections.
[[nodiscard]] inline bool detailIsWide(double width) { return width >= 920; }

// A location's name as the detail sections show it: always the English one.
[[nodiscard]] QString englishName(const OrderLocationEntity& location);
// "#ORD-1042" / "#طلب-1042".
[[nodiscard]] QString parentOrderRef(qint64 id, const FormatContext& fmt);
// A server text in a label: plain, never markup.
[[nodiscard]] QLabel* plainLabel(const QString& text, ui::TextRole role, bool arabic, const QColor& color = {},
                                 QWidget* parent = nullptr);
// The status chip of an order or sub-order status, by its tone.
[[nodiscard]] QWidget* statusChip(const QString& label, const std::optional<QString>& status, double iconSize = 14);
// The QR code tile: the composition's drawing, else an empty framed square.
[[nodiscard]] QPixmap qrPixmap(const DetailContext& ctx, const QString& data, int size);

} // namespace tavrin::orders
