#include "features/delivery/view/page/orders_delivery_page.h"

#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/json_reader.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "features/delivery/view/cards/delivery_carousel_cards.h"
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "features/delivery/view/detail/delivery_detail_pane.h"
#include "features/delivery/view/list/delivery_list_model.h"
#include "features/delivery/view/modals/order_filters_modal.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;

// The attendance prompt is one for the whole app: a second page never opens another.
bool g_promptShowing = false;

QString tx(const QWidget* w, const char* en, const char* ar)
{
    return ui::kitEnv(w)->tx(QString::fromUtf8(en), QString::fromUtf8(ar));
}

} // namespace

namespace {

bool holdsGroup(const QList<DeliveryListEntry>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const DeliveryListEntry& r) { return std::holds_alternative<SubGroup>(*r.entry); });
}

} // namespace

DeliveryListKey listKeyOf(const BaseOrder& entry)
{
    if (const auto* o = std::get_if<Order>(&entry))
        return {o->id, {}};
    return {-1, std::get<SubGroup>(entry).referenceNumber};
}

DeliveryOrdersList::DeliveryOrdersList(std::shared_ptr<OrdersDeliveryBloc> bloc, bool inSplitView, const Clock& clock,
                                       TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_inSplitView(inSplitView), m_clock(clock), m_timers(timers)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    DeliveryListView::Binding b;
    b.key = [](const DeliveryListEntry& e) { return listKeyOf(*e.entry); };
    b.kind = [](const DeliveryListEntry& e) { return std::holds_alternative<Order>(*e.entry) ? 0 : 1; };
    b.create = [this](int kind, QWidget* parent) -> QWidget* {
        if (kind == 0)
            return new DeliveryOrderCard(m_clock, m_timers, parent);
        return new DeliveryGroupCard(parent);
    };
    b.bind = [this](QWidget* card, const DeliveryListEntry& e, const ui::ListRowState&) { bindCard(card, e); };
    ui::RowListView::Options o;
    o.spacing = 12;
    o.estimatedHeight = 180;
    m_list = new DeliveryListView(b, o, this);
    m_list->setObjectName(QStringLiteral("deliveryOrdersList"));
    // The page's own surface shows between the cards.
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_list);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { sync(); });
    sync();
}

QList<QWidget*> DeliveryOrdersList::cards() const { return m_list->rowWidgets(); }
QString DeliveryOrdersList::emptyText() const { return m_empty ? m_emptyText : QString(); }
QAbstractScrollArea* DeliveryOrdersList::scrollArea() const { return m_list; }
const QList<DeliveryListEntry>& DeliveryOrdersList::entries() const { return m_list->entries(); }
int DeliveryOrdersList::cardsMade() const { return m_list->rowsMade(); }
int DeliveryOrdersList::cardsRebound() const { return m_list->rowsRebound(); }
QWidget* DeliveryOrdersList::cardOf(const BaseOrder& entry) const { return m_list->widgetFor(listKeyOf(entry)); }

void DeliveryOrdersList::sync()
{
    const OrdersDeliveryState& s = m_bloc->state();
    // Only what the list shows decides a change; a new selection alone re-marks the cards in place.
    if (m_shown && m_shown->activeOrders == s.activeOrders && m_shown->activeSearch == s.activeSearch
        && m_shown->ordersWithAction == s.ordersWithAction && m_shown->ordersWithoutAction == s.ordersWithoutAction) {
        if (m_shown->selectedOrder != s.selectedOrder) {
            m_shown = s;
            markSelection(s);
        }
        return;
    }
    const bool sameRows = m_shown && m_shown->activeOrders == s.activeOrders && m_shown->activeSearch == s.activeSearch;
    m_shown = s;
    // The shown list is the same and no group needs its on-site order looked up again in the
    // changed lists: the rows stand as they are.
    if (sameRows && !holdsGroup(m_list->entries()))
        return;
    m_empty = nullptr;
    m_placeholder = !s.activeOrders.isLoaded();
    if (m_placeholder) {
        // The cards stay behind the placeholder: a search that ends on the same orders finds them there.
        auto* shimmer = new QWidget;
        auto* col = new QVBoxLayout(shimmer);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(12);
        for (int i = 0; i < 3; ++i)
            col->addWidget(new ui::SkeletonBox(std::nullopt, 120, 12, ui::SkeletonShape::rectangle, std::nullopt, shimmer));
        col->addStretch(1);
        m_list->showRegion(shimmer);
        return;
    }
    QList<DeliveryListEntry> shown;
    const BaseOrders entries = shownEntries(s.activeOrders.list);
    shown.reserve(entries.size());
    for (const BaseOrders::Entry& e : entries.entries()) {
        std::shared_ptr<const Order> main;
        if (const auto* g = std::get_if<SubGroup>(e.get()))
            if (std::optional<Order> found = onSiteMainFor(*g, s.ordersWithAction, s.ordersWithoutAction))
                main = std::make_shared<const Order>(std::move(*found));
        shown.append({e, std::move(main)});
    }
    m_list->setEntries(shown);
    if (shown.isEmpty()) {
        // A search that found nothing and an empty day each have their own drawing.
        QString drawing;
        if (s.activeSearch) {
            m_emptyText = tx(this, "No Results Found", "لم يتم العثور على نتائج للبحث");
            drawing = QStringLiteral("assets/icons/no_search_result.json");
        } else {
            m_emptyText = tx(this, "No assigned orders available at the moment", "لا توجد طلبات متاحة حالياً");
            drawing = QStringLiteral("assets/icons/doodle_empty_order_box.json");
        }
        m_empty = new ui::AppFeedbackState(m_emptyText, drawing, false, {}, 80);
        m_list->showRegion(m_empty);
        return;
    }
    m_list->showRegion(nullptr);
    markSelection(s);
}

void DeliveryOrdersList::markSelection(const OrdersDeliveryState& s)
{
    for (QWidget* card : m_list->rowWidgets()) {
        if (auto* order = qobject_cast<DeliveryOrderCard*>(card))
            order->setSelected(selectedOrderIn(s, order->order().id));
        else if (auto* group = qobject_cast<DeliveryGroupCard*>(card))
            group->setSelectedSubOrder(selectedSubOrderIn(s));
    }
}

bool DeliveryOrdersList::selectedOrderIn(const OrdersDeliveryState& s, qint64 id) const
{
    return m_inSplitView && s.selectedOrder && std::holds_alternative<Order>(*s.selectedOrder)
        && std::get<Order>(*s.selectedOrder).id == id;
}

std::optional<qint64> DeliveryOrdersList::selectedSubOrderIn(const OrdersDeliveryState& s) const
{
    if (m_inSplitView && s.selectedOrder && std::holds_alternative<SubOrder>(*s.selectedOrder))
        return std::get<SubOrder>(*s.selectedOrder).id;
    return std::nullopt;
}

void DeliveryOrdersList::bindCard(QWidget* card, const DeliveryListEntry& row)
{
    const OrdersDeliveryState& s = m_bloc->state();
    const BaseOrder& entry = *row.entry;
    if (const auto* order = std::get_if<Order>(&entry)) {
        auto* c = static_cast<DeliveryOrderCard*>(card);
        c->bind(*order, selectedOrderIn(s, order->id));
        c->onTap = [this, id = order->id] {
            // The card's order as the list holds it now.
            for (const DeliveryListEntry& e : m_list->entries())
                if (const auto* o = std::get_if<Order>(e.entry.get()); o && o->id == id)
                    return tapOrder(*o);
        };
        return;
    }
    const auto& group = std::get<SubGroup>(entry);
    static_cast<DeliveryGroupCard*>(card)->bind(group, selectedSubOrderIn(s), headerActionFor(row.onSiteMain ? std::optional<Order>(*row.onSiteMain) : std::nullopt),
                                                [this](const SubOrder& sub) { tapSubOrder(sub); });
}

void DeliveryOrdersList::tapOrder(const Order& o)
{
    addEvent(*m_bloc, E::SelectOrder{o});
    if (o.isOnSite() && o.subOrders.isEmpty())
        addEvent(*m_bloc, E::ListActiveOrders{});
    if (m_inSplitView)
        return;
    if (auto* nav = Navigator::of(this))
        o.isOnSite() ? nav->push(AppRoute::ordersDeliveryOnSite, OnSiteOrderDetailsArgs{o})
                     : nav->push(AppRoute::ordersDeliveryDetails, OrderDetailsPageArgs{o, std::nullopt});
}

std::function<void()> DeliveryOrdersList::headerActionFor(const std::optional<Order>& main) const
{
    if (!main)
        return {};
    auto weak = std::weak_ptr<OrdersDeliveryBloc>(m_bloc);
    return [this, weak, m = *main] {
        if (m_inSplitView) {
            if (auto bloc = weak.lock())
                addEvent(*bloc, E::SelectOrder{m});
        } else if (auto* nav = Navigator::of(const_cast<DeliveryOrdersList*>(this))) {
            nav->push(AppRoute::ordersDeliveryOnSite, OnSiteOrderDetailsArgs{m});
        }
    };
}

void DeliveryOrdersList::tapSubOrder(const SubOrder& sub)
{
    addEvent(*m_bloc, E::SelectOrder{sub});
    if (m_inSplitView)
        return;
    // The details lie under the delivery page: the location is replaced, not pushed.
    if (auto* nav = Navigator::of(this))
        nav->go(AppRoute::ordersDeliveryDetails, OrderDetailsPageArgs{std::nullopt, sub});
}

OrdersDeliveryPage::OrdersDeliveryPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<DeliveryRealtimeService> realtime,
                                       DeliveryPageServices services, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_realtime(std::move(realtime)), m_services(std::move(services))
{
    if (!m_services.clock || !m_services.timers)
        throw std::logic_error("the delivery page needs the app's clock and timers");
    if (m_realtime)
        m_realtime->hold();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_reportedList = m_bloc->state().activeOrders;
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        syncTabs();
        syncFilter();
        syncResultCount();
        syncPull();
        reportFailure();
    });
}

OrdersDeliveryPage::~OrdersDeliveryPage()
{
    if (m_realtime)
        m_realtime->release();
}

bool OrdersDeliveryPage::event(QEvent* e)
{
    // Shown for the first time: the shell for the width it is about to take. Inside a parent its
    // layout has not given it that width yet; the parent's is it, so the page is not built for a
    // narrow placeholder first and again for its real width.
    if (e->type() == QEvent::Polish && !m_built)
        buildShell((parentWidget() && !isWindow() ? parentWidget()->width() : width()) >= kWideFrom);
    return QWidget::event(e);
}

void OrdersDeliveryPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const bool wide = e->size().width() >= kWideFrom;
    if (!m_built || wide != m_wide)
        buildShell(wide);
}

void OrdersDeliveryPage::takeOver(const OrdersDeliveryPage& replaced)
{
    m_carriedSearch = replaced.m_search ? replaced.m_search->editor()->text() : replaced.m_carriedSearch;
}

void OrdersDeliveryPage::refresh()
{
    addEvent(*m_bloc, E::Initialize{true, {OrderTarget::all}});
    addEvent(*m_bloc, E::ListActiveOrders{});
}

QWidget* OrdersDeliveryPage::titleBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 8, 24, 8);
    // The last word and four full stops in the primary colour.
    const QString title = tx(this, "Order Delivery", "توصيل الطلبات");
    const qsizetype blank = title.lastIndexOf(QLatin1Char(' '));
    auto* first = plainText(blank > 0 ? title.left(blank) : title, bar);
    row->addWidget(first);
    if (blank > 0) {
        auto* rest = plainText(title.mid(blank) + QStringLiteral("...."), bar);
        ui::setLabelColor(rest, ui::kitEnv(this)->theme().scheme.primary);
        row->addWidget(rest);
    }
    row->addStretch(1);
    const auto button = [this, bar](ui::Glyph glyph, const QString& tip, const char* name, std::function<void()> action) {
        auto* b = ui::WideAppBar::buildIconButton(glyph, std::move(action), tip, false, false, ui::kitEnv(this), bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(tip);
        return b;
    };
    // The scan page stays open for the next code.
    row->addWidget(button(ui::Glyph::qrCode, tx(this, "Scan Order", "امسح الطلب"), "deliveryScanButton",
                          [this] { push(AppRoute::ordersDeliveryScan, false); }));
    row->addWidget(button(ui::Glyph::wallet, tx(this, "Wallet balance", "رصيد المحفظة"), "deliveryWalletButton",
                          [this] { push(AppRoute::ordersDeliveryWallet); }));
    return bar;
}

void OrdersDeliveryPage::push(AppRoute route, std::any extra)
{
    if (auto* nav = Navigator::of(this))
        nav->push(route, std::move(extra));
}

void OrdersDeliveryPage::goLanding()
{
    if (auto* nav = Navigator::of(this))
        nav->go(AppRoute::landing);
}

QWidget* OrdersDeliveryPage::searchRow(bool wide, QWidget* parent)
{
    ui::AppSearchBar::Options o;
    o.hintText = tx(this, "Search…", "بحث…");
    o.semanticLabel = tx(this, "Search by orderId or Customer name", "ابحث برقم الطلب أو اسم العميل");
    o.timers = m_services.timers;
    // The wide field waits for typing to pause; the compact one leaves the wait to the container.
    o.debounceMs = wide ? kSearchDebounceMs : 0;
    o.onChanged = [this](const QString& text) { addEvent(*m_bloc, E::SearchOrder{text.trimmed()}); };
    o.onSubmitted = [this](const QString& text) { addEvent(*m_bloc, E::SearchOrder{text.trimmed()}); };
    o.onCleared = [this] { addEvent(*m_bloc, E::ReturnLocalList{}); };
    if (!wide)
        o.onTap = [this] {
            if (m_search && m_search->editor()->text().trimmed().isEmpty())
                addEvent(*m_bloc, E::Initialize{false, {OrderTarget::selectedStatus}});
        };
    m_search = new ui::AppSearchBar(o, nullptr, parent);
    if (!m_carriedSearch.isEmpty()) {
        // The container already searched it: the text is shown, not sent again.
        const QSignalBlocker quiet(m_search->editor());
        m_search->editor()->setText(std::exchange(m_carriedSearch, QString()));
        m_search->reporter().setLastReported(m_search->editor()->text());
    }
    // The filters open beside the search, over the container's current filters and choices.
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    m_search->setParent(row);
    line->addWidget(m_search, 1);
    m_filter = new DeliveryFilterButton(wide, [this] {
        std::weak_ptr<OrdersDeliveryBloc> weak = m_bloc;
        openOrderFilters(this, m_bloc->state(), [weak](const OrderFilters& f) {
            if (auto bloc = weak.lock())
                addEvent(*bloc, E::ApplyFilters{f});
        });
    }, row);
    m_filterShown.reset();
    line->addWidget(m_filter, 0, Qt::AlignVCenter);
    return row;
}

void OrdersDeliveryPage::buildShell(bool wide)
{
    m_built = true;
    m_wide = wide;
    if (m_shell)
        m_shell->deleteLater();
    m_tabs.clear();
    m_tabsShown.reset();
    m_shell = new QWidget(this);
    auto* col = new QVBoxLayout(m_shell);
    col->setContentsMargins(0, 0, 0, 0);
    if (wide) {
        // The kit's bar in its search layout; its back control leads to the landing.
        ui::WideAppBar::Params bar;
        bar.showSearch = true;
        bar.showLanguage = true;
        bar.showDarkMode = true;
        col->addWidget(new ui::WideAppBar(std::move(bar), m_shell));
        col->addWidget(titleBar(m_shell));
    } else {
        ui::CompactAppBar::Params bar;
        bar.title = tx(this, "Order Delivery", "توصيل الطلبات");
        bar.onBack = [this] { goLanding(); };
        bar.timers = m_services.timers;
        col->addWidget(new ui::CompactAppBar(std::move(bar), m_shell));
    }
    m_tabRow = new QWidget(m_shell);
    auto* tabLine = new QHBoxLayout(m_tabRow);
    tabLine->setSpacing(wide ? 0 : 6);
    auto* body = new QWidget(m_shell);
    auto* bodyCol = new QVBoxLayout(body);
    bodyCol->setContentsMargins(24, 8, 24, 8);
    if (wide) {
        // A strip with a line along its bottom edge; its row of tabs scrolls sideways.
        auto* strip = new QWidget(m_shell);
        strip->setObjectName(QStringLiteral("deliveryTabStrip"));
        auto* stripCol = new QVBoxLayout(strip);
        stripCol->setContentsMargins(24, 0, 24, 0);
        stripCol->setSpacing(0);
        auto* sideways = new QScrollArea(strip);
        sideways->setFrameShape(QFrame::NoFrame);
        sideways->setWidgetResizable(true);
        sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        sideways->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        sideways->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sideways->setFixedHeight(48);
        sideways->viewport()->setAutoFillBackground(false);
        m_tabRow->layout()->setContentsMargins(0, 0, 0, 0);
        sideways->setWidget(m_tabRow);
        m_tabRow->setAutoFillBackground(false);
        stripCol->addWidget(sideways);
        stripCol->addWidget(new ui::AppDivider(1, false, 1.0, {}, 0, 0, strip));
        col->addWidget(strip);
        bodyCol->addWidget(searchRow(true, body));
        m_resultCount = plainText(QString(), body);
        bodyCol->addWidget(m_resultCount);
    } else {
        bodyCol->addWidget(searchRow(false, body));
        bodyCol->addWidget(m_tabRow);
        m_resultCount = nullptr;
        // Typing wants the whole height: the sheet rises when the search takes the focus.
        m_search->editor()->installEventFilter(this);
    }
    m_list = new DeliveryOrdersList(m_bloc, wide, *m_services.clock, *m_services.timers, body);
    bodyCol->addWidget(m_list, 1);
    if (wide) {
        // The list beside the selected entry's details.
        auto* split = new QWidget(m_shell);
        auto* row = new QHBoxLayout(split);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(body, 3);
        m_sheet = nullptr;
        m_sheetSize = nullptr;
        m_detail = new DeliveryOrderDetailPane(m_bloc, *m_services.clock, *m_services.timers, m_services.detailOverlays,
                                               m_services.contact, split);
        row->addWidget(m_detail, 4);
        col->addWidget(split, 1);
        auto* footer = new ui::AppWideFooter([this] { refresh(); }, [this] { push(AppRoute::ordersDeliveryWallet); },
                                             tx(this, "Wallet balance", "رصيد المحفظة"), m_shell, ui::AppIcon::wallet);
        footer->setObjectName(QStringLiteral("deliveryFooter"));
        col->addWidget(footer);
    } else {
        m_detail = nullptr;
        // The wallet and statistics cards behind a sheet that holds the list and is dragged by its
        // handle between 57 % and 98 % of the height.
        auto* behind = new QWidget;
        auto* behindCol = new QVBoxLayout(behind);
        behindCol->setContentsMargins(16, 0, 16, 0);
        behindCol->addWidget(new DeliveryCarousel(m_bloc, behind));
        behindCol->addStretch(1);
        m_sheetSize = new ui::DraggableSheetController(m_shell);
        m_sheet = new ui::DraggableSheetLayout(behind, m_sheetSize, [body](QWidget*, ui::DraggableSheetController*, bool) {
            return body;
        }, m_shell);
        col->addWidget(m_sheet, 1);
        // Pulling the list down reloads it as the wide footer's reload does.
        m_pull = new ui::PullToRefresh(m_list->scrollArea(), {[this] { refresh(); }});
    }
    layout()->addWidget(m_shell);
    syncTabs();
    syncFilter();
    syncResultCount();
    syncPull();
    addEvent(*m_bloc, E::ListActiveOrders{});
}

bool OrdersDeliveryPage::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && m_search && watched == m_search->editor())
        raiseSheetForSearch();
    return QWidget::eventFilter(watched, e);
}

void OrdersDeliveryPage::raiseSheetForSearch()
{
    if (!m_sheetSize)
        return;
    if (!m_sheetSize->isAttached()) {
        // Not laid out yet: once more after this frame, while the field still has the focus.
        QTimer::singleShot(0, this, [this] {
            if (m_sheetSize && m_sheetSize->isAttached() && m_search && m_search->editor()->hasFocus())
                raiseSheetForSearch();
        });
        return;
    }
    if (m_sheetSize->size() < kSheetRaiseBelow)
        m_sheetSize->animateTo(ui::DraggableSheetLayout::kMax, ui::AppMotion::duration(this, kSheetRaiseMs), QEasingCurve::OutCubic);
}

void OrdersDeliveryPage::syncPull()
{
    // A search's results are not pulled to refresh.
    if (m_pull)
        m_pull->setEnabled(!m_bloc->state().activeSearch);
}

void OrdersDeliveryPage::syncFilter()
{
    // Built again only when the filters change.
    const OrderFilters& f = m_bloc->state().filters;
    if (!m_filter || m_filterShown == f)
        return;
    m_filterShown = f;
    m_filter->setActiveCount(f.activeCount());
}

void OrdersDeliveryPage::syncTabs()
{
    if (!m_tabRow)
        return;
    const OrdersDeliveryState& s = m_bloc->state();
    if (m_tabsShown && m_tabsShown->statuses == s.statuses && m_tabsShown->filteredStatus == s.filteredStatus
        && m_tabsShown->ordersWithAction == s.ordersWithAction && m_tabsShown->ordersWithoutAction == s.ordersWithoutAction
        && m_tabsShown->activeSearch == s.activeSearch)
        return;
    m_tabsShown = s;
    ui::clearLayout(m_tabRow->layout());
    m_tabs.clear();
    // The compact sheet names a search's results in place of its chips.
    if (!m_wide && s.activeSearch) {
        m_tabRow->layout()->addWidget(plainText(tx(this, "Search result", "نتائج البحث"), m_tabRow));
        return;
    }
    const QString language = ui::kitEnv(this)->languageCode();
    const auto counts = m_tabCounter.counts(s.ordersWithAction, s.ordersWithoutAction);
    if (s.statuses.isEmpty()) {
        for (int i = 0; i < (m_wide ? 6 : 3); ++i)
            m_tabRow->layout()->addWidget(new ui::SkeletonBox(90, 32, 8, ui::SkeletonShape::rectangle, std::nullopt, m_tabRow));
    }
    const QString current = json::toText(s.filteredStatus.value(QLatin1String("en"))).value_or(QString());
    for (const StatusTab& tab : s.statuses) {
        const QString en = json::toText(tab.value(QLatin1String("en"))).value_or(QString());
        const bool selected = en == current;
        const QString label = json::toText(tab.value(language)).value_or(QString());
        QWidget* shown = nullptr;
        if (m_wide) {
            // Its count in the kit's badge; the selected tab ignores taps.
            shown = new DeliveryStatusTab(label, counts.value(en, 0), selected, [this, tab] {
                addEvent(*m_bloc, E::FilteredStatus{tab, false});
            }, m_tabRow);
        } else {
            auto* chip = new ui::AppFilterChip(label, selected, [this, tab] {
                // A tap while typing a search does nothing.
                if (m_search && m_search->editor()->hasFocus())
                    return;
                if (m_search)
                    m_search->editor()->clear();
                addEvent(*m_bloc, E::FilteredStatus{tab, false});
            }, m_tabRow);
            // A tap leaves the focus where it is, so a tap while typing is told apart.
            chip->setFocusPolicy(Qt::NoFocus);
            shown = chip;
        }
        m_tabs.append(shown);
        m_tabRow->layout()->addWidget(shown);
    }
    static_cast<QHBoxLayout*>(m_tabRow->layout())->addStretch(1);
}

void OrdersDeliveryPage::syncResultCount()
{
    if (!m_resultCount)
        return;
    const auto& list = m_bloc->state().activeOrders;
    m_resultCount->setText(list.isLoaded() ? QString::number(delivery::resultCount(list.list)) + QLatin1Char(' ') + tx(this, "Orders", "الطلبات")
                                           : QString());
}

void OrdersDeliveryPage::reportFailure()
{
    const OrdersListState& list = m_bloc->state().activeOrders;
    if (list == m_reportedList)
        return;
    m_reportedList = list;
    if (list.kind != OrdersListState::Kind::error || !list.failure)
        return;
    if (list.failure->exception.statusCode() == 400) {
        // One prompt at a time.
        if (g_promptShowing || !m_services.openAttendancePrompt)
            return;
        g_promptShowing = true;
        m_services.openAttendancePrompt(this, [] { g_promptShowing = false; });
        return;
    }
    // The message in the driver's language, never the failure's log line.
    const ui::AppIcon icon = list.failure->icon == FailureIcon::NetworkCheck ? ui::AppIcon::wifi : ui::AppIcon::errorCircle;
    ui::Ctx::showSnackBarMessage(this, icon, ui::kitEnv(this)->text(list.failure->exception.message()), true);
}

} // namespace tavrin::delivery
