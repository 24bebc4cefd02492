/*
 * Builds the cards and feeds of the attention panel from the tasks and the order deliveries. A
 * feed is a set of closures over its bloc, so cards, loading state and the "has more" flag are
 * read from the bloc whenever the panel asks, not stored here. The panel part takes the session
 * snapshot near its parent, and attentionFeeds turns that into the feeds the session may see.
 * Opening a card first sends the selection to the bloc and then navigates. The closures hold the
 * navigator weakly and test it before each use, since a card can outlive it.
 */
#include "app/root/attention_feeds.h"

#include "core/app_session/view/app_session_scope.h"
#include "core/di/service_locator.h"
#include "core/l10n/date_time_text.h"
#include "core/routing/navigator.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/delivery/view/components/delivery_status_style.h"
#include "features/delivery/view/page/orders_delivery_page.h"
#include "features/delivery/view/state/orders_delivery_bloc.h"
#include "features/delivery/view/stats/landing_order_entries.h"
#include "features/tasks/view/page/task_tones.h"
#include "features/tasks/view/state/tasks_bloc.h"

#include <QPointer>

namespace tavrin::attention {

namespace {

// Judges the width of the whole window, not of the card or panel that was clicked. Without a
// widget the answer is false, so a card then takes the narrow path and pushes a detail page.
bool wideWindow(const QWidget* from)
{
    const QWidget* w = from ? from->window() : nullptr;
    return w && !ui::isCompactWidth(w->width());
}


QString lang(const QWidget* w) { return ui::kitEnv(w)->languageCode(); }

// "Mar 1, 9:05 PM" as written, with no move to the local time zone; empty when unreadable.
QString createdText(const QString& createdAt, const QString& language)
{
    // The cut at 19 characters drops fractions and any zone suffix, which is what keeps the
    // written hour: "2025-03-01 21:05:33.120Z" becomes "2025-03-01T21:05:33" and still reads as
    // 9:05 PM.
    QString text = createdAt.left(19);
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    const QDateTime at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid())
        return {};
    return dateTimeText(at, DateTimeForm::monthDayTime, language);
}

QString itemsChip(qsizetype n, bool ar) { return QString::number(n) + QLatin1Char(' ') + (ar ? QStringLiteral("عناصر الطلب") : QStringLiteral("Order Items")); }

// An entry holds either an order or a sub-order. The order branch returns early, and what follows
// it handles the sub-order.
landing::AttentionCard orderCard(const delivery::LandingOrderEntry& e, const std::shared_ptr<delivery::OrdersDeliveryBloc>& bloc,
                                 QPointer<Navigator> nav, const QWidget* context)
{
    const QString language = lang(context);
    const bool ar = language == QLatin1String("ar");
    const auto& scheme = ui::Ctx::colorScheme(context);
    landing::AttentionCard c;
    c.actionLabel = ar ? QStringLiteral("عرض التفاصيل") : QStringLiteral("View Details");
    // The count of sub-orders wins over the count of items: 2 sub-orders with 5 items give "2 Sub
    // Orders", 0 with 5 give "5 Order Items", and 0 with 0 give no count chip at all.
    auto chipsFor = [&](qsizetype items, int subOrders, const delivery::Shipping& shipping) {
        if (subOrders >= 1)
            c.chips.append({QString::number(subOrders) + QLatin1Char(' ')
                                + (ar ? QStringLiteral("الطلبات الفرعية") : QStringLiteral("Sub Orders")),
                            scheme.onSurfaceVariant});
        else if (items > 0)
            c.chips.append({itemsChip(items, ar), scheme.onSurfaceVariant});
        // The pickup name is looked up in the active language only; when that translation is
        // missing the text is empty and the chip is left out.
        const QString pickup = shipping.pickupLocation.name.value(language).toString();
        if (!pickup.isEmpty())
            c.chips.append({pickup, scheme.primary});
    };
    auto statusOf = [&](const QJsonObject& localized) {
        const auto style = delivery::statusStyle(language, localized.value(language).toString(), localized.value("en").toString());
        c.status = style.label;
        c.statusColor = style.color;
    };
    if (const auto* o = std::get_if<delivery::Order>(&e.entry)) {
        c.title = (ar ? QStringLiteral("طلب") : QStringLiteral("Order")) + QStringLiteral(" #") + o->referenceNumber;
        c.subtitle = createdText(o->createdAt, language);
        statusOf(o->localizedStatus);
        chipsFor(o->items.size(), e.subOrders, o->shipping);
        // The entry belongs to a temporary list that is gone once f.cards returns, while the card
        // lives on, so the closure needs its own copy of the order.
        const delivery::Order order = *o;
        c.open = [bloc, nav, order](QWidget* from) {
            bloc->add(delivery::OrdersDeliveryEvent::SelectOrder{delivery::OrderOrSub{order}});
            if (!nav)
                return;
            // The wide route gets no arguments, so there the order reaches the page only through
            // the SelectOrder event sent above. The narrow routes carry the order themselves, and
            // only they tell on-site orders from the others.
            if (wideWindow(from))
                nav->go(AppRoute::ordersDelivery);
            else if (order.isOnSite())
                nav->push(AppRoute::ordersDeliveryOnSite, delivery::OnSiteOrderDetailsArgs{order});
            else
                nav->push(AppRoute::ordersDeliveryDetails, delivery::OrderDetailsPageArgs{order, std::nullopt});
        };
        return c;
    }
    // std::get throws on any other alternative, so a new kind of entry needs its own branch before
    // this line.
    const auto& s = std::get<delivery::SubOrder>(e.entry);
    c.title = (ar ? QStringLiteral("طلب فرعي") : QStringLiteral("Sub-Order")) + QStringLiteral(" #") + QString::number(s.id);
    c.subtitle = createdText(s.createdAt, language);
    statusOf(s.localizedStatus);
    // The zero makes the chip fall through to the item count, as a sub-order has no sub-orders of
    // its own to show.
    chipsFor(s.items.size(), 0, s.shipping);
    const delivery::SubOrder sub = s;
    c.open = [bloc, nav, sub](QWidget* from) {
        bloc->add(delivery::OrdersDeliveryEvent::SelectOrder{delivery::OrderOrSub{sub}});
        if (!nav)
            return;
        // Unlike an order, a sub-order has a single narrow page; it travels in the second
        // argument, with the order left empty.
        if (wideWindow(from))
            nav->go(AppRoute::ordersDelivery);
        else
            nav->push(AppRoute::ordersDeliveryDetails, delivery::OrderDetailsPageArgs{std::nullopt, sub});
    };
    return c;
}

} // namespace

landing::AttentionCard taskAttentionCard(const tasks::TaskEntity& t, const std::shared_ptr<tasks::TasksBloc>& bloc,
                                         Navigator* navigator, const QWidget* context)
{
    QPointer<Navigator> nav(navigator);
    const QString language = lang(context);
    const bool ar = language == QLatin1String("ar");
    const auto& scheme = ui::Ctx::colorScheme(context);
    // The labels come from the dropdown lists as they are now. Lists that load later show up only
    // when the cards are built again.
    const tasks::DropdownsLists lists = bloc->state().dropdownsLists();
    landing::AttentionCard c;
    c.title = t.name;
    if (t.dueDate)
        c.subtitle = t.dueDateLocalized(language);
    c.status = tasks::TaskEntity::getLocalizedValue(t.status, lists.statuses, t.status, language);
    c.statusColor = tasks::statusColor(t, scheme);
    c.chips.append({tasks::TaskEntity::getLocalizedValue(t.type, lists.types, t.type, language), scheme.onSurface});
    c.chips.append({tasks::TaskEntity::getLocalizedValue(t.priority, lists.priorities, t.priority, language),
                    t.priorityColorFor(scheme.isDark())});
    c.actionLabel = ar ? QStringLiteral("عرض التفاصيل") : QStringLiteral("View Details");
    // Neither route below gets arguments, so the event must go out before the navigation: it is
    // what tells the target page which task was chosen. The task is captured by value because the
    // list it came from does not last.
    c.open = [bloc, nav, t](QWidget* from) {
        bloc->add(tasks::TasksEvent::SelectedTask{t, false, true});
        if (!nav)
            return;
        if (wideWindow(from))
            nav->go(AppRoute::tasksLanding);
        else
            nav->push(AppRoute::taskDetails);
    };
    return c;
}

// A feed appears only when the session grants access and its bloc is registered; without a
// snapshot the list is empty. Access is decided once, in this call, and the closures do not check
// it again.
QList<landing::AttentionFeed> attentionFeeds(Navigator& navigator, ServiceLocator& sl, const session::SnapshotPtr& snapshot,
                                             const QWidget* near)
{
    QList<landing::AttentionFeed> feeds;
    if (!snapshot)
        return feeds;
    const session::AppSessionSnapshotExt access(*snapshot);
    QPointer<Navigator> nav(&navigator);
    QPointer<const QWidget> context(near);
    // The feed titles keep the language of this moment, while the cards look it up again each time
    // f.cards runs.
    const bool ar = lang(near) == QLatin1String("ar");
    if (access.canAccessTasks() && sl.isRegistered<tasks::TasksBloc>()) {
        auto bloc = sl.get<tasks::TasksBloc>();
        landing::AttentionFeed f;
        f.icon = ui::AppIcon::checkCircle;
        f.title = ar ? QStringLiteral("مهامي") : QStringLiteral("My Tasks");
        f.cards = [bloc, nav, context] {
            QList<landing::AttentionCard> out;
            for (const tasks::TaskEntity& t : bloc->landingPriorityTasks())
                out << taskAttentionCard(t, bloc, nav, context);
            return out;
        };
        f.loading = [bloc] { return bloc->landingPriorityLoading(); };
        f.hasMore = [bloc] { return bloc->landingPriorityMeta().hasMore; };
        // The event goes out even when the navigator is gone; only the navigation is skipped.
        f.viewAll = [bloc, nav](QWidget*) {
            bloc->add(tasks::TasksEvent::InitialEvent{});
            if (nav)
                nav->go(AppRoute::tasksLanding);
        };
        // The stop function handed back may be kept longer than the feed, so it holds the bloc
        // weakly and does nothing once the bloc is destroyed. When the bloc is already gone here
        // the result is an empty function, which a caller must test before calling.
        f.watch = [weak = std::weak_ptr(bloc)](std::function<void()> changed) -> std::function<void()> {
            auto b = weak.lock();
            if (!b)
                return {};
            const int id = b->watchLanding(std::move(changed));
            return [weak, id] {
                if (auto b2 = weak.lock())
                    b2->unwatchLanding(id);
            };
        };
        // The chips read the dropdown lists: asked for first when not loaded yet.
        f.refresh = [bloc] {
            if (!bloc->state().taskDropdowns.isLoaded())
                bloc->add(tasks::TasksEvent::GetDropdownValues{});
            // Runs whether or not the lists were loaded; the request above is only queued ahead of
            // it, not waited for.
            bloc->refreshLandingPriority();
        };
        feeds << f;
    }
    if (access.canAccessOrderDelivery() && sl.isRegistered<delivery::OrdersDeliveryBloc>()) {
        auto bloc = sl.get<delivery::OrdersDeliveryBloc>();
        landing::AttentionFeed f;
        f.icon = ui::AppIcon::cardsGrid;
        f.title = ar ? QStringLiteral("الطلبات") : QStringLiteral("Orders");
        f.cards = [bloc, nav, context] {
            QList<landing::AttentionCard> out;
            for (const delivery::LandingOrderEntry& e : delivery::landingOrderEntries(bloc->landing().orders()))
                out << orderCard(e, bloc, nav, context);
            return out;
        };
        f.loading = [bloc] { return bloc->landing().loading(); };
        f.hasMore = [bloc] { return bloc->landing().hasMore(); };
        f.viewAll = [nav](QWidget*) {
            if (nav)
                nav->go(AppRoute::ordersDelivery);
        };
        // Follows the same contract as the tasks feed, but through a Qt signal instead of a
        // numbered watcher.
        f.watch = [weak = std::weak_ptr(bloc)](std::function<void()> changed) -> std::function<void()> {
            auto b = weak.lock();
            if (!b)
                return {};
            // The connection has no context object, so Qt ends it only when the preview is
            // destroyed or the stop function runs. Whoever passes `changed` must call the stop
            // function before the things it touches go away. Disconnecting after the preview is
            // gone does no harm.
            auto connection = QObject::connect(&b->landing(), &delivery::LandingPreview::changed, std::move(changed));
            return [connection] { QObject::disconnect(connection); };
        };
        f.refresh = [bloc] { bloc->refreshLandingOrders(); };
        feeds << f;
    }
    return feeds;
}

// The locator is kept as a plain pointer and must outlive the returned function. The navigator is
// watched, and once it is gone the function gives no panel. The compact flag is ignored.
std::function<QWidget*(bool, QWidget*)> attentionPanelPart(Navigator& navigator, ServiceLocator& sl)
{
    QPointer<Navigator> nav(&navigator);
    ServiceLocator* locator = &sl;
    return [nav, locator](bool, QWidget* parent) -> QWidget* {
        if (!nav)
            return nullptr;
        // The parent serves twice, as the place to read session, language and colors from and as
        // the owner of the panel.
        return new landing::AttentionPanel(
            attentionFeeds(*nav, *locator, session::AppSessionScope::snapshotNear(parent), parent), parent);
    };
}

} // namespace tavrin::attention
