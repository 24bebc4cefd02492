/*
 * Shows the orders page in a wide or a compact form, chosen by window width, on top of one shared
 * OrdersBloc. The page sends the start events, then builds the shell, whose parts read the
 * container's state and send events back to it. Parts that depend on the state listen to
 * stateChanged, compare the value they last drew with the present one, and rebuild only on a
 * difference. OrdersPageParts supplies replaceable pieces, most with a plain fallback, and must
 * bring a clock and timers. The page closes the container after deleting its screens, unless a
 * replacing page has taken it over.
 */
#include "features/orders/view/page/orders_page.h"

#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/cards/desktop_split_view.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/support/local_days.h"
#include "features/orders/view/header/orders_header.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace tavrin::orders {

namespace {

// The nearest kit environment decides the language, so the widget asked must already sit in the
// page's tree to get the page's language.
bool arabicAt(const QWidget* w)
{
    return ui::kitEnv(w)->languageCode() == QLatin1String("ar");
}

QWidget* plainPanel(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

// Does not return null: without a factory, or when the factory returns null, an empty panel takes
// the place. `name` is given to that panel alone; a widget from the factory keeps the name it has.
QWidget* bodyOr(const OrdersBodyFactory& f, const OrdersBodyContext& ctx, const QString& name, QWidget* parent)
{
    if (f)
        if (QWidget* w = f(ctx, parent))
            return w;
    return plainPanel(name, parent);
}

// A scheme may leave the container colour unset, which shows as an invalid colour; the plain
// surface colour is used then.
QColor pageBackground(const QWidget* w)
{
    const auto& cs = ui::themeOf(w).scheme;
    return cs.surfaceContainerHighest.isValid() ? cs.surfaceContainerHighest : cs.surface;
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // Order ids and messages are shown letter by letter; without this a label would guess the
    // format and could read the text as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

// A zero timer runs once control is back in the event loop, so the event does not change the state
// in the middle of a layout or scroll signal. It is dropped if `context` is destroyed first, and
// the weak pointer keeps the pending event from holding the container alive.
void sendAfterFrame(QObject* context, const std::shared_ptr<OrdersBloc>& bloc, OrdersEvent::Variant e)
{
    QTimer::singleShot(0, context, [weak = std::weak_ptr<OrdersBloc>(bloc), e = std::move(e)] {
        if (auto b = weak.lock())
            addEvent(*b, e);
    });
}

// A compact card's stand-in: the order's reference on a card panel.
QWidget* defaultCompactCard(const OrderPtr& order, QWidget* parent)
{
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("ordersCompactCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    const auto& theme = ui::themeOf(parent);
    // The rule names the card by its id, so the label inside does not take on the background and
    // the rounded corners.
    card->setStyleSheet(QStringLiteral("#ordersCompactCard { background: %1; border-radius: 14px; }")
                            .arg(theme.surfaces().card.name(QColor::HexArgb)));
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(16, 14, 16, 14);
    auto* ref = plainLabel(QStringLiteral("#%1").arg(order->id), card);
    ref->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.onSurface.name(QColor::HexArgb)));
    l->addWidget(ref);
    return card;
}

// The local day of a time through the zone's own table: a conversion to local time reads the
// zone again each time. Day labels are only worked out on the UI thread.
QDate localDay(const QDateTime& time)
{
    static LocalDays days;
    return days.dayOf(time);
}

QString defaultDayLabel(const OrderEntity& order, bool arabic)
{
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English);
    return locale.toString(order.createdAt.date(), QStringLiteral("d MMM yyyy"));
}

// A tapped card: any press on it or its children opens the order.
class CardTapFilter : public QObject {
public:
    // The filter is a child of the card and goes with it. It acts on the release of a mouse button
    // that reaches the card; a child widget that handles the mouse event itself does not pass it
    // on.
    CardTapFilter(QWidget* card, std::function<void()> onTap) : QObject(card), m_onTap(std::move(onTap))
    {
        card->installEventFilter(this);
        card->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && m_onTap)
            m_onTap();
        // The event is not consumed, so the card still handles the release in its own way.
        return false;
    }

private:
    std::function<void()> m_onTap;
};

// The shared day band in its compact form, as the wide list draws it in its wide one.
QWidget* dayDivider(const QString& label, QWidget* parent)
{
    auto* w = new OrderDayDivider(label, true, parent);
    w->setObjectName(QStringLiteral("ordersDayDivider"));
    return w;
}

} // namespace

// Gives the config request first, then exactly one request for the list. Blank search text loads
// the tab, and a seed response is ignored then; text with a response reuses that response; text
// alone starts a search. The text is trimmed, so "  12 " searches for "12".
std::vector<OrdersEvent::Variant> ordersStartEvents(const OrdersPageArgs& args)
{
    std::vector<OrdersEvent::Variant> out{OrdersEvent::LoadConfig{}};
    const QString text = args.searchText.value_or(QString()).trimmed();
    if (text.isEmpty())
        out.emplace_back(OrdersEvent::LoadTab{std::nullopt, std::nullopt, false});
    else if (args.seedResponse)
        out.emplace_back(OrdersEvent::SeedSearched{text, args.seedResponse});
    else
        out.emplace_back(OrdersEvent::SearchOrders{text});
    return out;
}

bool ordersUseWideShell(double width)
{
    return !ui::isCompactWidth(width);
}

// Splits at the last space so the two parts can be coloured apart: "Orders List" gives "Orders"
// and " List....". The space stays with the second part because the labels are set side by side
// without spacing. A title with no space, or with its last one at the very start, comes back whole
// with an empty second part.
std::pair<QString, QString> ordersTitleParts(const QString& title)
{
    const int space = title.lastIndexOf(QLatin1Char(' '));
    if (space <= 0)
        return {title, QString()};
    return {title.left(space), title.mid(space) + QStringLiteral("....")};
}

// ---- OrdersPage

OrdersPage::OrdersPage(const BlocFactory& makeBloc, OrdersPageArgs args, OrdersPageParts parts, QWidget* parent)
    : OrdersPage(makeBloc(), ordersStartEvents(args), std::move(parts), parent)
{
}

// Takes over the container of the page it replaces and sends no start events, so the lists, the
// search and the selection stay as they are. The flag on the old page is cleared after this page
// is fully built; if building throws, the old page still closes the container.
OrdersPage::OrdersPage(OrdersPage& replaced, OrdersPageParts parts, QWidget* parent)
    : OrdersPage(replaced.m_bloc, {}, std::move(parts), parent)
{
    // The replaced page goes after the event; the container must stay open for this one.
    replaced.m_closesBloc = false;
}

OrdersPage::OrdersPage(std::shared_ptr<OrdersBloc> bloc, const std::vector<OrdersEvent::Variant>& start,
                       OrdersPageParts parts, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    // Fake time must reach every timed piece of the page; a page without it is a wiring fault.
    if (!parts.clock || !parts.timers)
        throw std::logic_error("OrdersPage: built without the app's clock and timers");
    setObjectName(QStringLiteral("ordersPage"));
    // Set before the parts are moved into their shared, constant form. The navigator is looked up
    // when the button is pressed, as the page may not be in its final place in the tree yet.
    if (!parts.onBack)
        parts.onBack = [this] {
            if (auto* nav = Navigator::of(this))
                nav->maybePop();
        };
    // The start requests enter the container before the screens exist, so they come ahead of any
    // event that a screen adds while being built.
    for (const auto& e : start)
        addEvent(*m_bloc, e);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_shell = new OrdersV2Shell(m_bloc, std::make_shared<const OrdersPageParts>(std::move(parts)), this);
    l->addWidget(m_shell);
}

// Qt deletes child widgets in the base destructor, which runs after this body. The shell is
// therefore deleted by hand, so that no screen is left listening when close() runs.
OrdersPage::~OrdersPage()
{
    // The screens go before the container they read; the container ends with its page, or
    // with the rebuilt page that took it over.
    delete m_shell;
    if (m_closesBloc)
        m_bloc->close();
}

// ---- OrdersV2Shell

OrdersV2Shell::OrdersV2Shell(std::shared_ptr<OrdersBloc> bloc, std::shared_ptr<const OrdersPageParts> parts, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_parts(std::move(parts))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    choose(ui::windowWidth(this));
}

// Rebuilds when the width crosses the limit between the two forms; other size changes return
// early. The old shell is deleted before the new one is made, so the two do not listen to the
// container together. Dataset, tab and search live in the container and carry over, while what the
// widgets held themselves, such as a scroll position, is lost.
void OrdersV2Shell::choose(double width)
{
    const bool wide = ordersUseWideShell(width);
    // `m_built` lets the first call through, when `m_wide` does not describe any shell yet.
    if (m_built && wide == m_wide)
        return;
    m_built = true;
    m_wide = wide;
    if (m_current) {
        layout()->removeWidget(m_current);
        delete m_current;
    }
    m_current = wide ? static_cast<QWidget*>(new OrdersWideShell(m_bloc, m_parts, this))
                     : static_cast<QWidget*>(new OrdersMobileShell(m_bloc, m_parts, this));
    layout()->addWidget(m_current);
}

void OrdersV2Shell::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    choose(ui::windowWidth(this));
}

// The constructor may have measured before the widget had its final window, so the width is
// checked again once it is shown.
void OrdersV2Shell::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    choose(ui::windowWidth(this));
}

// ---- OrdersTitleBar

OrdersTitleBar::OrdersTitleBar(std::shared_ptr<OrdersBloc> bloc, QWidget* parent) : QWidget(parent), m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("ordersTitleBar"));
    const auto& theme = ui::themeOf(this);
    const auto pad = ui::horizontalSpacingForDevice(ui::deviceClassWith(this));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(pad.left()), 12, int(pad.right()), 12);
    row->setSpacing(12);

    const auto [first, rest] = ordersTitleParts(ui::tx(this, "Orders List", "قائمة الطلبات"));
    auto* title = new QWidget(this);
    title->setObjectName(QStringLiteral("ordersTitle"));
    auto* tl = new QHBoxLayout(title);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    const QFont big = theme.font(ui::TextRole::titleLarge);
    auto* a = plainLabel(first, title);
    a->setObjectName(QStringLiteral("ordersTitleLead"));
    a->setFont(big);
    a->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.onSurface.name(QColor::HexArgb)));
    tl->addWidget(a);
    if (!rest.isEmpty()) {
        auto* b = plainLabel(rest, title);
        b->setObjectName(QStringLiteral("ordersTitleRest"));
        b->setFont(big);
        b->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.primary.name(QColor::HexArgb)));
        tl->addWidget(b);
    }
    row->addWidget(title);
    row->addStretch(1);

    m_datasetHost = new QWidget(this);
    auto* dl = new QHBoxLayout(m_datasetHost);
    dl->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_datasetHost);
    row->addWidget(new OrdersViewToggle(m_bloc, this));
    // Called once before connecting, so the bar is complete from the start and does not wait for a
    // state change.
    syncView();
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { syncView(); });
}

QWidget* OrdersTitleBar::datasetToggle() const
{
    return m_dataset;
}

// Runs on each state change and returns while the view is the one last drawn. The kitchen view has
// no dataset toggle, and its host is hidden so the row keeps no gap for it. Any other change of
// view replaces the toggle with a new one.
void OrdersTitleBar::syncView()
{
    const OrderView view = m_bloc->state().scope().view;
    if (m_view == view)
        return;
    m_view = view;
    if (m_dataset) {
        m_datasetHost->layout()->removeWidget(m_dataset);
        delete m_dataset;
    }
    if (view != OrderView::kitchen) {
        m_dataset = new OrdersDatasetToggle(m_bloc, m_datasetHost);
        m_datasetHost->layout()->addWidget(m_dataset);
    }
    m_datasetHost->setVisible(view != OrderView::kitchen);
}

void OrdersTitleBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ui::themeOf(this).surfaces().card);
}

// ---- OrdersSplit

OrdersSplit::OrdersSplit(std::shared_ptr<OrdersBloc> bloc, std::shared_ptr<const OrdersPageParts> parts, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("ordersSplit"));
    // Set before sync(), which hands the bodies a pointer to this page window.
    m_pageWindow.pageSize = OrdersBloc::kPageSize;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    sync();
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { sync(); });
}

// Swaps the body when the view changes. The page window belongs to the split and not to a body, so
// the table and the cards view work on the same one and a switch between them keeps it.
void OrdersSplit::sync()
{
    const OrderView view = m_bloc->state().scope().view;
    if (m_view == view)
        return;
    m_view = view;
    if (m_body) {
        layout()->removeWidget(m_body);
        delete m_body;
    }
    const OrdersBodyContext ctx{m_bloc, &m_pageWindow};
    // Each case must leave a widget in `m_body`, as it is added to the layout right after.
    // bodyOr() sees to that even when the parts bring no factory.
    switch (view) {
    case OrderView::kitchen:
        m_body = bodyOr(m_parts->kitchenView, ctx, QStringLiteral("ordersKitchenView"), this);
        break;
    case OrderView::table:
        m_body = bodyOr(m_parts->tableView, ctx, QStringLiteral("ordersTableView"), this);
        break;
    case OrderView::cards: {
        const QColor card = ui::themeOf(this).surfaces().card;
        ui::SplitViewOptions o;
        o.leftFlex = 3;
        o.rightFlex = 4;
        o.gap = 12;
        o.leftPadding = QMarginsF(0, 0, 0, 0);
        o.leftDecoration = ui::buildDesktopPaneDecoration(card);
        o.rightDecoration = ui::buildDesktopPaneDecoration(card);
        // Built inside this page, so what they resolve while being built (language, theme)
        // is the window's, before the split view takes them over.
        auto* split = new ui::DesktopSplitView(bodyOr(m_parts->listPane, ctx, QStringLiteral("ordersListPane"), this),
                                               bodyOr(m_parts->detailPane, ctx, QStringLiteral("ordersDetailPane"), this),
                                               o, this);
        split->setObjectName(QStringLiteral("ordersCardsView"));
        split->setContentsMargins(12, 12, 12, 12);
        m_body = split;
        break;
    }
    }
    layout()->addWidget(m_body);
}

// ---- OrdersWideShell

OrdersWideShell::OrdersWideShell(std::shared_ptr<OrdersBloc> bloc, std::shared_ptr<const OrdersPageParts> parts, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("ordersWideShell"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    ui::WideAppBar::Params bar;
    bar.onBack = parts->onBack;
    bar.showSearch = true;
    bar.showLanguage = true;
    bar.showDarkMode = true;
    col->addWidget(new ui::WideAppBar(std::move(bar), this));
    m_titleBar = new OrdersTitleBar(m_bloc, this);
    col->addWidget(m_titleBar);
    // Holds the place of the tabs between the title bar and the split. The tabs come and go with
    // the view, and adding them to the outer column directly would put them below the footer.
    m_tabsHost = new QVBoxLayout;
    m_tabsHost->setContentsMargins(0, 0, 0, 0);
    col->addLayout(m_tabsHost);
    m_split = new OrdersSplit(m_bloc, parts, this);
    col->addWidget(m_split, 1);
    auto* footer = new ui::AppWideFooter([this] { reload(); }, {}, {}, this);
    footer->setObjectName(QStringLiteral("ordersFooter"));
    footer->setToolTip(ui::tx(this, "Orders", "الطلبات"));
    col->addWidget(footer);
    syncTabs();
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { syncTabs(); });
}

// Asks for the config as well as the list, so changed status definitions arrive too. The `true` is
// what every reload on this page passes, where the first load passes false.
void OrdersWideShell::reload()
{
    addEvent(*m_bloc, OrdersEvent::LoadConfig{});
    addEvent(*m_bloc, OrdersEvent::LoadTab{std::nullopt, std::nullopt, true});
}

// Status tabs belong to the table and cards views. In the kitchen view the host layout stays empty
// and takes no height.
void OrdersWideShell::syncTabs()
{
    const OrderView view = m_bloc->state().scope().view;
    if (m_tabsView == view)
        return;
    m_tabsView = view;
    if (m_tabs) {
        m_tabsHost->removeWidget(m_tabs);
        delete m_tabs;
    }
    if (view != OrderView::kitchen) {
        m_tabs = new OrdersStatusTabs(m_bloc, this);
        m_tabsHost->addWidget(m_tabs);
    }
}

void OrdersWideShell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), pageBackground(this));
}

// ---- OrdersMobileScrollableList

qint64 compactRowKey(const OrderEntity& order)
{
    return order.id * 2 + (order.type == OrderType::subOrder ? 1 : 0);
}

// Shows the loaded orders as cards under day dividers and asks for further pages near the end. The
// language is read once here and used for each day label, so a list built for one language keeps
// it.
OrdersMobileScrollableList::OrdersMobileScrollableList(std::shared_ptr<OrdersBloc> bloc,
                                                       std::shared_ptr<const OrdersPageParts> parts, QList<OrderPtr> orders,
                                                       bool isLoadingMore, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_parts(std::move(parts)), m_isLoadingMore(isLoadingMore),
      m_arabic(arabicAt(parent ? parent : this))
{
    setObjectName(QStringLiteral("ordersMobileScrollableList"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    OrdersCompactRows::Binding b;
    // The key tells which order a row stands for, while `same` below tells whether its card can
    // stay. An order with a known key but a new object gets a new card in the same row.
    b.key = [](const OrderPtr& o) { return compactRowKey(*o); };
    // A live change hands a changed order over as a new object; the others keep theirs.
    b.same = [](const OrderPtr& a, const OrderPtr& b) { return a.get() == b.get(); };
    // The slice's compact card is built from its order and cannot be shown another one.
    b.make = [this](const OrderPtr& o, const ui::ListRowState&, QWidget* parent) { return newCard(o, parent); };
    // Rows are grouped by label text, so orders next to each other with equal labels share one
    // divider.
    b.section = [this](const OrderPtr& o) { return dayOf(o); };
    b.makeDivider = [](const QString& day, QWidget* parent) { return dayDivider(day, parent); };
    // The first day has no divider.
    b.firstDivider = false;
    ui::RowListView::Options o;
    o.padding = QMargins(0, 4, 0, 16);
    o.spacing = 10;
    o.estimatedHeight = 150;
    o.spinnerSize = 24;
    // Parented before its rows read the theme, so they find the window's.
    m_rows = new OrdersCompactRows(std::move(b), o, this);
    m_rows->setObjectName(QStringLiteral("ordersMobileScroll"));
    col->addWidget(m_rows, 1);
    // The first orders go in before the scroll bar is connected, so value changes made by this
    // first fill do not ask for a further page.
    setOrders(orders, isLoadingMore);
    connect(m_rows->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { onScroll(v, m_rows->verticalScrollBar()->maximum()); });
    connect(m_rows, &ui::RowListView::laidOut, this, [this] { askWhenShort(); });
    // The indicator turns until the reload answers (see refresh()).
    m_pull = new ui::PullToRefresh(m_rows, {[this] { refresh(); }, ui::PullToRefresh::kThresholdPx, false});
}

// Qt would cut this connection in the base destructor, by which time the members that endRefresh()
// uses are gone. Cutting it here rules out a late call.
OrdersMobileScrollableList::~OrdersMobileScrollableList()
{
    QObject::disconnect(m_refreshWatch);
}

// The tap callback must exist before the card, because the card factory takes it as an argument.
// It reaches the card through a shared pointer that is filled in afterwards. That pointer turns
// null when the card is deleted, and a late tap then does nothing.
QWidget* OrdersMobileScrollableList::newCard(const OrderPtr& order, QWidget* parent)
{
    auto shown = std::make_shared<QPointer<QWidget>>();
    auto open = [this, shown, order] {
        if (*shown)
            openOrder(*shown, order);
    };
    // A factory that is absent or returns null leads to the plain card, so the list gets a widget
    // for each order.
    QWidget* card = m_parts->compactCard ? m_parts->compactCard(order, open, parent) : nullptr;
    if (!card)
        card = defaultCompactCard(order, parent);
    *shown = card;
    new CardTapFilter(card, open);
    return card;
}

// Labels of days before today are kept per day, so fifty orders of one past day work the label out
// once. This relies on a past day's label depending on the day alone. Today's labels can differ
// from order to order and are asked for each time, as are those of an invalid or later date.
// Without a clock `m_today` is null, no day comes before it, and nothing is kept.
QString OrdersMobileScrollableList::dayOf(const OrderPtr& order)
{
    const auto labelOf = [&] {
        return m_parts->dayLabel ? m_parts->dayLabel(*order, m_arabic) : defaultDayLabel(*order, m_arabic);
    };
    const QDate day = localDay(order->createdAt);
    QString label;
    if (day.isValid() && day < m_today) {
        const auto known = m_dayLabels.constFind(day);
        label = known != m_dayLabels.cend() ? *known : *m_dayLabels.insert(day, labelOf());
    } else {
        label = labelOf();
    }
    return label;
}

void OrdersMobileScrollableList::setOrders(const QList<OrderPtr>& orders, bool isLoadingMore)
{
    // Labels such as "10 min ago" move with the time: the list reads every order's again. Else
    // it keeps each order's and asks only for the changed ones.
    const qint64 minute = m_parts->clock ? m_parts->clock->nowMs() / 60000 : 0;
    // Whole minutes are compared: 125000 ms and 179999 ms both give 2, and 180000 ms gives 3.
    // Several updates within one minute thus reuse the labels. Passing midnight is a change of
    // minute too, so `m_today` moves on here and yesterday's labels can be kept from then on. No
    // timer runs for this; labels move when orders are set.
    if (minute != m_daysMinute) {
        m_rows->sectionsChanged();
        m_dayLabels.clear();
        m_daysMinute = minute;
        m_today = m_parts->clock ? localDay(m_parts->clock->now()) : QDate();
    }
    m_isLoadingMore = isLoadingMore;
    // The spinner row only while a next page loads; the list's own paging is not used, the
    // reach and spacing of onScroll() decide when to ask.
    m_rows->setPaging(isLoadingMore, isLoadingMore);
    m_rows->setEntries(orders);
}

// The row widgets include the day dividers, which are left out here.
QList<QWidget*> OrdersMobileScrollableList::cards() const
{
    QList<QWidget*> out;
    for (QWidget* w : m_rows->rowWidgets())
        if (!qobject_cast<OrderDayDivider*>(w))
            out << w;
    return out;
}

// Rows that are not orders are counted as dividers: 12 rows for 10 orders give 2.
int OrdersMobileScrollableList::dividerCount() const
{
    return m_rows->count() - int(m_rows->entries().size());
}

// Asks for the next page and returns true if it did. It refuses while a page is loading, while the
// offset is further than the reach from the end, and within the spacing after the last request. An
// offset exactly at the reach is accepted.
bool OrdersMobileScrollableList::onScroll(int offset, int maxExtent)
{
    if (m_isLoadingMore)
        return false;
    if (offset < maxExtent - kLoadMoreReachPx)
        return false;
    // The monotonic clock is used so that a change of the device's time neither blocks the
    // requests nor lets them through early.
    const qint64 now = m_parts->clock->monotonicMs();
    if (m_lastLoadMoreAt && now - *m_lastLoadMoreAt < kLoadMoreSpacingMs)
        return false;
    // Noted when the event is queued and not when it is handled, so further scroll steps in the
    // same burst are held back before the loading state arrives.
    m_lastLoadMoreAt = now;
    sendAfterFrame(this, m_bloc, OrdersEvent::LoadMore{});
    return true;
}

void OrdersMobileScrollableList::askWhenShort()
{
    // Rows that end within reach of the top would never be scrolled near their end: the list
    // asks by itself, once for each length it reaches, while more pages remain.
    const QScrollBar* bar = m_rows->verticalScrollBar();
    // With a maximum within the reach, the distance test in onScroll() passes from offset 0 on, so
    // the row count is what stops one length from asking again and again.
    if (m_isLoadingMore || bar->maximum() > kLoadMoreReachPx || m_askedAtCount == m_rows->count())
        return;
    const OrderList list = m_bloc->state().scope().currentList();
    if (!list.isLoaded() || list.hasReachedMax())
        return;
    // The count is noted only if the request went out. One held back by the spacing is tried again
    // at the next layout.
    if (onScroll(bar->value(), bar->maximum()))
        m_askedAtCount = m_rows->count();
}

// A second pull while one is running is ignored, so there is one watch and one timer at a time.
void OrdersMobileScrollableList::refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    // The first state after the reload whose list has answered, or the time-out, closes it.
    m_refreshWatch = connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        // A list that is still loading leaves the indicator turning; both an answer and an error
        // end it.
        const OrderList list = m_bloc->state().scope().currentList();
        if (list.isLoaded() || list.isError())
            endRefresh();
    });
    // Made by the page's own timer source, so the time-out follows fake time as well.
    m_refreshTimer = m_parts->timers->create();
    m_refreshTimer->setSingleShot(true);
    connect(m_refreshTimer.get(), &Timer::timeout, this, [this] { endRefresh(); });
    m_refreshTimer->start(kRefreshTimeoutMs);
    // Added last, once the watch and the timer are in place, so an answer that comes at once is
    // still noticed.
    addEvent(*m_bloc, OrdersEvent::LoadTab{std::nullopt, std::nullopt, true});
}

// Reached from the answer or from the time-out, whichever comes first. The flag makes a second
// call harmless, and the other trigger is taken down here so it cannot end a later refresh.
void OrdersMobileScrollableList::endRefresh()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    QObject::disconnect(m_refreshWatch);
    if (m_refreshTimer)
        m_refreshTimer->stop();
    if (m_pull)
        m_pull->endRefresh();
}

void OrdersMobileScrollableList::openOrder(QWidget* card, const OrderPtr& order)
{
    QPointer<QWidget> guard(card);
    // Waits for the event loop, so the mouse release that led here is finished before the
    // selection changes the screens. The card may be deleted in that gap, and the order is not
    // opened then.
    QTimer::singleShot(0, this, [this, guard, order] {
        if (!guard)
            return;
        // The selection comes first, so the container has the request for this order before the
        // detail page is opened on it.
        addEvent(*m_bloc, OrdersEvent::SelectOrder{order});
        if (!m_parts->openMobileDetail)
            return;
        // Not tied to this card: a language or look switch builds the list again while the
        // order page stays, and its going still clears the selection of the shared container
        // (a closed one ignores it).
        m_parts->openMobileDetail(guard, m_bloc, order, [weak = std::weak_ptr<OrdersBloc>(m_bloc)] {
            if (auto b = weak.lock())
                addEvent(*b, OrdersEvent::ClearSelection{});
        });
    });
}

// ---- OrdersMobileList

OrdersMobileList::OrdersMobileList(std::shared_ptr<OrdersBloc> bloc, std::shared_ptr<const OrdersPageParts> parts, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("ordersMobileList"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Forced, because the members compared in sync() have not been filled from the state yet and
    // might match it by chance.
    sync(true);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { sync(false); });
}

OrdersMobileScrollableList* OrdersMobileList::scrollable() const
{
    return qobject_cast<OrdersMobileScrollableList*>(m_content.data());
}

// Picks what the list area shows: placeholders, an error, an empty notice or the cards. It returns
// early when the dataset, the tab and the list are all unchanged, updates the cards in place when
// it can, and otherwise replaces the whole content.
void OrdersMobileList::sync(bool force)
{
    const OrdersState& s = m_bloc->state();
    const OrderList list = s.scope().currentList();
    const bool sameList = s.activeDataset == m_dataset && s.scope().activeTab == m_tab;
    if (!force && sameList && list == m_list)
        return;
    // A change to the list on screen (a live change, a further page) is laid into it: the cards
    // of unchanged orders and the reader's scroll position stay.
    if (auto* shown = qobject_cast<OrdersMobileScrollableList*>(m_content.data());
        shown && !force && sameList && list.isLoaded() && !list.itemsOrEmpty().isEmpty()) {
        m_list = list;
        shown->setOrders(list.itemsOrEmpty(), list.isLoadingMore());
        return;
    }
    // What is about to be drawn is noted before the building starts, so the next state is compared
    // with this one.
    m_dataset = s.activeDataset;
    m_tab = s.scope().activeTab;
    m_list = list;
    if (m_content) {
        layout()->removeWidget(m_content);
        // The state change may come from the old content itself, such as its retry button, so it
        // is hidden now and deleted once control is back in the event loop.
        m_content->hide();
        m_content->deleteLater();
    }
    QWidget* next = nullptr;
    // An idle list has not been asked for yet and looks the same as one that is loading, so the
    // empty notice does not flash up before the first answer.
    if (list.isLoading() || list.isIdle()) {
        ui::SkeletonListOptions o;
        o.itemCount = 6;
        o.separator = 10;
        o.physics = ui::SkeletonPhysics::never;
        // The builder holds the parts by itself and not through `this`, so it does not depend on
        // the life of this widget.
        auto parts = m_parts;
        o.itemBuilder = [parts](int) -> QWidget* {
            if (parts->compactCardSkeleton)
                return parts->compactCardSkeleton(nullptr);
            return ui::AppSkeleton::box(96, std::nullopt, std::nullopt, 14);
        };
        next = ui::AppSkeleton::list(this, o);
        next->setObjectName(QStringLiteral("ordersMobileShimmer"));
    } else if (list.isError() && m_parts->errorView && list.failure()) {
        next = m_parts->errorView(*list.failure(), [weak = std::weak_ptr<OrdersBloc>(m_bloc)] {
            if (auto b = weak.lock())
                addEvent(*b, OrdersEvent::LoadTab{std::nullopt, std::nullopt, true});
        }, this);
        next->setObjectName(QStringLiteral("ordersMobileError"));
    } else if (list.isError()) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("ordersMobileError"));
        auto* col = new QVBoxLayout(box);
        // With one part of the free space above and two below, the message sits about a third of
        // the way down.
        col->addStretch(1);
        // The message in the reader's language, never the failure's log line.
        auto* msg = plainLabel(list.failure() ? ui::kitEnv(this)->text(list.failure()->exception.message()) : QString(), box);
        msg->setWordWrap(true);
        msg->setAlignment(Qt::AlignCenter);
        msg->setStyleSheet(QStringLiteral("color: %1;").arg(ui::themeOf(this).scheme.onSurfaceVariant.name(QColor::HexArgb)));
        col->addWidget(msg);
        auto* retry = new ui::AppActionButton(ui::tx(this, "Re-try", "إعادة المحاولة"), box);
        retry->setObjectName(QStringLiteral("ordersRetry"));
        // Holds the container weakly, so a button waiting for deletion neither keeps it alive nor
        // reaches it after it has gone.
        retry->setOnPressed([weak = std::weak_ptr<OrdersBloc>(m_bloc)] {
            if (auto b = weak.lock())
                addEvent(*b, OrdersEvent::LoadTab{std::nullopt, std::nullopt, true});
        });
        col->addWidget(retry, 0, Qt::AlignHCenter);
        col->addStretch(2);
        next = box;
    } else if (list.itemsOrEmpty().isEmpty()) {
        // An empty result reads differently after a search than in a tab without orders. Blank
        // search text counts as no search.
        const bool searching = !s.scope().search.trimmed().isEmpty();
        // Unlike the error view, this part may return null to leave the notice to the built-in
        // one.
        next = m_parts->emptyView ? m_parts->emptyView(searching, this) : nullptr;
        if (!next) {
            auto* box = new QWidget(this);
            auto* col = new QVBoxLayout(box);
            col->addStretch(1);
            auto* msg = plainLabel(searching ? ui::tx(this, "No results", "لا توجد نتائج") : ui::tx(this, "No orders", "لا توجد طلبات"), box);
            msg->setAlignment(Qt::AlignCenter);
            msg->setStyleSheet(QStringLiteral("color: %1;").arg(ui::themeOf(this).scheme.onSurfaceVariant.name(QColor::HexArgb)));
            col->addWidget(msg);
            col->addStretch(2);
            next = box;
        }
        next->setObjectName(QStringLiteral("ordersMobileEmpty"));
    } else {
        next = new OrdersMobileScrollableList(m_bloc, m_parts, list.itemsOrEmpty(), list.isLoadingMore(), this);
    }
    m_content = next;
    layout()->addWidget(next);
}

// ---- OrdersMobileShell

OrdersMobileShell::OrdersMobileShell(std::shared_ptr<OrdersBloc> bloc, std::shared_ptr<const OrdersPageParts> parts,
                                     QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("ordersMobileShell"));
    // The background is not in a layout of the shell; resizeEvent() gives it its size. The column
    // is laid out on the background, so the tabs and the list are its children.
    m_background = new ui::AppGradientBackground(this);
    auto* col = new QVBoxLayout(m_background);
    const auto pad = ui::HorizontalPadding(this).getHorizontalPadding();
    col->setContentsMargins(int(pad.left()), 0, int(pad.right()), 0);
    col->setSpacing(6);
    col->addSpacing(120);
    col->addWidget(new OrdersCompactDatasetTabs(m_bloc, m_background));
    col->addWidget(new OrdersCompactStatusBadges(m_bloc, m_background));
    // The result count is optional twice over: the part may be absent, and it may return null for
    // nothing to show.
    if (parts->resultCount)
        if (QWidget* count = parts->resultCount(m_bloc, m_background))
            col->addWidget(count);
    m_list = new OrdersMobileList(m_bloc, parts, m_background);
    col->addWidget(m_list, 1);

    ui::CompactAppBar::Params bar;
    bar.title = ui::tx(this, "Orders", "الطلبات");
    bar.centerTitle = true;
    bar.onBack = parts->onBack;
    bar.frosted = false;
    bar.searchHint = ui::tx(this, "search", "بحث");
    // Taken from the state, so a search stays in the field when the shell is built again after a
    // change of width.
    bar.searchText = m_bloc->state().scope().search;
    bar.timers = parts->timers;
    bar.onSearch = [weak = std::weak_ptr<OrdersBloc>(m_bloc)](const QString& text) {
        if (auto b = weak.lock())
            addEvent(*b, OrdersEvent::SearchOrders{text});
    };
    bar.onFilter = [this, parts] {
        // Checked at the press, so without a filter part the button does nothing.
        if (parts->openCompactFilter)
            parts->openCompactFilter(this, m_bloc);
    };
    // The bar lies over the body, whose first 120 pixels leave room for it.
    m_appBar = new ui::CompactAppBar(std::move(bar), this);
    // Siblings are drawn in stacking order, and the bar must stay above the background that fills
    // the whole shell.
    m_appBar->raise();
}

OrdersMobileShell::~OrdersMobileShell() = default;

// Stands in for a layout, since the bar has to overlap the body: the background fills the shell,
// and the bar spans its width at the height it prefers.
void OrdersMobileShell::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_background->setGeometry(rect());
    m_appBar->setGeometry(0, 0, width(), m_appBar->preferredHeight());
}

} // namespace tavrin::orders
