/*
 * Builds the order history page and turns the stored orders into the rows it shows. Two watches
 * fill the order list and the open session id; these, the filter chips and the search text feed
 * rebuild(), which filters the orders, formats them as grid rows and shows either the grid or the
 * empty view. A double click goes the other way: the shown row gives an id, the id finds the
 * order, and the order goes to the environment's openDetails callback. The constructor makes the
 * widgets before it starts the watches, because the watch callbacks run rebuild().
 */
#include "features/point_of_sale/view/history/order_history_page.h"

#include "core/l10n/bidi_text.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/data_grid/grid_cell_painting.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "features/point_of_sale/application/create_order_use_case.h"
#include "features/point_of_sale/view/closing/closing_style.h"
#include "features/point_of_sale/view/history/history_chrome.h"
#include "features/point_of_sale/view/till/pos_grid.h"
#include "features/point_of_sale/view/till/till_search_field.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin::pos::history {

using closing::rgba;

namespace {

// The status cell: a teal or amber dot, then the label cut with an ellipsis.
class StatusDelegate : public QStyledItemDelegate {
public:
    // The page serves only to measure the window for the dot's size; the delegate does not own it.
    StatusDelegate(const QWidget* page, QObject* parent) : QStyledItemDelegate(parent), m_page(page) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString label = o.text;
        o.text.clear(); // the background and selection only; the label is drawn below
        const QWidget* view = o.widget;
        (view ? view->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, view);
        // The colour follows the raw key stored by rebuild(), not the translated label, so it is
        // the same in both languages.
        const QString key = index.data(ui::AppGridModel::RawRole).toString();
        const bool rtl = o.direction == Qt::RightToLeft;
        // The dot grows with the window but not below 8 px: a height of 1000 gives 14, a height of
        // 500 would give 7 and so gets 8.
        const double d = std::max(8.0, 0.014 * ui::windowHeight(m_page));
        const QRect r = o.rect.adjusted(10, 0, -10, 0);
        // In a cell 180 px wide that starts at 0, r runs from 10 to 169. With a 14 px dot, left to
        // right puts the dot at 10 and the text from 32; right to left puts the dot at 155 and
        // ends the text at 147.
        const double x = rtl ? r.right() - d : r.left();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(key == QLatin1String("completed") ? QColor(0x00, 0x96, 0x88) : QColor(0xFF, 0xB3, 0x00));
        p->drawEllipse(QRectF(x, r.center().y() - d / 2, d, d));
        QFont f = o.font;
        f.setPixelSize(12);
        p->setFont(f);
        p->setPen(o.palette.color(QPalette::Text));
        QRect text = r;
        if (rtl)
            text.setRight(int(x - 8));
        else
            text.setLeft(int(x + d + 8));
        p->drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                    QFontMetrics(f).elidedText(label, Qt::ElideRight, text.width()));
        p->restore();
    }

private:
    const QWidget* m_page;
};

// The locale's abbreviated-month date, then its hour and minute.
QString createdText(const QLocale& locale, const QDateTime& at)
{
    const QDateTime local = at.toLocalTime();
    const QString date = locale.toString(local.date(), locale.language() == QLocale::Arabic ? QStringLiteral("d MMM yyyy")
                                                                                           : QStringLiteral("MMM d, yyyy"));
    // Month names follow the language; the figures are Latin digits like every other figure.
    return latinDigits(date + QLatin1Char(' ') + locale.toString(local.time(), QLocale::ShortFormat));
}

QString orDash(const std::optional<QString>& v) { return v && !v->isEmpty() ? *v : QStringLiteral("--"); }

} // namespace

QString OrderHistoryTablePage::statusLabel(const QWidget* w, OrderStatusType t)
{
    return t == OrderStatusType::completed ? ui::tx(w, "Completed", "مكتمل") : ui::tx(w, "In Progress", "قيد التنفيذ");
}

OrderHistoryTablePage::OrderHistoryTablePage(std::shared_ptr<HistoryEnvironment> env, QWidget* parent)
    : ui::EndDrawerHost(parent), m_env(std::move(env))
{
    setObjectName(QStringLiteral("orderHistoryPage"));
    const auto& s = ui::Ctx::colorScheme(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(historyTopBar(this, [this] {
        if (m_env->back)
            m_env->back();
    }));
    auto* body = new QWidget(this);
    auto* v = new QVBoxLayout(body);
    const int sx = int(0.03 * ui::windowWidth(this)), sy = int(0.02 * ui::windowHeight(this));
    v->setContentsMargins(sx, sy, sx, sy);
    v->setSpacing(0);
    auto* title = new QLabel(ui::tx(this, "All Orders", "جميع الطلبات"), body);
    title->setTextFormat(Qt::PlainText);
    title->setFont(till::font(this, 20, 700));
    ui::setLabelColor(title, ui::themeOf(this).scheme.onSurface);
    v->addWidget(title);
    v->addSpacing(10);

    auto* filters = new QHBoxLayout();
    filters->setSpacing(std::max(6, int(0.008 * ui::windowWidth(this))));
    // The chips must stand in the numeric order of OrderFilter: chip() and rebuild() use the
    // filter's number as the index into m_chips. A new filter needs its chip at the matching
    // place.
    const std::pair<OrderFilter, QString> chips[] = {
        {OrderFilter::all, ui::tx(this, "All", "الكل")},
        {OrderFilter::currentSession, ui::tx(this, "Current Session", "الجلسة الحالية")},
        {OrderFilter::onProcess, ui::tx(this, "On Process", "قيد المعالجة")},
        {OrderFilter::completed, ui::tx(this, "Completed", "مكتمل")},
    };
    for (const auto& [f, name] : chips) {
        auto* chip = new QPushButton(name, body);
        chip->setObjectName(QStringLiteral("historyChip"));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFont(till::font(this, 13, 600));
        chip->setMinimumHeight(34);
        chip->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:17px;padding:4px 14px;background:%2;color:%3;}"
                                           "QPushButton:checked{background:%4;border-color:%4;color:%5;}")
                                .arg(rgba(s.outlineVariant), rgba(s.surface), rgba(s.onSurface), rgba(s.primary), rgba(s.onPrimary)));
        chip->setFont(till::font(this, 13, 600));
        // The click handler outlives the local chips array that f refers into, so it takes a copy
        // of the value.
        const OrderFilter value = f;
        connect(chip, &QPushButton::clicked, this, [this, value] { setFilter(value); });
        filters->addWidget(chip);
        m_chips.push_back(chip);
    }
    filters->addStretch(1);
    // All three callbacks end in onSearchChanged(); the last one passes an empty text, which
    // clears the query. The final figure is 4.6% of the window height, at least 36.
    m_search = new till::TillSearchField({&m_searchText, ui::tx(this, "search", "بحث"),
                                          [this](const QString& t) { onSearchChanged(t); },
                                          [this](const QString& t) { onSearchChanged(t); }, [this] { onSearchChanged({}); },
                                          std::max(36, int(0.046 * ui::windowHeight(this)))},
                                         body);
    v->addLayout(filters);
    // 920 px is the same limit that resizeEvent() uses for the compact drawer, but the place of
    // the search field is settled here, once. At 1280 px it sits beside the chips with a width of
    // 512.
    if (ui::windowWidth(this) < 920) {
        // No room beside the chips: the search takes its own row.
        v->addSpacing(8);
        v->addWidget(m_search);
    } else {
        m_search->setFixedWidth(int(0.4 * ui::windowWidth(this)));
        filters->addWidget(m_search);
    }
    v->addSpacing(sy);

    m_tableStack = new QStackedWidget(body);
    m_empty = new QWidget(m_tableStack);
    auto* ev = new QVBoxLayout(m_empty);
    ev->addStretch(1);
    auto* anim = new ui::LottieView(QStringLiteral(":/assets/icons/doodle_empty_order_box.json"), 0.15 * ui::windowHeight(this), true,
                                    m_empty);
    anim->setColorOverrides(ui::ColorLottieDelegates::of(s.primary, s.secondary));
    ev->addWidget(anim, 0, Qt::AlignHCenter);
    ev->addSpacing(int(0.01 * ui::windowHeight(this)));
    auto* none = new QLabel(ui::tx(this, "No orders found", "لا توجد طلبات"), m_empty);
    none->setTextFormat(Qt::PlainText);
    none->setObjectName(QStringLiteral("historyEmpty"));
    none->setFont(till::font(this, 15, 600));
    ui::setLabelColor(none, ui::themeOf(this).scheme.onSurface);
    ev->addWidget(none, 0, Qt::AlignHCenter);
    ev->addStretch(1);
    m_tableStack->addWidget(m_empty);

    till::PosPlutoGrid::Params gp;
    gp.columns = columns();
    gp.mode = till::PosGridMode::select;
    gp.borderRadius = 16 * till::minRatio(this);
    gp.timers = m_env->timers;
    gp.onRowDoubleTap = [this](int row) { openShownRow(row); };
    m_grid = new till::PosPlutoGrid(gp, m_tableStack);
    m_grid->setObjectName(QStringLiteral("order_history_pluto_") + till::lang(this));
    // 3 is the place of the status column in columns(), after reference, customer and phone.
    // Moving or adding a column before it means changing this number, or the dots would be drawn
    // in the wrong column.
    m_grid->grid()->view()->setItemDelegateForColumn(3, new StatusDelegate(this, m_grid));
    m_tableStack->addWidget(m_grid);
    v->addWidget(m_tableStack, 1);
    column->addWidget(body, 1);

    // Sets the starting side of the limit, so that resizeEvent() acts only when the width crosses
    // it.
    m_lastCompact = ui::windowWidth(this) < 920;
    if (m_lastCompact)
        syncCompactDrawer(this);

    // Both sources are optional. Without a session watch m_sessionId stays empty; without orders
    // the page keeps its empty view.
    if (m_env->watchOpenSessionId)
        m_sessionWatch = m_env->watchOpenSessionId(this, [this](std::optional<qint64> id) {
            m_sessionId = id;
            rebuild();
        });
    if (m_env->orders)
        m_ordersWatch = m_env->orders->watchAllOrders(this, [this](const Result<std::vector<PosOrderEntity>>& orders) {
            // A failed read is passed over, so the last good list stays on screen.
            if (orders) {
                m_all = *orders;
                rebuild();
            }
        });
    // Fills the page once without waiting for a watch: the chip for the current filter gets
    // checked, and the empty view shows if no orders have arrived.
    rebuild();
}

// Called for the constructor and again by rebuild(), so titles and labels are made anew in the
// page's language. The order of the columns matters to the status delegate, which is set by
// number.
QList<ui::GridColumn> OrderHistoryTablePage::columns() const
{
    using ui::CustomPlutoColumn;
    auto text = [](const QString& field, const QString& title, double min, double width, bool sort) {
        ui::TextColumnOptions o;
        o.enableContextMenu = true;
        o.enableFilterMenuItem = true;
        o.enableSorting = sort;
        o.minWidth = min;
        o.width = width;
        return CustomPlutoColumn::createTextColumn(field, title, o);
    };
    QList<ui::GridColumn> cols;
    // References and phone numbers read left to right in either language; the cell keeps the
    // stored text for searching and sorting.
    const auto isolated = [](const QVariant& v, const ui::GridRow&) { return ltrRun(v.toString()); };
    auto reference = text(QStringLiteral("referenceNo"), ui::tx(this, "Reference No.", "الرقم المرجعي"), 170, 180, true);
    reference.renderer = isolated;
    // A reference longer than its cell keeps its start (date and location) and its end (the
    // tab's number): it is cut in the middle, not at the end.
    reference.cellPainter = [](QPainter* p, const ui::GridCell& cell) {
        // The text starts where the plain text cells' does, not at the drawn cells' wider inset.
        ui::GridCell text = cell;
        text.rect = cell.rect.adjusted(-4, 0, 4, 0);
        const QFont font = cell.view->font();
        const QString whole = cell.value.toString();
        const QString shown = p ? QFontMetrics(font).elidedText(whole, Qt::ElideMiddle, text.rect.width()) : whole;
        return ui::paintCellText(p, text, ltrRun(shown), font, ui::themeOf(cell.view).scheme.onSurface) - 8;
    };
    cols << reference;
    cols << text(QStringLiteral("customer"), ui::tx(this, "Customer", "العميل"), 220, 230, false);
    auto phone = text(QStringLiteral("phone"), ui::tx(this, "Phone No.", "الهاتف"), 120, 120, false);
    phone.renderer = isolated;
    cols << phone;
    auto status = text(QStringLiteral("status"), ui::tx(this, "Status", "الحالة"), 170, 180, false);
    status.renderer = [done = statusLabel(this, OrderStatusType::completed),
                       open = statusLabel(this, OrderStatusType::inProgress)](const QVariant& v, const ui::GridRow&) {
        return v.toString() == QLatin1String("completed") ? done : open;
    };
    cols << status;
    ui::NumberColumnOptions n;
    n.enableContextMenu = true;
    n.enableFilterMenuItem = true;
    n.enableSorting = true;
    n.minWidth = 140;
    n.width = 160;
    n.numberFormat = QStringLiteral("#,##0.00");
    auto total = CustomPlutoColumn::createNumberColumn(QStringLiteral("total"), ui::tx(this, "Total Price", "السعر الإجمالي"), n);
    // A value that is no number shows as 0.00; 12.5 shows as 12.50.
    total.renderer = [](const QVariant& v, const ui::GridRow&) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ui::sarPriceText(QString::number(ok ? d : 0.0, 'f', 2));
    };
    total.cellAlignment = Qt::AlignLeading;
    cols << total;
    cols << text(QStringLiteral("createdAt"), ui::tx(this, "Creation Time", "وقت الإنشاء"), 220, 240, false);
    // A hidden column with no menu: it carries the order's stored status in lower case, while the
    // status column carries the key worked out by statusFor().
    auto key = text(QStringLiteral("statusKey"), QString(), 0, 0, false);
    key.hide = true;
    key.enableContextMenu = false;
    key.enableFilterMenuItem = false;
    cols << key;
    return cols;
}

// Starts again from m_all each time, so narrowing by one filter does not lose orders that the next
// filter needs.
void OrderHistoryTablePage::rebuild()
{
    m_shown = OrderHistoryRules::apply(m_all, m_filter, m_query, m_sessionId);
    // A click toggles a checkable button by itself; setting the marks from m_filter puts the mark
    // back on a chip pressed twice and takes it off the others. setChecked() emits no clicked(),
    // so setFilter() is not run again.
    for (size_t i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setChecked(int(i) == int(m_filter));
    const QLocale locale(ui::Ctx::isAr(this) ? QLocale::Arabic : QLocale::English, ui::Ctx::isAr(this) ? QLocale::SaudiArabia
                                                                                                        : QLocale::UnitedStates);
    QList<ui::GridRow> rows;
    for (const PosOrderEntity& o : m_shown) {
        ui::GridRow r;
        // _id has no column of its own; it travels with the row so that openShownRow() can find
        // the order.
        r.insert(QStringLiteral("_id"), o.id);
        r.insert(QStringLiteral("referenceNo"), orDash(o.referenceNumber));
        r.insert(QStringLiteral("customer"),
                 o.customer && !o.customer->fullName.isEmpty() ? o.customer->fullName : QStringLiteral("--"));
        r.insert(QStringLiteral("phone"), o.customer ? orDash(o.customer->phoneNumber) : QStringLiteral("--"));
        r.insert(QStringLiteral("status"), OrderHistoryRules::statusFor(o) == OrderStatusType::completed ? QStringLiteral("completed")
                                                                                                       : QStringLiteral("in_progress"));
        // The bare number goes into the cell and the renderer adds the formatting, so sorting has
        // an amount to compare and not a text.
        r.insert(QStringLiteral("total"), o.totalPrice);
        r.insert(QStringLiteral("createdAt"), createdText(locale, o.createdAt));
        r.insert(QStringLiteral("statusKey"), o.status.toLower());
        rows << r;
    }
    const QList<ui::GridColumn> cols = columns();
    m_grid->setInputs(cols, rows, std::nullopt);
    if (!m_grid->loaded())
        m_grid->grid()->setRows(cols, rows); // the till's grid takes inputs only once loaded

    m_tableStack->setCurrentWidget(m_shown.empty() ? m_empty : static_cast<QWidget*>(m_grid));
}

bool OrderHistoryTablePage::showsEmptyView() const { return m_tableStack->currentWidget() == m_empty; }

void OrderHistoryTablePage::setFilter(OrderFilter f)
{
    m_filter = f;
    rebuild();
}

// Outer spaces are dropped, so a text of spaces alone is the same as no search.
void OrderHistoryTablePage::onSearchChanged(const QString& text)
{
    m_query = text.trimmed();
    rebuild();
}

// Sorting or filtering in the grid can put rows in another order than m_shown, so the row number
// is not used as an index there. With ids 9, 8, 7 in m_shown and the grid sorted to 7, 8, 9, row 0
// gives id 7, the third order in m_shown. An id that is not in m_shown opens nothing.
void OrderHistoryTablePage::openShownRow(int shownRow)
{
    const QList<ui::GridRow> shown = m_grid->grid()->currentRows();
    if (shownRow < 0 || shownRow >= shown.size())
        return;
    const qint64 id = shown.at(shownRow).value(QStringLiteral("_id")).toLongLong();
    for (const PosOrderEntity& o : m_shown)
        if (o.id == id) {
            if (m_env->openDetails)
                m_env->openDetails(o);
            return;
        }
}

void OrderHistoryTablePage::resizeEvent(QResizeEvent* e)
{
    ui::EndDrawerHost::resizeEvent(e);
    const bool compact = ui::windowWidth(this) < 920;
    // Only a crossing of the limit matters: from 1000 to 950 px nothing happens, from 950 to 900
    // the drawer is synced once.
    if (compact != m_lastCompact) {
        m_lastCompact = compact;
        syncCompactDrawer(this);
    }
}

} // namespace tavrin::pos::history
