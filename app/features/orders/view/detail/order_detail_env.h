#pragma once

#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/state/orders_state.h"
#include "core/utils/layout/theme.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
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
    // The theme's colours the sections draw their texts in.
    QColor text = QColor(0x19, 0x1C, 0x21);
    QColor muted = QColor(0x47, 0x55, 0x69);
    QColor primary = QColor(0x1D, 0x4E, 0xD8);
    QColor info = QColor(0x1A, 0x5F, 0xB4);
    QColor infoContainer = QColor(0xE3, 0xEE, 0xFB);
    QColor stripe = QColor(0xE2, 0xE8, 0xF0, 77);
    QColor outline = QColor(0x73, 0x77, 0x7F);
    QColor surfaceLow = QColor(0xF1, 0xF3, 0xF9);
    // Where the shared fields take their theme from while they are built (they read it once).
    QPointer<QWidget> host;
    [[nodiscard]] QString tx(const QString& en, const QString& ar) const { return fmt.tx(en, ar); }
};

// The language, clock and theme colours of the widget's environment.
[[nodiscard]] DetailContext detailContextFor(const QWidget* w, bool wide);
// Keeps a detail screen in the language and theme of the window it sits in: `refresh` runs when
// that window's kit environment changes, when the screen moves to another parent, and when it
// is first shown (a routed page is built before its route joins the window).
void followDetailEnvironment(QWidget* host, std::function<void()> refresh);
// The layout a host of `width` pixels gives its sections.
[[nodiscard]] inline bool detailIsWide(double width) { return width >= 920; }

// A location's name as the detail sections show it: always the English one.
[[nodiscard]] QString englishName(const OrderLocationEntity& location);
// "#ORD-1042" / "#طلب-1042".
[[nodiscard]] QString parentOrderRef(qint64 id, const FormatContext& fmt);
// A server text in a label: plain, never markup.
[[nodiscard]] QLabel* plainLabel(const QString& text, ui::TextRole role, bool arabic, const QColor& color = {},
                                 QWidget* parent = nullptr);
// The same in the context's language, in its text colour unless another is given.
[[nodiscard]] QLabel* plainLabel(const QString& text, ui::TextRole role, const DetailContext& ctx, const QColor& color = {});
// The alignment of the end of a line in the context's language.
[[nodiscard]] inline Qt::Alignment endAlignment(const DetailContext& ctx)
{
    return Qt::AlignVCenter | Qt::AlignAbsolute | (ctx.fmt.arabic ? Qt::AlignLeft : Qt::AlignRight);
}
// The status chip of an order or sub-order status, by its tone.
[[nodiscard]] QWidget* statusChip(const QString& label, const std::optional<QString>& status, double iconSize = 14);
// The QR code tile: the composition's drawing, else an empty framed square.
[[nodiscard]] QPixmap qrPixmap(const DetailContext& ctx, const QString& data, int size);

} // namespace tavrin::orders
