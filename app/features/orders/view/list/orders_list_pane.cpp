#include "features/orders/view/list/orders_list_pane.h"

#include "core/time/clock.h"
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
#include <QHash>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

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
    addEvent(m_bloc, OrdersEvent::SearchOrders{text});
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
                                     [this] { addEvent(m_bloc, OrdersEvent::LoadTab{std::nullopt, std::nullopt, true}); }, m_body));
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
        m_footerShown.reset();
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
    const bool samePage = m_shownPage && m_shownPage->key == key && m_shownPage->page == m_window.page && m_scroll->widget();
    if (samePage) {
        scheduleRelayOut();
    } else {
        // Another page starts at its top. Made inside the scroll area so the cards read the
        // pane's language and theme from the start.
        auto* content = new QWidget(m_scroll);
        content->setAutoFillBackground(false);
        auto* v = new QVBoxLayout(content);
        v->setContentsMargins(2, 2, 2, 2);
        v->setSpacing(8);
        for (const OrderListEntry& e : groupOrdersByDay(formatContextFor(this), pageItems)) {
            if (const auto* d = std::get_if<DayDividerEntry>(&e))
                v->addWidget(new OrderDayDivider(d->label, false, content));
            else
                v->addWidget(newCard(std::get<OrderCardEntry>(e).order, content));
        }
        v->addStretch();
        m_scroll->setWidget(content);
        // The scroll area fills what it holds; the cards sit on the pane's own background.
        content->setAutoFillBackground(false);
    }
    m_shownPage = ShownPage{key, m_window.page, pageItems};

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
            addEvent(m_bloc, OrdersEvent::LoadMore{});
        scheduleRefresh();
    };
    p.onPage = [this](int n) {
        m_window.page = n;
        scheduleRefresh();
    };
    // The same footer is not built again: a stream of live changes leaves it as it is.
    const FooterShown shown{p.page, p.pageCount, p.startIndex, p.shownCount, p.total, more, loadingMore};
    if (m_footerShown == shown)
        return;
    m_footerShown = shown;
    m_footer->setParams(std::move(p));
}

OrderCard* OrdersListPane::newCard(const OrderPtr& order, QWidget* content)
{
    const DatasetScope& scope = m_bloc.state().scope();
    const bool selected = scope.selectedOrderId == order->id && scope.selectedOrderType == order->type;
    // The tap handler learns its card once the card exists.
    auto self = std::make_shared<QPointer<OrderCard>>();
    auto* card = new OrderCard(order, [this, self] { selectLater(*self); }, selected, std::nullopt, content);
    *self = card;
    return card;
}

void OrdersListPane::scheduleRelayOut()
{
    // The changes of one turn are laid out together in the next; under a stream of changes the
    // page is laid out (and painted) at most once an interval, with all that came meanwhile.
    if (m_relayOutTimer && m_relayOutTimer->isActive()) {
        m_relayOutWanted = true;
        return;
    }
    if (m_relayOutQueued)
        return;
    m_relayOutQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_relayOutQueued = false;
            relayOutNow();
        },
        Qt::QueuedConnection);
}

void OrdersListPane::relayOutNow()
{
    m_relayOutWanted = false;
    if (!m_scroll || !m_scroll->widget() || !m_shownPage)
        return;
    const bool complete = relayOutPage(m_shownPage->items);
    if (!m_relayOutTimer) {
        m_relayOutTimer = ui::kitEnv(this)->timers().create();
        m_relayOutTimer->setSingleShot(true);
        connect(m_relayOutTimer.get(), &Timer::timeout, this, [this] {
            if (m_relayOutWanted)
                relayOutNow();
        });
    }
    m_relayOutWanted = !complete;
    m_relayOutTimer->start(kRelayOutIntervalMs);
}

bool OrdersListPane::relayOutPage(const QList<OrderPtr>& pageItems)
{
    // A live change on the page shown: the cards of unchanged orders and the dividers stay, in
    // their new places, and only a changed order gets a new card, a few a turn. Under a stream
    // of changes building the whole page again, or every changed card at once, stalled the
    // screen; a card still to come keeps its older card, or a placeholder, until its turn.
    QWidget* content = m_scroll->widget();
    auto* v = static_cast<QVBoxLayout*>(content->layout());
    const DatasetScope& scope = m_bloc.state().scope();
    QList<QWidget*> was;
    for (int i = 0; i < v->count(); ++i)
        if (QWidget* w = v->itemAt(i)->widget())
            was << w;
    QList<QWidget*> spare = was;
    // The first spare widget that can show `fits`, taken out of the spares.
    const auto reuse = [&spare](const std::function<bool(const QWidget*)>& fits) -> QWidget* {
        for (qsizetype i = 0; i < spare.size(); ++i)
            if (fits(spare[i]))
                return spare.takeAt(i);
        return nullptr;
    };
    const auto cardOf = [&](const std::function<bool(const OrderCard&)>& fits) {
        return static_cast<OrderCard*>(reuse([&](const QWidget* w) {
            const auto* c = qobject_cast<const OrderCard*>(w);
            return c && fits(*c);
        }));
    };

    const std::vector<OrderListEntry> entries = groupOrdersByDay(formatContextFor(this), pageItems);
    // First the cards that are up to date, so a changed order never takes one of them.
    std::vector<OrderCard*> current(entries.size(), nullptr);
    for (size_t i = 0; i < entries.size(); ++i)
        if (const auto* e = std::get_if<OrderCardEntry>(&entries[i]))
            current[i] = cardOf([&](const OrderCard& c) { return c.order() == e->order; });

    int built = 0;
    int placeholders = 0;
    bool complete = true;
    QList<QWidget*> now;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (const auto* d = std::get_if<DayDividerEntry>(&entries[i])) {
            QWidget* divider = reuse([&](const QWidget* w) {
                const auto* x = qobject_cast<const OrderDayDivider*>(w);
                return x && x->label() == d->label;
            });
            now << (divider ? divider : new OrderDayDivider(d->label, false, content));
            continue;
        }
        const OrderPtr& order = std::get<OrderCardEntry>(entries[i]).order;
        const bool selected = scope.selectedOrderId == order->id && scope.selectedOrderType == order->type;
        if (OrderCard* card = current[i]) {
            card->setSelected(selected);
            now << card;
        } else if (built < kCardsPerTurn) {
            ++built;
            now << newCard(order, content);
        } else if (OrderCard* older = cardOf([&](const OrderCard& c) {
                       return c.order()->id == order->id && c.order()->type == order->type;
                   })) {
            complete = false;
            older->setSelected(selected);
            now << older;
        } else {
            complete = false;
            if (QWidget* placeholder =
                    reuse([](const QWidget* w) { return w->objectName() == QLatin1String("orderCardSkeleton"); })) {
                now << placeholder;
            } else if (placeholders < kPlaceholdersPerTurn) {
                ++placeholders;
                now << orderCardSkeleton(false, content);
            }
        }
    }
    if (now == was)
        return complete;
    // The new order is laid out in this turn and painted in the next, so under a stream of
    // changes the loop never holds both the layout and the page's paint in one turn.
    content->setUpdatesEnabled(false);
    QMetaObject::invokeMethod(content, [content] { content->setUpdatesEnabled(true); }, Qt::QueuedConnection);
    for (QWidget* gone : spare) {
        gone->hide();
        gone->deleteLater();
    }
    // Put in the new order, the closing stretch last. The items that stay are moved, not made
    // again, so their cached sizes survive and only the moved cards are measured.
    QHash<QWidget*, QLayoutItem*> items;
    QList<QLayoutItem*> rest;
    while (QLayoutItem* item = v->takeAt(0)) {
        if (QWidget* w = item->widget(); w && now.contains(w))
            items.insert(w, item);
        else if (item->widget())
            delete item;
        else
            rest << item;
    }
    for (QWidget* w : now) {
        if (QLayoutItem* item = items.take(w)) {
            v->addItem(item);
        } else {
            v->addWidget(w);
            w->show();
        }
    }
    for (QLayoutItem* item : rest)
        v->addItem(item);
    return complete;
}

void OrdersListPane::selectLater(OrderCard* card)
{
    QPointer<OrderCard> guard(card);
    // After the current frame, and only when the card is still on screen then.
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
            if (guard && guard->isVisible())
                addEvent(m_bloc, OrdersEvent::SelectOrder{guard->order()});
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
