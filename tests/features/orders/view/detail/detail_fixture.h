/*
 * Supplies orders, a display context and widget probes for tests of the order detail view. The
 * spec structs hold defaults that a test overrides, and the matching builders turn them into
 * shared const orders, taking the status labels from the status itself. The default main order and
 * the default sub-order fit together: the sub-order names the main one as its parent. The probes
 * read back what a built view shows, either the text of a labelled field or the positions of cells
 * in rows, and those positions mean something only after the rows have been laid out.
 */
#pragma once

#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/detail/order_detail_env.h"
#include "features/orders/view/order_status_names.h"

#include <QHash>
#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QWidget>

#include "core/utils/widgets/common/app_copyable_text.h"

#include <memory>

namespace tavrin::orders::testing {

// Name, SKU and total follow from the arguments: item(2, 3) is "Panadol 2" with "SKU-2" and a
// total of "37.5". The total is printed in its shortest form, so a quantity of 2 gives "25" and
// not "25.00", unlike the price text.
inline OrderItemEntity item(qint64 id, qint64 quantity, QString type = QStringLiteral("pharmacy"),
                            std::optional<QString> rowTotal = std::nullopt)
{
    OrderItemEntity i;
    i.id = id;
    i.quantity = quantity;
    i.type = std::move(type);
    i.name = Labels{{"en", QStringLiteral("Panadol %1").arg(id)}, {"ar", QStringLiteral("بنادول %1").arg(id)}};
    i.sku = QStringLiteral("SKU-%1").arg(id);
    i.price = QStringLiteral("12.50");
    i.total = QStringLiteral("%1").arg(12.5 * double(quantity));
    i.rowTotalInclTax = std::move(rowTotal);
    return i;
}

inline OrderLocationEntity place(const QString& en, const QString& ar)
{
    OrderLocationEntity l;
    l.name = Labels{{"en", en}, {"ar", ar}};
    return l;
}

// An empty {} gives a pending order 1042 with item 1 twice and item 2 three times. Tests rely on
// these defaults for their expected ids and quantities, so changing one here changes their
// results.
struct MainSpec {
    qint64 id = 1042;
    QString status = QStringLiteral("pending");
    QList<OrderItemEntity> items{item(1, 2), item(2, 3)};
    std::optional<QString> shipping = QStringLiteral("Home Delivery");
    QString payment = QStringLiteral("cash");
    std::optional<QString> qr = std::nullopt;
    std::optional<QString> link = std::nullopt;
    std::optional<QString> note = std::nullopt;
    std::optional<QJsonObject> driver = std::nullopt;
    std::vector<OrderPtr> subOrders = {};
    std::optional<QString> phone = QStringLiteral("0551234567");
    std::optional<QString> address = QStringLiteral("King Fahd Rd, Riyadh");
    // The amounts agree when tax is read as a percentage: 100.00 less 5.00 is 95.00, and 15
    // percent on top gives 109.25. They are not computed from items, so a test that changes the
    // items keeps these amounts.
    std::optional<QString> subTotal = QStringLiteral("100.00");
    std::optional<QString> discount = QStringLiteral("5.00");
    std::optional<QString> tax = QStringLiteral("15");
    QString total = QStringLiteral("109.25");
    QDateTime createdAt = QDateTime(QDate(2026, 1, 15), QTime(9, 30));
};

// The labels come from statusLabelsOf(s.status), so a spec needs to set just the status. The
// customer's name, both locations and the delivery slot are the same for each order built here.
inline OrderPtr mainOrderWith(const MainSpec& s)
{
    auto d = std::make_unique<MainOrderDetails>();
    d->customer.fullName = QStringLiteral("Noura Al-Harbi");
    d->customer.phoneNumber = s.phone;
    d->customer.address = s.address;
    d->paymentMethod = s.payment;
    d->shippingMethod = s.shipping;
    d->totalPrice = s.total;
    d->subTotal = s.subTotal;
    d->discount = s.discount;
    d->tax = s.tax;
    d->responsibleLocation = place(QStringLiteral("Olaya Branch"), QStringLiteral("فرع العليا"));
    d->pickupLocation = place(QStringLiteral("Malqa Store"), QStringLiteral("متجر الملقا"));
    d->deliveryTimeSlot.display = QStringLiteral("10:00 - 12:00");
    d->waybillFileLink = s.link;
    d->note = s.note;
    d->driver = s.driver;
    d->subOrders = s.subOrders;
    return std::make_shared<const OrderEntity>(s.id, s.qr, s.status, statusLabelsOf(s.status), s.createdAt, s.items, std::move(d),
                                               std::nullopt, true);
}

// parentStatus and parentPayment take effect only while parentId is set. Clearing parentId drops
// the whole parent summary, whatever the other two hold.
struct SubSpec {
    qint64 id = 311;
    QString status = QStringLiteral("sub processing");
    std::optional<qint64> parentId = 1042;
    std::optional<QString> parentStatus = QStringLiteral("processing");
    std::optional<QString> parentPayment = QStringLiteral("visa");
    std::optional<QString> qr = std::nullopt;
    std::optional<QString> link = std::nullopt;
    std::optional<QString> note = std::nullopt;
    QList<OrderItemEntity> items{item(7, 1)};
    QDateTime createdAt = QDateTime(QDate(2026, 1, 15), QTime(10, 5));
};

inline OrderPtr subOrderWith(const SubSpec& s)
{
    auto d = std::make_unique<SubOrderDetails>();
    d->source = place(QStringLiteral("Olaya Branch"), QStringLiteral("فرع العليا"));
    d->destination = place(QStringLiteral("Malqa Store"), QStringLiteral("متجر الملقا"));
    if (s.parentId) {
        ParentOrderSummary p;
        p.id = *s.parentId;
        p.status = s.parentStatus;
        p.paymentMethod = s.parentPayment;
        // Quantity, time and location repeat the default main order: 2 + 3 items, created at
        // 09:30, Olaya Branch. They are constants here, so they do not follow a MainSpec that a
        // test has changed.
        p.quantity = 5;
        p.createdAt = QDateTime(QDate(2026, 1, 15), QTime(9, 30));
        p.location = place(QStringLiteral("Olaya Branch"), QStringLiteral("فرع العليا"));
        d->parentSummary = p;
    }
    d->waybillFileLink = s.link;
    d->note = s.note;
    return std::make_shared<const OrderEntity>(s.id, s.qr, s.status, statusLabelsOf(s.status), s.createdAt, s.items,
                                               std::move(d), std::nullopt, true);
}

// The clock is fixed at noon on the day the default orders were created. Colours keep the defaults
// of DetailContext, so a test that compares colours can call this again for the expected value or
// set its own.
inline DetailContext detailContext(bool wide = true, bool arabic = false)
{
    DetailContext ctx;
    ctx.fmt = FormatContext{arabic, QDateTime(QDate(2026, 1, 15), QTime(12, 0))};
    ctx.wide = wide;
    return ctx;
}

// The shown value of the field labelled `label` under `root`, or a null string.
inline QString fieldValue(const QWidget* root, const QString& label)
{
    // The search covers all descendants, and the first field with the label decides the result,
    // even if a later one has the same label.
    for (const OrderField* f : root->findChildren<OrderField*>()) {
        if (f->labelWidget()->text() != label)
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(f->child()))
            return l->text();
        if (const auto* c = qobject_cast<const ui::AppCopyableText*>(f->child()))
            return c->shownText();
        // The field exists but holds neither kind of text widget. The marker keeps this apart from
        // the null string that stands for a missing field.
        return QStringLiteral("<widget>");
    }
    return {};
}

inline QStringList fieldLabels(const QWidget* root)
{
    QStringList out;
    for (const OrderField* f : root->findChildren<OrderField*>())
        out << f->labelWidget()->text();
    return out;
}

// The cells of each row, by column: where each of a row layout's widgets sits, in the row.
inline QList<QList<QRect>> cellColumns(const QList<QWidget*>& rows)
{
    QList<QList<QRect>> out;
    for (const QWidget* row : rows) {
        QList<QRect> cells;
        // A row without a layout yields an empty list. Spacers and nested layouts have no widget
        // and are skipped, so an index counts the widgets and not the layout's items. Geometry is
        // relative to the row, so rows at different heights can be compared directly.
        for (int i = 0; row->layout() && i < row->layout()->count(); ++i)
            if (QWidget* w = row->layout()->itemAt(i)->widget())
                cells << w->geometry();
        out << cells;
    }
    return out;
}

// Every row has the first row's columns: each cell at the same x with the same width.
inline QString columnsMisaligned(const QList<QWidget*>& rows)
{
    // An empty result means the rows line up; otherwise the text describes the first difference
    // found. Fewer than two rows is reported as a difference, so a search that found no rows
    // cannot pass as aligned.
    const QList<QList<QRect>> cells = cellColumns(rows);
    if (cells.size() < 2)
        return QStringLiteral("fewer than two rows");
    for (int r = 1; r < cells.size(); ++r) {
        // The counts must be compared first: the loop below uses the first row's count to index
        // into this row.
        if (cells[r].size() != cells[0].size())
            return QStringLiteral("row %1 has %2 cells, the first %3").arg(r).arg(cells[r].size()).arg(cells[0].size());
        // Only the left edge and the width are compared, so cells may differ in height or vertical
        // position.
        for (int c = 0; c < cells[0].size(); ++c)
            if (cells[r][c].left() != cells[0][c].left() || cells[r][c].width() != cells[0][c].width())
                return QStringLiteral("row %1 column %2 at x %3 width %4, the first row's at x %5 width %6")
                    .arg(r).arg(c).arg(cells[r][c].left()).arg(cells[r][c].width()).arg(cells[0][c].left())
                    .arg(cells[0][c].width());
    }
    return {};
}

} // namespace tavrin::orders::testing
