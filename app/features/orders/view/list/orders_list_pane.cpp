#include "features/orders/view/list/orders_list_pane.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/pagination/app_pages_footer.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/components/order_components.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin::orders {

// --- search bar

OrdersSearchBar::OrdersSearchBar(OrdersContainer& bloc, QWidget* trailing, QWidget* parent)
    : QWidget(parent), m_bloc(bloc), m_lastSearch(bloc.state().scope().search)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    ui::AppSearchBar::Options o;
    o.hintText = ui::tx(this, "Search…", "بحث…");
    o.semanticLabel = ui::tx(this, "Search by order ID or customer name", "البحث برقم الطلب أو اسم العميل");
    o.debounceMs = kDebounceMs;
    o.autofocus = false;
    o.showClearButton = true;
    o.onChanged = [this](const QString& t) { search(t); };
    o.onSubmitted = [this](const QString& t) { search(t); };
    o.onCleared = [this] { search(QString()); };
    o.timers = &ui::kitEnv(this)->timers();
    // As tall as the filter button beside it; both sit on the row's bottom, so the room the
    // button keeps above itself for its badge does not push it out of line with the field.
    o.height = int(ui::kControlHeight);
    auto* editor = new QLineEdit(this);
    // A page opened with a search text shows it; setting it from here sends nothing.
    editor->setText(m_lastSearch);
    m_bar = new ui::AppSearchBar(o, editor, this);
    row->addWidget(m_bar, 1, Qt::AlignBottom);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing, 0, Qt::AlignBottom);
    }
    connect(&m_bloc, &BlocBase::stateChanged, this, &OrdersSearchBar::onState);
}

OrdersSearchBar::~OrdersSearchBar() = default;

void OrdersSearchBar::search(const QString& text)
{
    // Sent as typed: no trimming, no minimum, no comparison with the current search.
    m_bloc.add(OrdersEvent::SearchOrders{text});
}

void OrdersSearchBar::onState()
{
    const QString now = m_bloc.state().scope().search;
    if (now == m_lastSearch)
        return;
    m_lastSearch = now;
    // The field takes a search only while empty: it is never cleared from the state.
    QLineEdit* editor = m_bar->editor();
    if (editor->text().isEmpty() && !now.isEmpty()) {
        editor->setText(now);
        m_bar->reporter().setLastReported(now);
    }
}

// --- result count

OrdersResultCount::OrdersResultCount(OrdersContainer& bloc, QMargins insets, QWidget* parent)
    : QWidget(parent), m_bloc(bloc)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(insets);
    // Coloured from the theme of the window it is shown in, again whenever that theme changes.
    m_label = new ui::ThemedLabel(
        QString(), [](const ui::Theme& t) { return t.style(ui::TextRole::labelMedium); },
        [](const ui::Theme& t) { return t.scheme.onSurfaceVariant; }, this);
    m_label->setTextFormat(Qt::PlainText);
    v->addWidget(m_label);
    connect(&m_bloc, &BlocBase::stateChanged, this, &OrdersResultCount::onState);
    onState();
}

void OrdersResultCount::onState()
{
    const OrdersState& s = m_bloc.state();
    const OrderList list = s.scope().currentList();
    if (m_shown && *m_shown == list)
        return;
    m_shown = list;
    const std::optional<qint64> total = list.isLoaded() ? totalForDataset(list.meta().get(), s.activeDataset) : std::nullopt;
    m_label->setText(total ? QString::number(*total) + QLatin1Char(' ') + ui::tx(this, "Orders", "الطلبات") : QString());
    // Takes no room at all while there is nothing to count.
    setVisible(total.has_value());
}

// --- pane

namespace {

QString windowKey(const OrdersState& s)
{
    return datasetName(s.activeDataset) + QLatin1Char('|') + s.scope().activeTab + QLatin1Char('|') + s.scope().queryKey();
}

} // namespace

OrdersListPane::OrdersListPane(OrdersContainer& bloc, ui::CursorPageWindow& pageWindow, Options options, QWidget* parent)
    : QWidget(parent), m_bloc(bloc), m_window(pageWindow)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    m_search = new OrdersSearchBar(bloc, options.filterButton ? options.filterButton(this) : nullptr, this);
    col->addWidget(m_search);
    m_count = new OrdersResultCount(bloc, QMargins(4, 0, 4, 0), this);
    col->addWidget(m_count);
    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    col->addWidget(m_body, 1);
    connect(&m_bloc, &BlocBase::stateChanged, this, &OrdersListPane::onState);
    onState();
}

OrdersListPane::~OrdersListPane() = default;

void OrdersListPane::onState()
{
    const OrdersState& s = m_bloc.state();
    const DatasetScope& scope = s.scope();
    Shown now{s.activeDataset, scope.activeTab, scope.currentList(), scope.selectedOrderId, scope.selectedOrderType};
    if (m_shown && *m_shown == now)
        return;
    m_shown = std::move(now);
    rebuild();
}

void OrdersListPane::showRegion(QWidget* w)
{
    if (m_region && m_region != w) {
        m_region->hide();
        m_region->deleteLater();
        m_shownPage.reset();
    }
    m_region = w;
    m_body->layout()->addWidget(w);
}

void OrdersListPane::rebuild()
{
    const OrdersState& s = m_bloc.state();
    const OrderList list = s.scope().currentList();
    m_window.sync(!list.isLoaded(), list.isLoadingMore(), int(list.itemsOrEmpty().size()), windowKey(s));

    if (list.isIdle() || list.isLoading()) {
        m_scroll = nullptr;
        m_footer = nullptr;
        ui::SkeletonListOptions o;
        o.itemBuilder = [](int) { return orderCardSkeleton(false); };
        o.separator = 10;
        showRegion(ui::AppSkeleton::list(m_body, o));
        return;
    }
    if (list.isError()) {
        m_scroll = nullptr;
        m_footer = nullptr;
        showRegion(new ListErrorView(*list.failure(),
                                     [this] { m_bloc.add(OrdersEvent::LoadTab{std::nullopt, std::nullopt, true}); }, m_body));
        return;
    }
    if (list.itemsOrEmpty().isEmpty()) {
        m_scroll = nullptr;
        m_footer = nullptr;
        showRegion(new EmptyList(!s.scope().search.trimmed().isEmpty(), m_body));
        return;
    }
    if (!m_scroll) {
        auto* region = new QWidget(m_body);
        auto* v = new QVBoxLayout(region);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(8);
        m_scroll = new QScrollArea(region);
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        v->addWidget(m_scroll, 1);
        m_footer = new ui::AppPagesFooter(ui::AppPagesFooter::Params{}, region);
        v->addWidget(m_footer);
        showRegion(region);
    }
    refreshLoaded();
}

void OrdersListPane::scheduleRefresh()
{
    // Footer actions come from inside the footer's own buttons: redraw once they have returned.
    QMetaObject::invokeMethod(this, [this] { refreshLoaded(); }, Qt::QueuedConnection);
}

void OrdersListPane::refreshLoaded()
{
    if (!m_scroll || !m_footer)
        return;
    const OrdersState& s = m_bloc.state();
    const DatasetScope& scope = s.scope();
    const OrderList list = scope.currentList();
    const QList<OrderPtr> items = list.itemsOrEmpty();
    const bool loadingMore = list.isLoadingMore();
    const QList<OrderPtr> pageItems = m_window.slice(items);

    const QString key = windowKey(s);
    const bool samePage = m_shownPage && m_shownPage->key == key && m_shownPage->page == m_window.page;
    // The same orders on the same days in the same places: only the cards of changed orders are new.
    const auto sameShape = [&] {
        const QList<OrderPtr>& was = m_shownPage->items;
        if (was.size() != pageItems.size())
            return false;
        for (qsizetype i = 0; i < was.size(); ++i)
            if (was[i]->id != pageItems[i]->id || was[i]->type != pageItems[i]->type ||
                was[i]->createdAt.date() != pageItems[i]->createdAt.date())
                return false;
        return true;
    };
    if (samePage && sameShape()) {
        const QList<OrderCard*> shown = cards();
        for (qsizetype i = 0; i < pageItems.size(); ++i) {
            const OrderPtr& order = pageItems[i];
            const bool selected = scope.selectedOrderId == order->id && scope.selectedOrderType == order->type;
            const auto at = std::find_if(shown.begin(), shown.end(), [&](OrderCard* c) { return c->order() == m_shownPage->items[i]; });
            if (at == shown.end())
                continue;
            OrderCard* card = *at;
            if (card->order() == order) {
                card->setSelected(selected);
                continue;
            }
            auto self = std::make_shared<QPointer<OrderCard>>();
            auto* fresh = new OrderCard(order, [this, self] { selectLater(*self); }, selected, std::nullopt, card->parentWidget());
            *self = fresh;
            delete card->parentWidget()->layout()->replaceWidget(card, fresh);
            card->hide();
            card->deleteLater();
        }
        m_shownPage->items = pageItems;
    } else {
        // A live change on the page shown keeps the reader where they were; another page starts at its top.
        const int scrolled = samePage ? m_scroll->verticalScrollBar()->value() : 0;
        // Made inside the scroll area so the cards read the pane's language and theme from the start.
        auto* content = new QWidget(m_scroll);
        content->setAutoFillBackground(false);
        auto* v = new QVBoxLayout(content);
        v->setContentsMargins(2, 2, 2, 2);
        v->setSpacing(8);
        for (const OrderListEntry& e : groupOrdersByDay(formatContextFor(this), pageItems)) {
            if (const auto* d = std::get_if<DayDividerEntry>(&e)) {
                v->addWidget(new OrderDayDivider(d->label, false, content));
                continue;
            }
            const OrderPtr& order = std::get<OrderCardEntry>(e).order;
            const bool selected = scope.selectedOrderId == order->id && scope.selectedOrderType == order->type;
            // The tap handler learns its card once the card exists.
            auto self = std::make_shared<QPointer<OrderCard>>();
            auto* card = new OrderCard(order, [this, self] { selectLater(*self); }, selected, std::nullopt, content);
            *self = card;
            v->addWidget(card);
        }
        v->addStretch();
        m_scroll->setWidget(content);
        // The scroll area fills what it holds; the cards sit on the pane's own background.
        content->setAutoFillBackground(false);
        if (scrolled > 0) {
            v->activate();
            m_scroll->verticalScrollBar()->setValue(scrolled);
        }
        m_shownPage = ShownPage{key, m_window.page, pageItems};
    }

    const PageMeta* meta = list.meta().get();
    const bool more = hasMoreForDataset(meta, s.activeDataset);
    const std::optional<qint64> total = totalForDataset(meta, s.activeDataset);
    ui::AppPagesFooter::Params p;
    p.page = m_window.page;
    p.pageCount = m_window.pageCount();
    p.startIndex = m_window.startIndex();
    p.shownCount = int(pageItems.size());
    p.total = total ? std::optional<int>(int(*total)) : std::nullopt;
    p.hasMore = more;
    p.isLoadingMore = loadingMore;
    if (m_window.page > 1)
        p.onPrev = [this] {
            m_window.prev();
            scheduleRefresh();
        };
    p.onNext = [this, more, loadingMore] {
        if (m_window.next(more, loadingMore))
            m_bloc.add(OrdersEvent::LoadMore{});
        scheduleRefresh();
    };
    p.onPage = [this](int n) {
        m_window.page = n;
        scheduleRefresh();
    };
    m_footer->setParams(std::move(p));
}

void OrdersListPane::selectLater(OrderCard* card)
{
    QPointer<OrderCard> guard(card);
    // After the current frame, and only when the card is still on screen then.
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
            if (guard && guard->isVisible())
                m_bloc.add(OrdersEvent::SelectOrder{guard->order()});
        },
        Qt::QueuedConnection);
}

QList<OrderCard*> OrdersListPane::cards() const
{
    // In the order on screen; a card replaced by a live change is no longer in the layout.
    QList<OrderCard*> out;
    if (QLayout* l = m_scroll && m_scroll->widget() ? m_scroll->widget()->layout() : nullptr)
        for (int i = 0; i < l->count(); ++i)
            if (auto* card = qobject_cast<OrderCard*>(l->itemAt(i)->widget()))
                out << card;
    return out;
}

QStringList OrdersListPane::dayDividers() const
{
    QStringList out;
    if (m_scroll && m_scroll->widget())
        for (const OrderDayDivider* d : m_scroll->widget()->findChildren<OrderDayDivider*>())
            out << d->label();
    return out;
}

} // namespace tavrin::orders
