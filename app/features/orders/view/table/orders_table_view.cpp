/*
 * Shows the active order list as a paged table with a detail pane that slides open beside it while
 * an order is selected. User actions such as searching, selecting or loading more are sent to the
 * bloc as events, and its new state returns through onState(), which compares it with the last
 * snapshot and rebuilds the card when something relevant changed. Page turning is the exception:
 * the page lives in the page window, so the footer's callbacks rebuild directly. cardParams() also
 * updates the current page, the row lookup and the compact flag, so the pane and the column
 * visibility must be handled after it.
 */
#include "features/orders/view/table/orders_table_view.h"

#include "core/utils/layout/app_motion.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/filter/orders_filter.h"
#include "features/orders/view/table/orders_table_columns.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::orders {

namespace {

// The same name starts the motion in setOpen() and is asked about in resizeEvent(), so both must
// use this constant.
const QString kPaneMotion = QStringLiteral("orders_table_pane");

// Takes the time once, so all rows formatted with one context share the same "now".
FormatContext formatContext(const QWidget* w)
{
    ui::KitEnvironment* env = ui::kitEnv(w);
    return FormatContext{env->isAr(), env->clock().now()};
}

// The card-coloured panel the detail sits on.
class PanePanel : public QWidget {
public:
    explicit PanePanel(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const ui::Theme& t = ui::themeOf(this);
        p.fillRect(rect(), t.isDark() ? t.scheme.surfaceContainerHigh : QColor(Qt::white));
        // A one-pixel line on the edge that touches the table: the left one normally, the right
        // one when the layout runs right to left.
        p.fillRect(QRect(layoutDirection() == Qt::RightToLeft ? width() - 1 : 0, 0, 1, height()),
                   ui::withOpacity(t.scheme.outlineVariant, 0.4));
    }
};

} // namespace

// ---- detail pane

TableDetailPane::TableDetailPane(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content)
{
    setObjectName(QStringLiteral("ordersTableDetailPane"));
    auto* panel = new PanePanel(this);
    panel->setObjectName(QStringLiteral("ordersTableDetailPanel"));
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    if (m_content)
        l->addWidget(m_content);
    // From here on m_content is the panel and not the widget passed in, so showing, hiding and
    // placing act on background and content together.
    m_content = panel;
    setFixedWidth(0);
    panel->hide();
}

// Sixty percent of the window, kept between 440 and 660: a window of 1000 gives 600, one of 700
// gives 440 instead of 420, and one of 1200 gives 660 instead of 720.
int TableDetailPane::paneWidthFor(int windowWidth) { return std::clamp(int(windowWidth * 0.6), 440, 660); }

int TableDetailPane::targetWidth() const { return paneWidthFor(window() ? window()->width() : 0); }

QSize TableDetailPane::sizeHint() const { return {int(targetWidth() * m_progress), 0}; }

// Calling it with the current value does nothing, which lets rebuild() call it every time.
void TableDetailPane::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    // Starts from the present progress, not from 0 or 1, so reversing halfway does not jump.
    // Closing at 0.4, for instance, passes 0.2 when t is 0.5.
    const double from = m_progress;
    const double to = open ? 1.0 : 0.0;
    // Shown before the motion so that it is visible while sliding in; on closing it is hidden only
    // once the motion has ended.
    if (open)
        m_content->show();
    ui::runMotion(
        this, kPaneMotion, 300, QEasingCurve::InOutCubic,
        [this, from, to](double t) {
            m_progress = from + (to - from) * t;
            setFixedWidth(int(std::lround(targetWidth() * m_progress)));
            placeContent();
        },
        [this] {
            // Asks for the current flag, not the one at the start, so a pane that has been opened
            // again is not hidden.
            if (!m_open)
                m_content->hide();
        });
}

void TableDetailPane::resizeEvent(QResizeEvent*)
{
    // A window resize keeps the open pane at its share of the new width.
    if (m_open && !ui::runningMotion(this, kPaneMotion) && width() != targetWidth())
        setFixedWidth(targetWidth());
    placeContent();
}

// The content always has its full target width and is clipped by the narrower pane, so its layout
// does not reflow during the motion. Right to left, with a pane of 200 and a target of 600, x is
// -400, which keeps the right edges together.
void TableDetailPane::placeContent()
{
    const int w = targetWidth();
    const int x = layoutDirection() == Qt::RightToLeft ? width() - w : 0;
    m_content->setGeometry(x, 0, w, height());
}

// ---- table view

OrdersTableView::OrdersTableView(Params params, QWidget* parent)
    : QWidget(parent), m_p(std::move(params)), m_window(m_p.pageWindow ? m_p.pageWindow : &m_ownWindow)
{
    setObjectName(QStringLiteral("ordersTableView"));
    m_ownWindow.pageSize = OrdersBloc::kPageSize;
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("ordersTableSearch"));
    // Filled before the card and the state connection exist, so the field starts with the search
    // already active in the scope.
    m_searchEdit->setText(m_p.bloc->state().scope().search);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    ui::AppPlutoTableCard::Params cp = cardParams();
    // Added here and not in cardParams(), which runs on each rebuild and would create a new button
    // every time.
    cp.trailing = new OrdersFilterButton(
        *m_p.bloc,
        [this] { openOrdersFilter(this, *m_p.bloc, m_p.optionsFetcher); }, this);
    cp.trailing->setObjectName(QStringLiteral("ordersFilterButton"));
    m_card = new ui::AppPlutoTableCard(std::move(cp), m_searchEdit, this);
    m_card->setObjectName(QStringLiteral("ordersTableCard"));
    row->addWidget(m_card, 1);

    // The pane's close callback only clears the selection in the bloc; the pane itself closes when
    // the resulting state reaches rebuild().
    QWidget* detail = m_p.detailPane
                          ? m_p.detailPane(nullptr, [this] { addEvent(*m_p.bloc, OrdersEvent::ClearSelection{}); })
                          : nullptr;
    m_pane = new TableDetailPane(detail, this);
    row->addWidget(m_pane);

    connect(m_p.bloc, &BlocBase::stateChanged, this, &OrdersTableView::onState);
    connect(ui::kitEnv(this), &ui::KitEnvironment::changed, this, [this] { onState(); });
    // No snapshot exists yet, so this first call always rebuilds, and it opens the pane if an
    // order is already selected.
    onState();
}

OrdersTableView::~OrdersTableView() = default;

// Each language has its own key, for example "orders_pluto_ar", so the grid is identified
// separately per language.
QString OrdersTableView::gridKeyFor(const QString& languageCode) { return QStringLiteral("orders_pluto_") + languageCode; }

void OrdersTableView::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The pane may not exist yet, since this event can arrive during construction.
    if (e->type() == QEvent::LayoutDirectionChange && m_pane)
        m_pane->update();
}

void OrdersTableView::onState()
{
    const OrdersState& s = m_p.bloc->state();
    const DatasetScope& scope = s.scope();
    // Everything the view reacts to is listed here; a new dependency must be added both to this
    // snapshot and to the comparison below.
    Seen now{s.activeDataset, scope.activeTab, scope.currentList(), scope.selectedOrderId,
             scope.selectedOrderType, scope.search, ui::kitEnv(this)->languageCode(), s.config};

    // The search text from elsewhere (the global search) fills an empty field, and the field
    // takes the focus while nothing is selected.
    if (!m_seen || m_seen->search != now.search || !(m_seen->list == now.list)) {
        // Text already in the field is never replaced, so a state change cannot overwrite what the
        // user is typing.
        if (m_searchEdit->text().isEmpty() && !now.search.isEmpty())
            m_searchEdit->setText(now.search);
        if (!now.search.isEmpty() && !now.selectedId) {
            // Put off to the next turn of the event loop, so focus and visibility are checked as
            // they are then. The cursor goes to the end so that typing continues the text.
            QTimer::singleShot(0, this, [this] {
                if (m_searchEdit->hasFocus() || !isVisible())
                    return;
                m_searchEdit->setFocus();
                m_searchEdit->setCursorPosition(int(m_searchEdit->text().size()));
            });
        }
    }

    // A changed search text alone does not rebuild; the table follows once the list itself
    // changes. This must be computed before the snapshot is moved away below.
    const bool changed = !m_seen || m_seen->dataset != now.dataset || m_seen->tab != now.tab ||
                         !(m_seen->list == now.list) || m_seen->selectedId != now.selectedId ||
                         m_seen->selectedType != now.selectedType || m_seen->language != now.language ||
                         m_seen->config != now.config;
    m_seen = std::move(now);
    if (changed)
        rebuild();
}

// More than a getter: it syncs the page window, refills m_page and m_byKey, creates new footer and
// error widgets and may schedule a visibility update. Call it only when the result is handed to
// the card.
ui::AppPlutoTableCard::Params OrdersTableView::cardParams()
{
    const OrdersState& s = m_p.bloc->state();
    const DatasetScope& scope = s.scope();
    const OrderList list = scope.currentList();
    const FormatContext ctx = formatContext(this);
    ui::KitEnvironment* env = ui::kitEnv(this);

    // Any state that is neither loaded nor failed counts as loading, including one where no
    // request has started yet.
    const bool loading = !list.isLoaded() && !list.isError();
    const QList<OrderPtr> all = list.itemsOrEmpty();
    const PageMetaPtr meta = list.meta();
    const bool loadingMore = list.isLoadingMore();
    const QString key = toString(s.activeDataset) + QLatin1Char('|') + scope.activeTab + QLatin1Char('|') + scope.queryKey();
    // The window must learn the item count and query key before slice() is asked for the page.
    m_window->sync(loading, loadingMore, int(all.size()), key);

    m_page = m_window->slice(all);
    m_byKey.clear();
    for (const OrderPtr& o : m_page)
        m_byKey.insert(orderRowKey(*o), o);
    // Reads m_byKey at the time of the call, so it sees the latest page. A row that is no longer
    // on it gives a null order.
    auto itemOf = [this](const ui::GridRow& row) -> OrderPtr {
        return m_byKey.value(orderRowKey(row.value(QStringLiteral("_id")).toLongLong(),
                                         row.value(QStringLiteral("_type")).toString()));
    };

    ui::AppPlutoTableCard::Params cp;
    cp.gridKey = gridKeyFor(env->languageCode());
    cp.columns = buildOrderColumns(ctx, s.config.get(), itemOf);
    cp.rows = buildOrderRows(ctx, m_page, s.config.get());
    cp.onRowSelected = [this](const ui::GridRow& row, int, const QString&) { selectRow(row); };
    cp.onGridReady = [this](ui::AppPlutoGrid* grid) {
        m_grid = grid;
        applyColumnVisibility();
    };
    cp.searchHint = env->tx(QStringLiteral("Search…"), QStringLiteral("بحث…"));
    cp.onSearchChanged = [this](const QString& text) { addEvent(*m_p.bloc, OrdersEvent::SearchOrders{text}); };
    cp.isLoading = loading;
    cp.timers = &env->timers();
    if (const Failure* f = list.failure()) {
        auto* error = new ListErrorView(*f, [this] { addEvent(*m_p.bloc, OrdersEvent::LoadTab{std::nullopt, std::nullopt, true}); }, this);
        error->setObjectName(QStringLiteral("ordersTableError"));
        cp.errorView = error;
    }
    cp.loadingView = [this]() -> QWidget* {
        ui::SkeletonListOptions o;
        o.itemCount = 12;
        o.separator = 1;
        o.itemBuilder = [](int) -> QWidget* {
            auto* r = new QWidget;
            r->setFixedHeight(52);
            auto* h = new QHBoxLayout(r);
            h->setContentsMargins(16, 8, 16, 8);
            h->setSpacing(16);
            h->addWidget(ui::AppSkeleton::line(12, 90));
            h->addWidget(ui::AppSkeleton::box(22, 72, std::nullopt, 11));
            auto* texts = new QVBoxLayout;
            texts->setSpacing(6);
            texts->addWidget(ui::AppSkeleton::line(10, 160));
            texts->addWidget(ui::AppSkeleton::line(10, 110));
            h->addLayout(texts, 1);
            h->addWidget(ui::AppSkeleton::line(12, 70));
            return r;
        };
        return ui::AppSkeleton::list(this, o);
    };
    cp.emptyView = [this]() -> QWidget* {
        auto* l = new QLabel(ui::kitEnv(this)->tx(QStringLiteral("No orders to display"), QStringLiteral("لا توجد طلبات لعرضها")));
        l->setTextFormat(Qt::PlainText);
        l->setObjectName(QStringLiteral("ordersTableEmpty"));
        l->setAlignment(Qt::AlignCenter);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, ui::themeOf(this).scheme.outline);
        l->setPalette(pal);
        return l;
    };

    // Also true after a failure, so an error view still comes with a footer.
    if (!loading) {
        const bool hasMore = hasMoreForDataset(meta.get(), s.activeDataset);
        ui::AppPagesFooter::Params fp;
        fp.page = m_window->page;
        fp.pageCount = m_window->pageCount();
        fp.startIndex = m_window->startIndex();
        fp.shownCount = int(m_page.size());
        if (const auto total = totalForDataset(meta.get(), s.activeDataset))
            fp.total = int(*total);
        fp.hasMore = hasMore;
        fp.isLoadingMore = loadingMore;
        // Left unset on the first page, where there is nothing before it.
        if (m_window->page > 1)
            fp.onPrev = [this] {
                m_window->prev();
                rebuild();
            };
        fp.onPage = [this](int page) {
            // The page count is read when the callback runs, not when the footer was built. With 5
            // pages, a request for 9 goes to 5.
            m_window->page = std::clamp(page, 1, m_window->pageCount());
            rebuild();
        };
        fp.onNext = [this, hasMore, loadingMore] {
            // The window decides whether the step needs more orders from the bloc. The rebuild
            // follows in both cases, since a page change inside the window changes no bloc state.
            if (m_window->next(hasMore, loadingMore))
                addEvent(*m_p.bloc, OrdersEvent::LoadMore{});
            rebuild();
        };
        auto* footer = new ui::AppPagesFooter(fp);
        footer->setObjectName(QStringLiteral("ordersTableFooter"));
        m_footer = footer;
        cp.footer = footer;
    }

    const bool hasSelection = scope.selectedOrder() != nullptr;
    if (hasSelection != m_compact || m_dataset != s.activeDataset) {
        m_compact = hasSelection;
        m_dataset = s.activeDataset;
        // Deferred because these parameters have not reached the card yet; by the next event loop
        // turn rebuild() has stored the grid.
        QTimer::singleShot(0, this, [this] { applyColumnVisibility(); });
    }
    return cp;
}

void OrdersTableView::rebuild()
{
    if (!m_card)
        return;
    // Must come before the pane is told to open or close, because cardParams() is what updates
    // m_compact.
    m_card->rebuild(cardParams());
    // A new grid reports itself after the frame; the one kept takes the visibility now.
    m_grid = m_card->grid();
    if (m_pane)
        m_pane->setOpen(m_compact);
}

// Does nothing until a grid exists. Leaving compact mode shows every non-internal column again,
// including one the user had hidden.
void OrdersTableView::applyColumnVisibility()
{
    if (!m_grid)
        return;
    const QStringList keep = compactOrderFields(m_p.bloc->state().activeDataset);
    for (const ui::GridColumn& c : m_grid->columns()) {
        if (c.isInternal())
            continue;
        const bool hide = m_compact && !keep.contains(c.field);
        if (m_grid->isColumnHidden(c.field) != hide)
            m_grid->setColumnHidden(c.field, hide);
    }
}

void OrdersTableView::selectRow(const ui::GridRow& row)
{
    const QVariant id = row.value(QStringLiteral("_id"));
    const QVariant type = row.value(QStringLiteral("_type"));
    if (!id.isValid() || !type.isValid())
        return;
    // Any loaded order of the list, not only the page's.
    for (const OrderPtr& o : m_p.bloc->state().scope().currentList().itemsOrEmpty()) {
        // Both parts are compared because order 42 and sub-order 42 can be different records.
        if (o->id == id.toLongLong() && orderTypeName(o->type) == type.toString()) {
            addEvent(*m_p.bloc, OrdersEvent::SelectOrder{o});
            return;
        }
    }
}

} // namespace tavrin::orders
