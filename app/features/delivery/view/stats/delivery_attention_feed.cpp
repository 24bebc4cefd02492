/*
 * Builds the landing page's orders feed: a function that, given a session and a nearby widget,
 * returns nothing or a feed whose callbacks read the delivery bloc's landing preview. Cards are
 * made anew on each call of the feed's cards callback, one per landing entry, and each carries its
 * own copy of the order to open. Opening a card first selects the order in the bloc and then
 * navigates, with the route chosen by the window's width at that moment.
 */
#include "features/delivery/view/stats/delivery_attention_feed.h"

#include "core/di/service_locator.h"
#include "core/l10n/date_time_text.h"
#include "core/routing/navigator.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/delivery/view/components/delivery_status_style.h"
#include "features/delivery/view/page/orders_delivery_page.h"
#include "features/delivery/view/state/orders_delivery_bloc.h"
#include "features/delivery/view/stats/landing_order_entries.h"

#include <QDateTime>
#include <QPointer>

namespace tavrin::delivery {

namespace {

// Measures the whole window, not the widget passed in. With no widget the answer is false, which
// leads to the detail pages.
bool wideWindow(const QWidget* from)
{
    const QWidget* w = from ? from->window() : nullptr;
    return w && !ui::isCompactWidth(w->width());
}

QString lang(const QWidget* w) { return ui::kitEnv(w)->languageCode(); }

QString itemsChip(qsizetype n, bool ar) { return QString::number(n) + QLatin1Char(' ') + (ar ? QStringLiteral("عناصر الطلب") : QStringLiteral("Order Items")); }

landing::AttentionCard orderCard(const LandingOrderEntry& e, const std::shared_ptr<OrdersDeliveryBloc>& bloc, QPointer<Navigator> nav,
                                 const QWidget* context)
{
    const QString language = lang(context);
    const bool ar = language == QLatin1String("ar");
    const auto& scheme = ui::Ctx::colorScheme(context);
    landing::AttentionCard c;
    c.actionLabel = ar ? QStringLiteral("عرض التفاصيل") : QStringLiteral("View Details");
    // At most two chips: sub-orders win over items, so 3 sub-orders and 5 items show "3 Sub
    // Orders" alone, and zero of both shows no count. The pickup chip follows when the place has a
    // name in the current language.
    auto chipsFor = [&](qsizetype items, int subOrders, const Shipping& shipping) {
        if (subOrders >= 1)
            c.chips.append({QString::number(subOrders) + QLatin1Char(' ')
                                + (ar ? QStringLiteral("الطلبات الفرعية") : QStringLiteral("Sub Orders")),
                            scheme.onSurfaceVariant});
        else if (items > 0)
            c.chips.append({itemsChip(items, ar), scheme.onSurfaceVariant});
        const QString pickup = shipping.pickupLocation.name.value(language).toString();
        if (!pickup.isEmpty())
            c.chips.append({pickup, scheme.primary});
    };
    auto statusOf = [&](const QJsonObject& localized) {
        const auto style = statusStyle(language, localized.value(language).toString(), localized.value("en").toString());
        c.status = style.label;
        c.statusColor = style.color;
    };
    if (const auto* o = std::get_if<Order>(&e.entry)) {
        c.title = (ar ? QStringLiteral("طلب") : QStringLiteral("Order")) + QStringLiteral(" #") + o->referenceNumber;
        c.subtitle = attentionCreatedText(o->createdAt, language);
        statusOf(o->localizedStatus);
        chipsFor(o->items.size(), e.subOrders, o->shipping);
        // Copied because e refers into a list that is gone once the cards are built, while open
        // runs later.
        const Order order = *o;
        c.open = [bloc, nav, order](QWidget* from) {
            // Sent ahead of the navigator test, so the bloc hears of the choice even if the
            // navigator is gone. The wide route takes no arguments: there this event is what names
            // the order.
            bloc->add(OrdersDeliveryEvent::SelectOrder{OrderOrSub{order}});
            if (!nav)
                return;
            if (wideWindow(from))
                nav->go(AppRoute::ordersDelivery);
            else if (order.isOnSite())
                nav->push(AppRoute::ordersDeliveryOnSite, OnSiteOrderDetailsArgs{order});
            else
                nav->push(AppRoute::ordersDeliveryDetails, OrderDetailsPageArgs{order, std::nullopt});
        };
        return c;
    }
    const auto& s = std::get<SubOrder>(e.entry);
    c.title = (ar ? QStringLiteral("طلب فرعي") : QStringLiteral("Sub-Order")) + QStringLiteral(" #") + QString::number(s.id);
    c.subtitle = attentionCreatedText(s.createdAt, language);
    statusOf(s.localizedStatus);
    chipsFor(s.items.size(), 0, s.shipping);
    const SubOrder sub = s;
    c.open = [bloc, nav, sub](QWidget* from) {
        bloc->add(OrdersDeliveryEvent::SelectOrder{OrderOrSub{sub}});
        if (!nav)
            return;
        if (wideWindow(from))
            nav->go(AppRoute::ordersDelivery);
        else
            nav->push(AppRoute::ordersDeliveryDetails, OrderDetailsPageArgs{std::nullopt, sub});
    };
    return c;
}

} // namespace

QString attentionCreatedText(const QString& createdAt, const QString& language)
{
    // The form yyyy-MM-dd HH:mm:ss has 10 + 1 + 8 = 19 characters, so a fraction or zone suffix
    // after it is cut off and cannot shift the time. The space then becomes T for ISO parsing.
    QString text = createdAt.left(19);
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    const QDateTime at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid())
        return {};
    return dateTimeText(at, DateTimeForm::monthDayTime, language);
}

landing::LandingParts::Feed ordersAttentionFeed(ServiceLocator& sl, Navigator& navigator)
{
    QPointer<Navigator> nav(&navigator);
    // The returned function keeps a plain pointer, so the locator must outlive it; the navigator
    // is held by a QPointer, which turns null when it is destroyed.
    ServiceLocator* locator = &sl;
    return [locator, nav](const session::AppSessionSnapshot& session, const QWidget* near) -> std::optional<landing::AttentionFeed> {
        if (!session::AppSessionSnapshotExt(session).canAccessOrderDelivery() || !locator->isRegistered<OrdersDeliveryBloc>())
            return std::nullopt;
        auto bloc = locator->get<OrdersDeliveryBloc>();
        QPointer<const QWidget> context(near);
        landing::AttentionFeed f;
        f.icon = ui::AppIcon::cardsGrid;
        // Fixed in the language of the moment the feed is made, whereas the cards read the
        // language again each time they are built.
        f.title = lang(near) == QLatin1String("ar") ? QStringLiteral("الطلبات") : QStringLiteral("Orders");
        f.cards = [bloc, nav, context] {
            QList<landing::AttentionCard> out;
            for (const LandingOrderEntry& e : landingOrderEntries(bloc->landing().orders()))
                out << orderCard(e, bloc, nav, context);
            return out;
        };
        f.loading = [bloc] { return bloc->landing().loading(); };
        f.hasMore = [bloc] { return bloc->landing().hasMore(); };
        f.viewAll = [nav](QWidget*) {
            if (nav)
                nav->go(AppRoute::ordersDelivery);
        };
        // The returned function ends the watch; it is empty if the bloc is already gone, so it has
        // to be tested before a call. The connection has no receiver object, so it must be ended
        // before anything that changed uses is destroyed.
        f.watch = [weak = std::weak_ptr(bloc)](std::function<void()> changed) -> std::function<void()> {
            auto b = weak.lock();
            if (!b)
                return {};
            auto connection = QObject::connect(&b->landing(), &LandingPreview::changed, std::move(changed));
            return [connection] { QObject::disconnect(connection); };
        };
        f.refresh = [bloc] { bloc->refreshLandingOrders(); };
        return f;
    };
}

} // namespace tavrin::delivery
