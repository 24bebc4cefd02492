/*
 * Builds the scanner view's widgets from the orders bloc's state and sends taps back to that bloc
 * as events. ScannerPane is the part that listens: on each state change it throws its content away
 * and builds it again, handing ScannerItemsView a copy of the lines, the sums and two callbacks.
 * The items view and the totals section are fixed once constructed and have no way to update. A
 * tap therefore changes nothing on screen by itself; the change shows when the bloc's new state
 * triggers the next rebuild.
 */
#include "features/point_of_sale/view/scanner/scanner_pane.h"

#include "core/utils/widgets/common/elided_text.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/data_grid/app_pluto_grid.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/till/quick_actions_bar.h"
#include "features/point_of_sale/view/till/till_style.h"
#include "core/utils/widgets/buttons/app_remove_button.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin::pos::scanner {

using till::money;
namespace ev = orders_event;

namespace {

// Font comes from ctx, ownership from parent. They are separate because a label may be made with a
// null parent and get its owner later, as the card chips do. Plain text format keeps any markup
// characters in the text literal.
QLabel* label(const QWidget* ctx, QWidget* parent, const QString& text, double px, int weight, const QColor& color)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(till::font(ctx, px, weight));
    ui::setLabelColor(l, color);
    return l;
}

// Like label(), takes its style from ctx and may be made without a parent. The amount is turned
// into text by money() before it reaches the widget.
ui::SarPrice* price(const QWidget* ctx, QWidget* parent, double v, double px, int weight, const QColor& color)
{
    ui::TextStyle st = ui::Ctx::textTheme(ctx)[ui::TextRole::bodyMedium].withWeight(weight).withColor(color);
    st = st.withSize(px);
    return new ui::SarPrice(money(v), st, parent);
}

// A square widget that paints one till glyph over its whole area, so the size given here sets the
// size of the glyph.
class IconBox : public QWidget {
public:
    IconBox(till::TillIcon icon, int size, QColor color, QWidget* parent) : QWidget(parent), m_icon(icon), m_color(color)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        till::paintTillIcon(p, m_icon, QRectF(rect()), m_color);
    }

private:
    till::TillIcon m_icon;
    QColor m_color;
};

// A rounded panel with an optional tap handler. Without a handler it keeps the normal cursor and
// serves as a plain background, as for the chips and the header.
class Card : public QWidget {
public:
    Card(QColor fill, QColor border, QWidget* parent, std::function<void()> onTap = {})
        : QWidget(parent), m_fill(fill), m_border(border), m_onTap(std::move(onTap))
    {
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A fully transparent border means no outline at all, so callers pass Qt::transparent for
        // a fill-only card.
        p.setPen(m_border.alpha() ? QPen(m_border, 1) : Qt::NoPen);
        p.setBrush(m_fill);
        // The half-pixel inset keeps the one-pixel outline inside the widget; on the bare rect,
        // half of it would be clipped at the edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The release must land inside the card, so pressing and then dragging off it cancels the
        // tap.
        if (m_onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_onTap();
    }

private:
    QColor m_fill, m_border;
    std::function<void()> m_onTap;
};

} // namespace

// Adds two to four boxes side by side with equal stretch. The sums are shown as given and not
// checked against each other, so the caller must pass a total that fits the other three.
ScannerTotalsSection::ScannerTotalsSection(double subtotal, double discountTotal, double taxTotal, double total, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("scannerTotals"));
    // Theme and language are read through the parent when there is one, and through this widget
    // otherwise.
    const QWidget* c = parent ? parent : this;
    const auto& s = ui::Ctx::colorScheme(c);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    // Takes the amount twice: valueText is what boxes() reports and decides the layout, value is
    // what the price widget draws. A discount of 5 comes with a text that starts with a minus and
    // the positive value 5, so the minus is drawn as its own label in front of the price.
    auto box = [&](const QString& title, const QString& valueText, double value, bool emphasis, QColor color) {
        auto* b = new QWidget(this);
        auto* col = new QVBoxLayout(b);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(2);
        col->addWidget(label(c, b, title, 12.5, emphasis ? 800 : 500, s.onSurfaceVariant));
        if (valueText.startsWith(QLatin1Char('-'))) {
            auto* line = new QHBoxLayout;
            line->setSpacing(2);
            line->addWidget(label(c, b, QStringLiteral("-"), 16, 700, color));
            line->addWidget(price(c, b, value, 16, 700, color));
            line->addStretch(1);
            col->addLayout(line);
        } else {
            col->addWidget(price(c, b, value, emphasis ? 18 : 16, emphasis ? 800 : 700, color), 0, Qt::AlignLeading);
        }
        row->addWidget(b, 1);
        m_boxes.emplace_back(title, valueText);
    };
    box(ui::tx(c, "Subtotal", "المجموع الفرعي"), money(subtotal), subtotal, false, s.primary);
    // A zero discount adds neither the widget nor an entry in m_boxes, so the position of Tax and
    // Total in boxes() depends on it.
    if (discountTotal > 0)
        box(ui::tx(c, "Discount Amount", "قيمة الخصم"), QStringLiteral("-") + money(discountTotal), discountTotal, false, s.error);
    box(ui::tx(c, "Tax", "الضريبة"), money(taxTotal), taxTotal, false, s.primary);
    box(ui::tx(c, "Total", "الإجمالي"), money(total), total, true, s.primary);
}

// Colours are looked up at each paint, so the panel follows a theme change, while the labels keep
// the colours they were built with.
void ScannerTotalsSection::paintEvent(QPaintEvent*)
{
    const auto& s = ui::Ctx::colorScheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::withOpacity(s.outline, 0.3), 1));
    p.setBrush(till::cardFill(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

double ScannerItemsView::tableTotal(const PosCartLineEntity& l)
{
    return l.lineTotal(); // the line's own rounded figure, as the cart and receipt add it
}

// Builds one of two layouts from the parameters, which are moved into m_p because the tap handlers
// read the callbacks from there later. Card mode fills m_cards and returns early; table mode fills
// m_grid and m_totals.
ScannerItemsView::ScannerItemsView(Params p, QWidget* parent) : QWidget(parent), m_p(std::move(p))
{
    setObjectName(QStringLiteral("scannerItemsView"));
    const QWidget* c = parent ? parent : this;
    const auto& s = ui::Ctx::colorScheme(c);
    const QString lang = till::lang(c);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    if (m_p.cardMode) {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // Without sideways scrolling the cards take the width of the viewport, and long names are
        // elided.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new QWidget(scroll);
        list->setAutoFillBackground(false);
        // List and viewport stay unfilled so that the pane's background shows between the cards.
        scroll->viewport()->setAutoFillBackground(false);
        auto* lcol = new QVBoxLayout(list);
        lcol->setContentsMargins(0, 0, 0, 16);
        lcol->setSpacing(10);
        for (size_t i = 0; i < m_p.lines.size(); ++i) {
            const PosCartLineEntity& l = m_p.lines[i];
            // Selection goes by the line's position in m_p.lines, whereas removal below goes by
            // item id. The position is only right for the lines this view was built from, which
            // holds because new lines bring a new view.
            auto* card = new Card(ui::withOpacity(s.primary, 0.10), Qt::transparent, list, [this, i] {
                if (m_p.onSelect)
                    m_p.onSelect(int(i));
            });
            card->setObjectName(QStringLiteral("scannerCard"));
            auto* cc = new QVBoxLayout(card);
            cc->setContentsMargins(12, 10, 10, 10);
            cc->setSpacing(8);
            auto* top = new QHBoxLayout;
            auto* name = new ui::ElidedText({.maxLines = 1}, card);
            name->setFont(till::font(c, 14.5, 700));
            name->setColor(s.onSurface);
            name->setText(PosCatalogBloc::displayName(l.name, lang));
            top->addWidget(name, 1);
            auto* x = new ui::AppRemoveButton(28, 6, card);
            connect(x, &QAbstractButton::clicked, card, [this, id = l.itemId] {
                if (m_p.onRemove)
                    m_p.onRemove(id);
            });
            top->addWidget(x);
            cc->addLayout(top);
            // The value widget arrives without a parent and gets its owner here. Equal stretch
            // makes the two chips in a row share its width.
            auto chip = [&](QHBoxLayout* row, till::TillIcon icon, const QString& title, QWidget* value) {
                auto* w = new Card(till::cardFill(c), ui::withOpacity(s.outline, 0.25), card);
                auto* r = new QHBoxLayout(w);
                r->setContentsMargins(8, 5, 8, 5);
                r->setSpacing(6);
                r->addWidget(new IconBox(icon, 16, s.primary, w));
                r->addWidget(label(c, w, title + QStringLiteral(": "), 12, 500, s.onSurfaceVariant));
                value->setParent(w);
                r->addWidget(value);
                r->addStretch(1);
                row->addWidget(w, 1);
            };
            auto* r1 = new QHBoxLayout;
            r1->setSpacing(8);
            chip(r1, till::TillIcon::bag, ui::tx(c, "Quantity", "الكمية"), label(c, nullptr, QString::number(l.quantity), 12.5, 700, s.onSurface));
            chip(r1, till::TillIcon::barcode, ui::tx(c, "Item ID", "رقم المنتج"), label(c, nullptr, QString::number(l.itemId), 12.5, 700, s.onSurface));
            cc->addLayout(r1);
            auto* r2 = new QHBoxLayout;
            r2->setSpacing(8);
            chip(r2, till::TillIcon::catalog, ui::tx(c, "Unit price", "سعر الوحدة"), price(c, nullptr, l.unitPrice, 12.5, 700, s.onSurface));
            chip(r2, till::TillIcon::minus, ui::tx(c, "Discount %", "نسبة الخصم"),
                 label(c, nullptr, QString::number(l.discountPercent, 'f', 1), 12.5, 700, s.onSurface));
            cc->addLayout(r2);
            auto* strip = new Card(ui::withOpacity(s.primary, 0.10), Qt::transparent, card);
            auto* sr = new QHBoxLayout(strip);
            sr->setContentsMargins(10, 6, 10, 6);
            sr->addWidget(label(c, strip, ui::tx(c, "Total", "المجموع"), 13, 700, s.onSurface));
            sr->addStretch(1);
            sr->addWidget(price(c, strip, l.lineSubtotal(), 14, 800, s.primary));
            cc->addWidget(strip);
            lcol->addWidget(card);
            m_cards << card;
        }
        // Takes up the spare height, so a few cards stay at the top instead of spreading out.
        lcol->addStretch(1);
        scroll->setWidget(list);
        list->setAutoFillBackground(false); // setWidget turns it on
        col->addWidget(scroll, 1);
        // Leaves m_grid and m_totals null: in card mode grid() and totals() return null and
        // focusedRow() gives -1.
        return;
    }

    // The order of the columns matters, because the renderers further down are attached by
    // position.
    QList<ui::GridColumn> columns;
    ui::TextColumnOptions nameOpts;
    nameOpts.enableDropToResize = true;
    nameOpts.minWidth = 280;
    nameOpts.width = 320;
    columns << ui::CustomPlutoColumn::createTextColumn(QStringLiteral("name"), ui::tx(c, "Item Name", "اسم المنتج"), nameOpts);
    auto number = [](double minW, double w, std::optional<QString> format = {}) {
        ui::NumberColumnOptions o;
        o.minWidth = minW;
        o.width = w;
        o.numberFormat = std::move(format);
        return o;
    };
    columns << ui::CustomPlutoColumn::createNumberColumn(QStringLiteral("quantity"), ui::tx(c, "Quantity", "الكمية"), number(80, 80, QStringLiteral("#,##0")));
    columns << ui::CustomPlutoColumn::createNumberColumn(QStringLiteral("itemId"), ui::tx(c, "Item ID", "رقم المنتج"), number(100, 150, QStringLiteral("0")));
    columns << ui::CustomPlutoColumn::createNumberColumn(QStringLiteral("unitPrice"), ui::tx(c, "Unit price", "سعر الوحدة"),
                                                        number(100, 150, QStringLiteral("#,##0.00")));
    // The discount is a text column because its cells hold a ready-made string with one decimal:
    // 10 becomes 10.0.
    ui::TextColumnOptions discountOpts;
    discountOpts.minWidth = 100;
    discountOpts.width = 150;
    columns << ui::CustomPlutoColumn::createTextColumn(QStringLiteral("discount"), ui::tx(c, "Discount %", "نسبة الخصم"), discountOpts);
    columns << ui::CustomPlutoColumn::createNumberColumn(QStringLiteral("total"), ui::tx(c, "Total", "المجموع"),
                                                        number(120, 130, QStringLiteral("#,##0.00")));
    ui::TextColumnOptions actionOpts;
    actionOpts.minWidth = 70;
    actionOpts.width = 70;
    columns << ui::CustomPlutoColumn::createTextColumn(QStringLiteral("actions"), QString(), actionOpts);
    // The grid draws text only: the currency goes as its abbreviation.
    const QString sar = QLatin1Char(' ') + ui::tx(c, "SAR", "ر.س");
    // Counting from 0, column 3 is the unit price, 5 the total and 6 the actions. Adding or moving
    // a column means changing these numbers too, or the currency lands on the wrong one.
    columns[3].renderer = [sar](const QVariant& v, const ui::GridRow&) { return money(v.toDouble()) + sar; };
    columns[5].renderer = [sar](const QVariant& v, const ui::GridRow&) { return money(v.toDouble()) + sar; };
    // The cell's own value is empty; the cross is only drawn, and a click on it is recognised by
    // the field name in onRowSelected.
    columns[6].renderer = [](const QVariant&, const ui::GridRow&) { return QStringLiteral("\u2715"); };
    QList<ui::GridRow> rows;
    for (size_t i = 0; i < m_p.lines.size(); ++i) {
        const PosCartLineEntity& l = m_p.lines[i];
        ui::GridRow r;
        r[QStringLiteral("_id")] = l.itemId;
        r[QStringLiteral("name")] = PosCatalogBloc::displayName(l.name, lang);
        r[QStringLiteral("quantity")] = l.quantity;
        r[QStringLiteral("itemId")] = l.itemId;
        // Unit price and total go in as numbers, and their renderers add the format and the
        // currency.
        r[QStringLiteral("unitPrice")] = l.unitPrice;
        r[QStringLiteral("discount")] = QString::number(l.discountPercent, 'f', 1);
        r[QStringLiteral("total")] = tableTotal(l);
        r[QStringLiteral("actions")] = QString();
        rows << r;
    }
    ui::AppPlutoGrid::Params gp;
    gp.columns = columns;
    gp.rows = rows;
    // One callback serves both actions. A click in the actions column removes the line and
    // returns, so it does not select it as well; any other field selects the row. The id is read
    // back from the row, and a missing or non-numeric one makes the click do nothing.
    gp.onRowSelected = [this](const ui::GridRow& row, int index, const QString& field) {
        if (field == QLatin1String("actions")) {
            bool ok = false;
            const int id = row.value(QStringLiteral("itemId")).toInt(&ok);
            if (ok && m_p.onRemove)
                m_p.onRemove(id);
            return;
        }
        if (m_p.onSelect)
            m_p.onSelect(index);
    };
    m_grid = new ui::AppPlutoGrid(gp, this);
    m_grid->setObjectName(QStringLiteral("scannerGrid"));
    m_grid->setProperty("gridKey", QStringLiteral("scanner_items_") + lang);
    m_grid->fitColumns();
    // Must be skipped without rows: the upper bound of the clamp would be -1, below its lower
    // bound, which std::clamp does not allow.
    if (!rows.isEmpty()) {
        // Brings any index into range: with 3 rows, -1 becomes 0 and 7 becomes 2.
        const int focus = std::clamp(m_p.selectedIndex, 0, int(rows.size()) - 1);
        m_grid->view()->selectRow(focus);
        // Sets the current index, which focusedRow() reads. The indexes come from the proxy, not
        // from the source rows, as that is the model given to the view.
        m_grid->view()->setCurrentIndex(m_grid->proxy()->index(focus, 0));
        m_grid->view()->scrollTo(m_grid->proxy()->index(focus, 0));
    }
    col->addWidget(m_grid, 1);
    m_totals = new ScannerTotalsSection(m_p.subtotal, m_p.discountTotal, m_p.taxTotal, m_p.total, this);
    col->addWidget(m_totals);
}

// Gives a position in the model the view shows. It is -1 in card mode, where there is no grid, and
// when the grid has no current cell.
int ScannerItemsView::focusedRow() const
{
    if (!m_grid || !m_grid->view()->currentIndex().isValid())
        return -1;
    return m_grid->view()->currentIndex().row();
}

// For items 11, 12 and 13, a selected 12 gives 1, while no selection or an id that is not in the
// cart gives 2. If an id occurs twice, the first line wins.
int ScannerPane::selectedIndexOf(const std::vector<PosCartLineEntity>& lines, std::optional<int> selectedItem)
{
    if (lines.empty())
        return -1;
    if (selectedItem)
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].itemId == *selectedItem)
                return int(i);
    return int(lines.size()) - 1;
}

// Needs an environment with an orders bloc, as both are used here without a check. The signal
// covers later changes only, so the first content comes from the direct call to rebuild(). The
// layout has to exist before that call.
ScannerPane::ScannerPane(std::shared_ptr<PosScreensEnvironment> env, bool isNarrow, std::function<void(AppRoute)> go,
                         QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_narrow(isNarrow), m_go(std::move(go))
{
    setObjectName(QStringLiteral("scannerPane"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 12, 12, 12);
    col->setSpacing(10);
    connect(m_env->orders.get(), &BlocBase::stateChanged, this, &ScannerPane::rebuild);
    rebuild();
}

// Texts are fixed when the widgets are built, so a new language or direction needs a full rebuild.
void ScannerPane::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::LayoutDirectionChange)
        rebuild();
}

// Replaces the whole content with widgets made from the current state. The scroll position of the
// cards is lost, while the selected row is found again from the order's selectedItem. The cast
// relies on the constructor having installed a QVBoxLayout.
void ScannerPane::rebuild()
{
    auto* col = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = col->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        // takeAt hands the item over to the caller, so it is freed here; deleting it does not
        // delete its widget.
        delete item;
    }
    // The old widgets are on their way out, so the accessors must not return them; each branch
    // below sets only the pointers it fills.
    m_items = nullptr;
    m_empty = nullptr;
    m_quick = nullptr;
    const auto& s = ui::Ctx::colorScheme(this);
    const PosOrdersState& state = m_env->orders->state();
    // The active tab is asked for only when there are tabs. Having none is treated like an empty
    // cart, so the tab pointer is non-null in the branch that shows lines.
    const SectionState* tab = state.hasTabs() ? &state.activeTab() : nullptr;
    std::vector<PosCartLineEntity> lines = tab ? tab->order.items : std::vector<PosCartLineEntity>{};
    if (lines.empty()) {
        auto* empty = new QWidget(this);
        empty->setObjectName(QStringLiteral("empty_view"));
        auto* ec = new QVBoxLayout(empty);
        ec->addStretch(1);
        // Takes 15 percent of the scaled design height, but at least 60: a scaled height of 800
        // gives 120, while 300 would give 45 and is raised to 60.
        const int h = std::max(60, int(till::heightRatio(this) * till::kDesignHeight * 0.15));
        auto* anim = new ui::LottieView(QStringLiteral("assets/icons/scanner.json"), h, true, empty);
        anim->setColorOverrides(ui::ColorLottieDelegates::of(s.primary, s.secondary));
        if (anim->isLoaded()) {
            ec->addWidget(anim, 0, Qt::AlignHCenter);
        } else {
            // Without the animation in the bundle, the barcode glyph stands in for it.
            delete anim;
            ec->addWidget(new IconBox(till::TillIcon::barcode, h, s.primary, empty), 0, Qt::AlignHCenter);
        }
        auto* text = label(this, empty, ui::tx(this, "Scan barcode to add product", "امسح الرمز الشريطي لإضافة المنتج"), 15, 600, s.onSurfaceVariant);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        ec->addWidget(text);
        ec->addStretch(1);
        col->addWidget(empty, 1);
        m_empty = empty;
    } else {
        auto* header = new Card(till::cardFill(this), ui::withOpacity(s.outline, 0.3), this);
        header->setObjectName(QStringLiteral("scanHeaderCard"));
        auto* hr = new QHBoxLayout(header);
        hr->setContentsMargins(14, 10, 14, 10);
        hr->setSpacing(10);
        hr->addWidget(new IconBox(till::TillIcon::barcode, 24, s.primary, header));
        hr->addWidget(label(this, header, ui::tx(this, "Scan barcode to add product", "امسح الرمز الشريطي لإضافة المنتج"), 14, 600, s.onSurface), 1);
        col->addWidget(header);
        ScannerItemsView::Params p;
        p.lines = lines;
        p.selectedIndex = selectedIndexOf(lines, tab->order.selectedItem);
        p.subtotal = tab->subtotal();
        p.discountTotal = tab->discountTotal();
        p.taxTotal = tab->taxTotal();
        // Tax is added after the discount is taken off: 100 less 10 plus 13.5 gives 103.5.
        p.total = p.subtotal - p.discountTotal + p.taxTotal;
        p.cardMode = m_narrow;
        // The callbacks hold their own shared pointer to the bloc instead of this pane, so the
        // bloc lives at least as long as they do.
        auto orders = m_env->orders;
        p.onSelect = [orders](int index) { orders->add(ev::SelectLine{index}); };
        p.onRemove = [orders](int itemId) { orders->add(ev::RemoveItem{itemId}); };
        m_items = new ScannerItemsView(std::move(p), this);
        col->addWidget(m_items, 1);
    }
    // Added last so that it sits at the bottom, under the empty view as well as under the lines.
    // In narrow mode quickActions() stays null.
    if (!m_narrow) {
        auto* quick = new till::QuickActionsBar(m_go, this);
        col->addWidget(quick);
        m_quick = quick;
    }
}

} // namespace tavrin::pos::scanner
