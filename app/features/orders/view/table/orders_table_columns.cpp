/*
 * Turns orders into what the table's grid shows: column definitions, rows of cell values, and
 * painters for the seven drawn columns. Each row carries hidden "_id" and "_type" cells, and
 * painters and the total renderer get back from a row to its order through the lookup passed to
 * buildOrderColumns(). A cell value is therefore the plain text or number, while colours, icons
 * and the drawn amount are read from the order at paint time. Field names tie it together: the
 * same string must appear in the column, the row cell, the painter list and the compact set.
 */
#include "features/orders/view/table/orders_table_columns.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/data_grid/grid_cell_painting.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/support/order_method_labels.h"
#include "features/orders/view/components/order_components.h"

#include <QPainter>

namespace tavrin::orders {

namespace {

const QString kDash = QStringLiteral("\u2014");

// Only the test is trimmed: "  " becomes a dash, while " Ali " comes back with its spaces.
QString dashIfEmpty(const QString& s) { return s.trimmed().isEmpty() ? kDash : s; }

// Gives a dash for each way the name can be absent: no driver object, no "name" key, a value that
// is not a string, or a blank string.
QString driverName(const std::optional<QJsonObject>& driver)
{
    if (!driver)
        return kDash;
    const QJsonValue v = driver->value(QStringLiteral("name"));
    return v.isString() ? dashIfEmpty(v.toString()) : kDash;
}

QString locationName(const OrderLocationEntity& loc)
{
    // Reads the "en" entry whatever the interface language is; a location named only in another
    // language shows a dash.
    const QJsonValue v = loc.name.value(QStringLiteral("en"));
    return v.isString() ? dashIfEmpty(v.toString()) : kDash;
}

double totalValue(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// The title repeats the field name since the column starts hidden. Such columns exist so that
// their cells travel with the row and identify its order.
ui::GridColumn hiddenColumn(const QString& field, ui::GridColumnType type)
{
    ui::GridColumn c;
    c.field = field;
    c.title = field;
    c.type = type;
    if (type == ui::GridColumnType::number)
        c.numberFormat = QStringLiteral("#,###");
    c.hide = true;
    return c;
}

// Options go in through the factory's struct, except the hide-column menu item, which is set on
// the finished column afterwards.
ui::GridColumn textColumn(const QString& field, const QString& title, double minWidth, double width)
{
    ui::TextColumnOptions o;
    o.enableContextMenu = true;
    o.enableDropToResize = true;
    o.enableFilterMenuItem = true;
    o.enableSorting = true;
    o.minWidth = minWidth;
    o.width = width;
    ui::GridColumn c = ui::CustomPlutoColumn::createTextColumn(field, title, o);
    c.enableHideColumnMenuItem = true;
    return c;
}

// Counterpart of textColumn() for numeric cells. Here drop-to-resize is also set on the finished
// column rather than through the options.
ui::GridColumn numberColumn(const QString& field, const QString& title, const QString& format, double minWidth,
                            double width)
{
    ui::NumberColumnOptions o;
    o.enableContextMenu = true;
    o.enableFilterMenuItem = true;
    o.enableSorting = true;
    o.minWidth = minWidth;
    o.width = width;
    o.numberFormat = format;
    ui::GridColumn c = ui::CustomPlutoColumn::createNumberColumn(field, title, o);
    c.enableDropToResize = true;
    c.enableHideColumnMenuItem = true;
    return c;
}

// Looks the status up separately for sub-orders and main orders. With no config there is no
// definition, and localizedStatusLabel() works from the order's own localized text and the raw
// status passed as the last argument.
QString statusLabel(const OrderEntity& o, const FormatContext& ctx, const OrderConfigEntity* config)
{
    const bool isSub = o.type == OrderType::subOrder;
    const std::optional<OrderStatusDef> def = config ? config->statusFor(isSub, o.status) : std::nullopt;
    return localizedStatusLabel(def, o.localizedStatus, ctx, o.status);
}

// The drawn cells of the table: chips, the reference, the date and the amount.
class CellPainters {
public:
    // Holds the row lookup and the shared stamps used by the chip and amount cells. The methods
    // are const and share one signature, which lets buildOrderColumns() bind them through a single
    // member pointer type.
    CellPainters(OrderOfRow itemOf) : m_itemOf(std::move(itemOf)) {}

    int reference(QPainter* p, const ui::GridCell& cell) const
    {
        const ui::Theme& t = ui::themeOf(cell.view);
        return ui::paintCellText(p, cell, cell.value.toString(), t.style(ui::TextRole::labelMedium).withSize(12).withWeight(600).font(),
                          t.scheme.primary);
    }

    // The label comes from the cell but the colours come from the order's raw status, so
    // translating the label does not change the tone. A row whose order is not found falls back to
    // plain text.
    int status(QPainter* p, const ui::GridCell& cell) const
    {
        const OrderPtr o = order(cell);
        const QString label = cell.value.toString();
        if (!o)
            return dash(p, cell, label);
        return chip(p, cell, label, toneColors(chipToneForStatus(o->status)), std::nullopt);
    }

    int kind(QPainter* p, const ui::GridCell& cell) const
    {
        const OrderPtr o = order(cell);
        if (!o)
            return dash(p, cell, cell.value.toString());
        return chip(p, cell, cell.value.toString(), kindColors(*o), std::nullopt);
    }

    // Sub-orders have no main details and show the cell's text, a dash, without a chip. The card
    // glyph is used for exactly "visa"; every other method gets the cash glyph.
    int payment(QPainter* p, const ui::GridCell& cell) const
    {
        const OrderPtr o = order(cell);
        const MainOrderDetails* m = o ? o->mainDetails() : nullptr;
        if (!m)
            return dash(p, cell, cell.value.toString());
        return chip(p, cell, cell.value.toString(), paymentColors(m->paymentMethod),
             m->paymentMethod == QLatin1String("visa") ? OrderGlyph::card : OrderGlyph::cash);
    }

    // A main order without a shipping method is treated like a sub-order: buildOrderRows() has put
    // a dash in the cell, and that is drawn as plain text.
    int delivery(QPainter* p, const ui::GridCell& cell) const
    {
        const OrderPtr o = order(cell);
        const MainOrderDetails* m = o ? o->mainDetails() : nullptr;
        if (!m || !m->shippingMethod)
            return dash(p, cell, cell.value.toString());
        return chip(p, cell, cell.value.toString(), deliveryColors(m->shippingMethod), OrderGlyph::truck);
    }

    int date(QPainter* p, const ui::GridCell& cell) const
    {
        const ui::Theme& t = ui::themeOf(cell.view);
        const QColor color = t.scheme.onSurfaceVariant;
        // The pixel ratio is needed to render the icon sharply on the target device. The painter
        // or its device may be null here, and then a ratio of 1 is used.
        const qreal dpr = p && p->device() ? p->device()->devicePixelRatioF() : 1.0;
        return ui::paintCellText(p, cell, cell.value.toString(), t.style(ui::TextRole::bodySmall).withSize(12).font(), color,
                                 orderGlyphPixmap(OrderGlyph::calendar, 13, color, dpr), 4);
    }

    int total(QPainter* p, const ui::GridCell& cell) const
    {
        const OrderPtr o = order(cell);
        const MainOrderDetails* m = o ? o->mainDetails() : nullptr;
        // Draws the dash explicitly instead of the cell's value, because a sub-order's "total"
        // cell holds the number 0 and would otherwise look like a real amount.
        if (!m)
            return dash(p, cell, kDash);
        const QString amount = amountText(m->totalPrice);
        // The key has to contain whatever changes the drawing. The "total|" prefix keeps an amount
        // such as "25.00" apart from a chip with the same label, since both go through the same
        // stamps.
        return m_stamps->paint(
            p, cell, QStringLiteral("total|") + amount,
            [amount](QWidget* parent) -> QWidget* {
                const ui::Theme& t = ui::themeOf(parent);
                return new ui::SarPrice(amount, t.style(ui::TextRole::bodySmall).withSize(12).withWeight(600), parent);
            },
            ui::CellFit::scaleDown);
    }

private:
    // Null when there is no lookup, when the cell has no row, or when the lookup finds nothing.
    // Callers must handle null, since each of them goes on to read the order.
    [[nodiscard]] OrderPtr order(const ui::GridCell& cell) const
    {
        return m_itemOf && cell.row ? m_itemOf(*cell.row) : nullptr;
    }

    // What a cell without a drawing shows: its text, as the plain cells draw theirs.
    static int dash(QPainter* p, const ui::GridCell& cell, const QString& text)
    {
        return ui::paintCellText(p, cell, text, cell.view->font(), ui::themeOf(cell.view).scheme.onSurface);
    }

    // Common path of the status, type, payment and delivery cells; they differ only in label,
    // colours and optional icon.
    int chip(QPainter* p, const ui::GridCell& cell, const QString& label, const ChipColors& colors,
              std::optional<OrderGlyph> icon) const
    {
        // Label, both colours and icon are all part of the key, as a chip differing in one of them
        // must not share a stamp. A missing icon is written as -1. A new visual option for chips
        // has to be added here too.
        const QString key = QStringLiteral("chip|%1|%2|%3|%4")
                                .arg(label)
                                .arg(colors.foreground.rgba())
                                .arg(colors.background.rgba())
                                .arg(icon ? int(*icon) : -1);
        // Captures by value, so the builder holds its own label, colours and icon and does not
        // refer back to the cell.
        return m_stamps->paint(p, cell, key, [label, colors, icon](QWidget* parent) -> QWidget* {
            OrderChip::Options o;
            o.icon = icon;
            o.insets = QMarginsF(8, 4, 8, 4);
            o.iconSize = 13;
            return new OrderChip(label, colors, o, parent);
        });
    }

    OrderOfRow m_itemOf;
    std::shared_ptr<ui::GridCellStamps> m_stamps = ui::GridCellStamps::shared();
};

} // namespace

// Both sides of the table's lookup go through this function: the map is filled from orders, and
// searched with the values of the "_id" and "_type" cells. The format can change only here, or the
// two stop matching.
QString orderRowKey(qint64 id, const QString& typeName) { return QString::number(id) + QLatin1Char(':') + typeName; }

// Every type other than subOrder is named "order". The result is used in row keys and compared
// with the "_type" cell, so it must not be translated.
QString orderTypeName(OrderType t) { return t == OrderType::subOrder ? QStringLiteral("subOrder") : QStringLiteral("order"); }

QString orderRowKey(const OrderEntity& order) { return orderRowKey(order.id, orderTypeName(order.type)); }

// Works in three passes: define the columns in display order, attach painters by field name, then
// give "total" its text renderer. The lookup is copied into the painters and the renderer, so
// whatever it captures must live as long as the returned columns.
QList<ui::GridColumn> buildOrderColumns(const FormatContext& ctx, const OrderConfigEntity* config, OrderOfRow itemOf)
{
    (void)config;
    QList<ui::GridColumn> cols;
    // These two cells are what the row lookup and row selection read, so they have to stay in the
    // grid even though they are not shown.
    cols << hiddenColumn(QStringLiteral("_id"), ui::GridColumnType::number)
         << hiddenColumn(QStringLiteral("_type"), ui::GridColumnType::text);
    cols << textColumn(QStringLiteral("order_id"), ctx.tx(QStringLiteral("Order ID"), QStringLiteral("رقم الطلب")), 110, 140)
         << textColumn(QStringLiteral("status"), ctx.tx(QStringLiteral("Status"), QStringLiteral("الحالة")), 100, 140)
         << textColumn(QStringLiteral("type"), ctx.tx(QStringLiteral(" Type"), QStringLiteral(" النوع")), 90, 120)
         << textColumn(QStringLiteral("payment"), ctx.tx(QStringLiteral("Payment Method"), QStringLiteral("طريقة الدفع")), 100, 140)
         << textColumn(QStringLiteral("delivery"), ctx.tx(QStringLiteral("Delivery Type"), QStringLiteral("نوع التوصيل")), 100, 140)
         << numberColumn(QStringLiteral("items_count"), ctx.tx(QStringLiteral("Items"), QStringLiteral("العناصر")),
                         QStringLiteral("#,##0"), 70, 90)
         << textColumn(QStringLiteral("customer"), ctx.tx(QStringLiteral("Customer"), QStringLiteral("العميل")), 130, 180)
         << textColumn(QStringLiteral("date"), ctx.tx(QStringLiteral("Creation Date"), QStringLiteral("تاريخ الإنشاء")), 130, 160)
         << numberColumn(QStringLiteral("total"), ctx.tx(QStringLiteral("Total"), QStringLiteral("المجموع")),
                         QStringLiteral("#,##0.00"), 100, 130)
         << textColumn(QStringLiteral("driver"), ctx.tx(QStringLiteral("Driver Name"), QStringLiteral("اسم السائق")), 110, 140)
         << textColumn(QStringLiteral("source"), ctx.tx(QStringLiteral("Source Location"), QStringLiteral("الموقع المصدر")), 110, 150)
         << textColumn(QStringLiteral("destination"),
                       ctx.tx(QStringLiteral("Destination Location"), QStringLiteral("الموقع المستلم")), 110, 150);

    // The drawn columns share one painter set (and its widgets) per build of the columns.
    const auto painters = std::make_shared<const CellPainters>(itemOf);
    using Paint = int (CellPainters::*)(QPainter*, const ui::GridCell&) const;
    // Fields not listed here keep the grid's plain text drawing. A name that matches no column is
    // silently ignored.
    const QList<std::pair<QString, Paint>> drawn{
        {QStringLiteral("order_id"), &CellPainters::reference}, {QStringLiteral("status"), &CellPainters::status},
        {QStringLiteral("type"), &CellPainters::kind},          {QStringLiteral("payment"), &CellPainters::payment},
        {QStringLiteral("delivery"), &CellPainters::delivery},  {QStringLiteral("date"), &CellPainters::date},
        {QStringLiteral("total"), &CellPainters::total},
    };
    // Each painter closure holds the shared pointer, so the painter set lives as long as any
    // column copied from this list.
    for (ui::GridColumn& c : cols)
        for (const auto& [field, paint] : drawn)
            if (c.field == field)
                c.cellPainter = [painters, paint](QPainter* p, const ui::GridCell& cell) { return ((*painters).*paint)(p, cell); };

    // The total with two decimals and the currency; a sub-order has none.
    for (ui::GridColumn& c : cols) {
        if (c.field == QLatin1String("total")) {
            // Supplies the text form of the cell, separate from the painter that draws it. A main
            // order gives its amount and currency, a sub-order a dash; only a row whose order
            // cannot be found falls back to formatting the raw number.
            c.renderer = [itemOf, ctx](const QVariant& value, const ui::GridRow& row) -> QString {
                const OrderPtr o = itemOf ? itemOf(row) : nullptr;
                if (o) {
                    if (const auto* m = o->mainDetails())
                        return amountText(m->totalPrice) + QLatin1Char(' ') + ctx.tx(QStringLiteral("SAR"), QStringLiteral("ر.س"));
                    return kDash;
                }
                return ui::formatNumber(value.toDouble(), QStringLiteral("#,##0.00"));
            };
        }
    }
    return cols;
}

// Cell values are already translated and formatted for the given context, so a language change
// needs the rows built again. Null orders are skipped, and the result can then be shorter than the
// input.
QList<ui::GridRow> buildOrderRows(const FormatContext& ctx, const QList<OrderPtr>& orders, const OrderConfigEntity* config)
{
    QList<ui::GridRow> rows;
    rows.reserve(orders.size());
    for (const OrderPtr& o : orders) {
        if (!o)
            continue;
        ui::GridRow r;
        r.insert(QStringLiteral("_id"), o->id);
        r.insert(QStringLiteral("_type"), orderTypeName(o->type));
        r.insert(QStringLiteral("order_id"), orderRef(*o, ctx));
        r.insert(QStringLiteral("status"), statusLabel(*o, ctx, config));
        r.insert(QStringLiteral("type"), o->type == OrderType::subOrder ? ctx.tx(QStringLiteral("Sub Order"), QStringLiteral("طلب فرعي"))
                                                                       : ctx.tx(QStringLiteral("Order"), QStringLiteral("طلب")));
        r.insert(QStringLiteral("items_count"), o->items.size());
        r.insert(QStringLiteral("date"), o->createdAt.isValid() ? orderDateTime(o->createdAt, ctx) : kDash);
        if (const auto* m = o->mainDetails()) {
            r.insert(QStringLiteral("payment"), paymentMethodLabel(m->paymentMethod, ctx.arabic, true));
            r.insert(QStringLiteral("delivery"),
                     m->shippingMethod ? shippingMethodLabel(m->shippingMethod, ctx.arabic, true) : kDash);
            r.insert(QStringLiteral("customer"), dashIfEmpty(m->customer.fullName));
            // Kept as a number, unlike the other cells of this branch, because the column is
            // numeric.
            r.insert(QStringLiteral("total"), totalValue(m->totalPrice));
            r.insert(QStringLiteral("driver"), kDash);
            r.insert(QStringLiteral("source"), kDash);
            r.insert(QStringLiteral("destination"), kDash);
        } else if (const auto* s = o->subDetails()) {
            // Fields that only a main order has get a dash, so the row still fills every column.
            r.insert(QStringLiteral("payment"), kDash);
            r.insert(QStringLiteral("delivery"), kDash);
            r.insert(QStringLiteral("customer"), driverName(s->driver));
            // A numeric column needs a number even where no total exists; the painter and the
            // renderer both show a dash instead.
            r.insert(QStringLiteral("total"), 0.0);
            r.insert(QStringLiteral("driver"), driverName(s->driver));
            r.insert(QStringLiteral("source"), locationName(s->source));
            r.insert(QStringLiteral("destination"), locationName(s->destination));
        }
        rows << r;
    }
    return rows;
}

// Four fields stay in either case. Sub-orders keep the two locations, since their total is just a
// dash; other datasets keep customer and total.
QStringList compactOrderFields(OrderDataset dataset)
{
    if (dataset == OrderDataset::subOrders)
        return {QStringLiteral("order_id"), QStringLiteral("status"), QStringLiteral("source"), QStringLiteral("destination")};
    return {QStringLiteral("order_id"), QStringLiteral("status"), QStringLiteral("customer"), QStringLiteral("total")};
}

} // namespace tavrin::orders
