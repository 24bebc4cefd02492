/*
 * Turns a page of items into grid columns and rows and puts a paginator below the grid. The
 * constructor copies the items into a shared map keyed by item id. Rows carry plain values for
 * text and sorting, while the painters that need the whole item read the row's hidden `_id` and
 * look it up in that map. The field names written by rowFor must therefore match those declared in
 * columnsFor.
 */
#include "features/inventory/view/components/inventory_pluto_table.h"

#include "features/inventory/view/components/inventory_stock_pill.h"
#include "features/inventory/view/components/inventory_table_paginator.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/state/inventory_view_rules.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/image_thumb.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin::inventory {

// Titles are Arabic for any language code that starts with `ar`, English otherwise. `byId` must
// not be null: the returned painters share it and keep it alive, and they read it when a cell is
// drawn, so it may be filled after this call. The image column comes back without a painter,
// because thumbnails belong to a table instance and this method is static.
QList<ui::GridColumn> InventoryPlutoTable::columnsFor(const QString& lang, const StockFilterListsEntity* lists,
                                                      std::shared_ptr<QHash<int, InventoryItemEntity>> byId)
{
    (void)lists;
    const bool ar = lang.startsWith(QLatin1String("ar"));
    auto col = [&](const char* field, const char* en, const char* arTitle, double width, double minWidth, bool sort,
                   ui::GridColumnType type = ui::GridColumnType::text) {
        ui::GridColumn c;
        c.field = QLatin1String(field);
        c.title = ar ? QString::fromUtf8(arTitle) : QString::fromUtf8(en);
        c.width = width;
        c.minWidth = minWidth;
        c.enableSorting = sort;
        c.type = type;
        return c;
    };
    QList<ui::GridColumn> columns;
    // The hidden key through which painters and renderers find their item; without it in the row
    // they would draw nothing.
    ui::GridColumn id = col("_id", "_id", "_id", 0, 0, false, ui::GridColumnType::number);
    id.hide = true;
    columns << id;
    columns << col("image", "Image", "صورة", 90, 70, false);
    // The value sorts the rows by its words; the cell shows the mark: a check in the primary tone,
    // a faded cross.
    ui::GridColumn active = col("active", "Item Status", "حالة المنتج", 100, 80, true);
    // With no painter, no row or an unknown id this only reports the mark's width and draws
    // nothing.
    active.cellPainter = [byId](QPainter* p, const ui::GridCell& cell) {
        constexpr int kMark = 18;
        const auto it = cell.row ? byId->constFind(cell.row->value(QStringLiteral("_id")).toInt()) : byId->constEnd();
        if (!p || it == byId->constEnd())
            return kMark;
        const ui::ColorScheme& s = ui::themeOf(cell.view).scheme;
        const QColor tone = it->isActive ? s.primary : ui::withOpacity(s.onSurfaceVariant, 0.5);
        // QRect::center gives a whole pixel, so the added half moves to that pixel's middle before
        // half the mark's size is taken off.
        const QRectF box(cell.rect.center().x() - kMark / 2.0 + 0.5, cell.rect.center().y() - kMark / 2.0 + 0.5, kMark, kMark);
        ui::paintIcon(*p, it->isActive ? ui::AppIcon::checkCircle : ui::AppIcon::errorCircle, box, tone);
        return kMark;
    };
    columns << active;
    columns << col("category", "Category", "الفئة", 180, 140, true);
    columns << col("type", "Type", "النوع", 130, 100, true);
    columns << col("name", "Item Name", "اسم المنتج", 260, 200, false);
    ui::GridColumn qty = col("quantity", "Quantity", "الكمية", 110, 90, true, ui::GridColumnType::number);
    qty.numberFormat = QStringLiteral("#,##0");
    columns << qty;
    ui::GridColumn stock = col("stock", "Stock", "المخزون", 130, 110, false);
    // The text form of the cell. The row's own stock value is empty, so the level is worked out
    // from the item, with a missing quantity counted as 0 and the item's own minimum applied.
    stock.renderer = [byId, lang](const QVariant&, const ui::GridRow& row) {
        const auto it = byId->constFind(row.value(QStringLiteral("_id")).toInt());
        if (it == byId->constEnd())
            return QString();
        return QStringLiteral("● ") + rules::stockLevelText(rules::stockLevel(it->quantity.value_or(0), it->minimumQuantity)).resolve(lang);
    };
    // Measures first and draws only when given a painter, so the reported width matches what is
    // drawn: a text 50 wide gives 8 + 8 + 50 = 66. An unknown item takes no width.
    stock.cellPainter = [byId, lang](QPainter* p, const ui::GridCell& cell) {
        const auto it = cell.row ? byId->constFind(cell.row->value(QStringLiteral("_id")).toInt()) : byId->constEnd();
        if (it == byId->constEnd())
            return 0;
        const auto level = rules::stockLevel(it->quantity.value_or(0), it->minimumQuantity);
        const QString text = rules::stockLevelText(level).resolve(lang);
        QFont font = cell.view ? cell.view->font() : QFont();
        font.setWeight(QFont::DemiBold);
        constexpr int kDot = 8, kGap = 8;
        const int width = kDot + kGap + QFontMetrics(font).horizontalAdvance(text);
        if (!p)
            return width;
        const QColor tone = stockToneColor(level, cell.view);
        const bool rtl = cell.direction == Qt::RightToLeft;
        // Everything is placed from the start edge. In a cell from 0 to 130 with a text 50 wide,
        // the dot's centre is at 4 and the text starts at 16; right to left the centre is at 126
        // and the text runs from 64 to 114.
        const int start = rtl ? cell.rect.right() + 1 : cell.rect.left();
        const int dir = rtl ? -1 : 1;
        const QPointF centre(start + dir * kDot / 2.0, cell.rect.center().y() + 0.5);
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        QColor glow = tone;
        // A fifth of full opacity. The halo's radius is 7 against the dot's 4, and it is drawn
        // first so that the dot lies on top.
        glow.setAlphaF(0.4 * 0.5);
        p->setBrush(glow); // a soft halo around the dot
        p->drawEllipse(centre, kDot / 2.0 + 3, kDot / 2.0 + 3);
        p->setBrush(tone);
        p->drawEllipse(centre, kDot / 2.0, kDot / 2.0);
        p->setFont(font);
        p->setPen(tone);
        const int textWidth = width - kDot - kGap;
        const int textX = rtl ? start - kDot - kGap - textWidth : start + kDot + kGap;
        p->drawText(QRect(textX, cell.rect.top(), textWidth, cell.rect.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        return width;
    };
    columns << stock;
    columns << col("sku", "SKU", "رمز المنتج", 120, 90, true);
    columns << col("barcode", "Barcode", "الباركود", 140, 120, true);
    ui::GridColumn price = col("price", "Price", "السعر", 130, 110, true, ui::GridColumnType::number);
    // Only the shown text is formatted; the row keeps the number itself.
    price.renderer = [](const QVariant& v, const ui::GridRow&) { return priceText(v.toDouble()); };
    price.cellAlignment = Qt::AlignLeading;
    columns << price;
    ui::GridColumn tax = col("tax", "Tax%", "الضريبة %", 100, 80, false, ui::GridColumnType::number);
    tax.numberFormat = QStringLiteral("#,##0");
    columns << tax;
    return columns;
}

// The returned painter shares ownership of the map and the thumbnails' index but holds the table
// by a guarded pointer, so if it outlives the table it draws nothing.
ui::GridCellPainter InventoryPlutoTable::thumbPainter(std::shared_ptr<QHash<int, InventoryItemEntity>> byId)
{
    // One thumb per item, made when its cell is first drawn and kept by the table; it loads its
    // picture once and the grid draws it again when it arrives.
    auto thumbs = std::make_shared<QHash<int, QPointer<ui::ImageThumb>>>();
    QPointer<InventoryPlutoTable> self = this;
    return [self, byId, thumbs](QPainter* painter, const ui::GridCell& cell) {
        constexpr int kSide = 32;
        if (!painter || !self || !cell.row)
            return kSide;
        const int id = cell.row->value(QStringLiteral("_id")).toInt();
        const auto item = byId->constFind(id);
        if (item == byId->constEnd())
            return kSide;
        // The lookup inserts a null pointer for a new id, so the same reference serves to store
        // the thumbnail. A thumbnail destroyed elsewhere also reads as null and is made again.
        QPointer<ui::ImageThumb>& thumb = (*thumbs)[id];
        if (!thumb) {
            thumb = new ui::ImageThumb(item->image, id, kSide, kSide, 6, self);
            // The thumbnail is only rendered into cells. Left unhidden, a child made before the
            // table is shown would appear on the table itself.
            thumb->hide();
            QPointer<QWidget> view = cell.view;
            connect(thumb, &ui::ImageThumb::loaded, self, [view] {
                if (view)
                    view->update();
            });
        }
        const int x = cell.direction == Qt::RightToLeft ? cell.rect.right() + 1 - kSide : cell.rect.left();
        const QPoint at(x, cell.rect.top() + (cell.rect.height() - kSide) / 2);
        // The cell's position is mapped to device coordinates for the render call. Passing
        // DrawChildren alone leaves out the widget's window background, so the grid's own row
        // colour stays behind the picture.
        thumb->render(painter, painter->deviceTransform().map(at), QRegion(), QWidget::DrawChildren);
        return kSide;
    };
}

// Image and stock stay empty because their cells are drawn from the item itself.
ui::GridRow InventoryPlutoTable::rowFor(const InventoryItemEntity& item, const QString& lang, const StockFilterListsEntity* lists)
{
    const bool ar = lang.startsWith(QLatin1String("ar"));
    ui::GridRow row;
    row.insert(QStringLiteral("_id"), item.itemId);
    row.insert(QStringLiteral("image"), QString());
    row.insert(QStringLiteral("active"), item.isActive ? (ar ? QStringLiteral("مفعل") : QStringLiteral("Active"))
                                                       : (ar ? QStringLiteral("غير مفعل") : QStringLiteral("Inactive")));
    const QString category = item.category ? item.category->name.valueFor(lang).value_or(QString()) : QString();
    // The dash stands for a missing category as well as for one whose name is empty in this
    // language. SKU and barcode get it only when absent, so an empty string there stays empty.
    row.insert(QStringLiteral("category"), category.isEmpty() ? QStringLiteral("—") : category);
    row.insert(QStringLiteral("type"), rules::typeLabel(item, lists, lang));
    row.insert(QStringLiteral("name"), item.name.valueFor(lang).value_or(QString()));
    row.insert(QStringLiteral("quantity"), item.quantity.value_or(0));
    row.insert(QStringLiteral("stock"), QString());
    row.insert(QStringLiteral("sku"), item.sku ? *item.sku : QStringLiteral("—"));
    row.insert(QStringLiteral("barcode"), item.barcode ? *item.barcode : QStringLiteral("—"));
    row.insert(QStringLiteral("price"), item.priceInclTax);
    // The tax is held as a fraction: 0.15 becomes 15, and a missing one 0.
    row.insert(QStringLiteral("tax"), item.taxPercent.value_or(0) * 100);
    return row;
}

// `params.lists` is not stored by the table; it serves only to build the columns and rows here.
InventoryPlutoTable::InventoryPlutoTable(Params params, QWidget* parent) : QWidget(parent)
{
    const QString lang = languageOf(this);
    auto byId = std::make_shared<QHash<int, InventoryItemEntity>>();
    QList<ui::GridRow> rows;
    for (const auto& item : params.items) {
        // A repeated id replaces the earlier item in the map but still adds a row, so both rows
        // would draw the later item's picture and marks.
        byId->insert(item.itemId, item);
        rows << rowFor(item, lang, params.lists);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto columns = columnsFor(lang, params.lists, byId);
    for (auto& c : columns)
        if (c.field == QLatin1String("image"))
            c.cellPainter = thumbPainter(byId);
    m_grid = new ui::AppPlutoGrid(ui::AppPlutoGrid::Params{columns, rows, {}, nullptr, params.timers}, this);
    column->addWidget(m_grid, 1);
    const auto& p = params.pagination;
    // Without a usable page size the number of items at hand stands in: 37 items with `perPage` 0
    // give 37. The current page is raised to at least 1.
    const int pageSize = p.perPage < 1 ? static_cast<int>(params.items.size()) : p.perPage;
    m_paginator = new InventoryTablePaginator({std::max(1, p.currentPageNumber), rules::pageCount(p.total, p.perPage), p.total, pageSize,
                                               params.onPage, params.onPageSize},
                                              this);
    column->addWidget(m_paginator);
    // Runs inside the constructor, so the callback has to work with the grid it is given; the
    // caller does not have the table yet.
    if (params.onGrid)
        params.onGrid(m_grid);
    followTheme(this);
}

} // namespace tavrin::inventory
