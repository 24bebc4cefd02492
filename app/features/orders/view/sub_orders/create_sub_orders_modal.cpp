/*
 * Lets the user split an order's items into sub-order drafts and sends the drafts as one request
 * through the orders bloc. An item id starts free, moves into m_selected when toggled, and
 * createDraft turns the selection into a draft, recording in m_assigned which m_drafts index owns
 * the id. Once allDistributed holds, sendAll dispatches the event and onState follows the bloc's
 * action to loading, success or failure. Success leads through finish to printing or a short
 * delay, and both end in the finished signal that closes the modal. Methods that change the form
 * call rebuild so the view follows the state.
 */
#include "features/orders/view/sub_orders/create_sub_orders_modal.h"

#include "core/dynamic_form/option_list_panel.h"
#include "core/dynamic_form/paginated_select_field.h"
#include "core/logging/dev_log.h"
#include "core/logging/zone.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/time/clock.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/documents/order_documents.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>


namespace tavrin::orders {

namespace {

using dynamic_form::DynamicFilterOption;
using dynamic_form::RemoteOptionsPage;

// Gives an empty string when the name lacks the requested language, with no fallback to the other
// one. seed relies on that to choose between a plain and a combined label.
QString trimmedName(const Labels& name, bool arabic)
{
    const QString mine = name.value(arabic ? QStringLiteral("ar") : QStringLiteral("en")).toString().trimmed();
    return mine;
}

// Parsing goes through text, so a numeric 12 and a string " 12 " both give 12. Invalid, null,
// empty or non-numeric values give no id, which is how a cleared select becomes "nothing chosen".
std::optional<qint64> idOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (ok)
        return n;
    return std::nullopt;
}

} // namespace

// The wrapped option fetchers: each page teaches the form the labels (and codes) it shows.
struct SplitFlowFetch {
    // The arguments are taken by value because the coroutine frame must own them while it is
    // suspended in the inner fetch.
    static QCoro::Task<Result<RemoteOptionsPage>> run(dynamic_form::OptionsFetcher inner, QPointer<SplitFlow> self,
                                                      bool drivers, dynamic_form::DynamicFilterRemote remote,
                                                      QString search, int page)
    {
        // With no fetcher configured the select receives a successful empty page, not an error.
        if (!inner)
            co_return RemoteOptionsPage{};
        Result<RemoteOptionsPage> r = co_await inner(std::move(remote), std::move(search), page);
        // The form may be destroyed while the fetch is in flight, hence the QPointer check after
        // the await. A failed result skips the learning step and goes back to the caller
        // unchanged.
        if (r && self)
            self->learnOptions(r->items, drivers);
        co_return r;
    }
};

SplitFlow::SplitFlow(OrderActionsEnv env, OrderPtr order, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_order(std::move(order))
{
    TimerFactory& timers = m_env.timers ? *m_env.timers : ui::kitEnv(parent)->timers();
    m_closeTimer = timers.create();
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer.get(), &Timer::timeout, this, &SplitFlow::finished);
    // Both the close timer and the print path emit finished, so closing has a single entry point.
    connect(this, &SplitFlow::finished, this, &SplitFlow::closeModal);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    m_contentCol = new QVBoxLayout(content);
    m_contentCol->setContentsMargins(16, 12, 16, 12);
    m_contentCol->setSpacing(14);
    // The content's layout has to be installed before this call, otherwise the scroll area would
    // not show widgets added through it.
    m_scroll->setWidget(content);
    // The sheet's surface shows through the list.
    m_scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, because QScrollArea switches auto-fill on for the widget it is
    // given.
    content->setAutoFillBackground(false);
    root->addWidget(m_scroll, 1);
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("splitFooter"));
    m_footerCol = new QVBoxLayout(footer);
    m_footerCol->setContentsMargins(16, 10, 16, 12);
    m_footerCol->setSpacing(8);
    root->addWidget(footer);

    if (m_env.bloc) {
        m_locationSeeds = m_env.bloc->state().receivingLocationSeeds;
        m_driverSeeds = m_env.bloc->state().driverCountSeeds;
        // Remembers the action present at opening, so onState does not take the outcome of an
        // earlier operation for a change.
        m_lastAction = m_env.bloc->state().scope().action;
        connect(m_env.bloc.data(), &BlocBase::stateChanged, this, &SplitFlow::onState);
    }
    seed();

    QPointer<SplitFlow> self(this);
    dynamic_form::PaginatedSelectField::Params rp;
    rp.field = responsibleField();
    rp.onChanged = [this](const QVariant& v) { chooseResponsible(v); };
    rp.fetcher = [inner = m_env.locationOptions, self](dynamic_form::DynamicFilterRemote r, QString s, int p) {
        return SplitFlowFetch::run(inner, self, false, std::move(r), std::move(s), p);
    };
    rp.clearable = false;
    rp.timers = m_env.timers;
    m_respSelect = new dynamic_form::PaginatedSelectField(rp, this);
    dynamic_form::PaginatedSelectField::Params dp;
    dp.field = driverField();
    dp.onChanged = [this](const QVariant& v) { chooseDriver(v); };
    dp.fetcher = [inner = m_env.driverOptions, self](dynamic_form::DynamicFilterRemote r, QString s, int p) {
        return SplitFlowFetch::run(inner, self, true, std::move(r), std::move(s), p);
    };
    dp.clearable = true;
    dp.timers = m_env.timers;
    m_driverSelect = new dynamic_form::PaginatedSelectField(dp, this);
    // Runs after seed, so a label from the option list replaces the one seed stored for the same
    // location id. The order matters: reversed, the guest label would win.
    learnOptions(m_locationSeeds, false);
    learnOptions(m_driverSeeds, true);
    rebuild();
}

SplitFlow::~SplitFlow() = default;

// Prepares labels, codes and the default receiver from the order itself, before any option list is
// consulted. Without main-order details no receiver is set here, and createDraft then stops at its
// receiver check.
void SplitFlow::seed()
{
    const MainOrderDetails* main = m_order ? m_order->mainDetails() : nullptr;
    if (!main)
        return;
    const bool ar = ui::kitEnv(this)->isAr();
    // Codes are kept apart from labels because autoPrintBlockedBy looks up printers by code.
    for (const OrderLocationEntity* loc : {&main->responsibleLocation, &main->pickupLocation}) {
        if (loc->id && loc->code && !loc->code->trimmed().isEmpty())
            m_locationCodes.insert(*loc->id, loc->code->trimmed());
    }
    QList<qint64> options;
    // The first label added for an id wins. If pickup and responsible location are both id 7, the
    // guest label added first stays and the second call does nothing. Locations without an id or
    // text are skipped.
    auto add = [&](const OrderLocationEntity& loc, const QString& text) {
        if (!loc.id || options.contains(*loc.id) || text.isEmpty())
            return;
        options << *loc.id;
        m_locationLabels.insert(*loc.id, text);
    };
    const QString guest = ui::tx(this, "Guest location", "موقع الضيف");
    const QString pickupName = trimmedName(main->pickupLocation.name, ar);
    add(main->pickupLocation, pickupName.isEmpty() ? guest : guest + QStringLiteral(" (") + pickupName + QLatin1Char(')'));
    add(main->responsibleLocation, trimmedName(main->responsibleLocation.name, ar));
    // The pickup location is the preferred receiver. If it has no id, the fallback is the
    // responsible location, provided that one has an id and a name.
    if (main->pickupLocation.id)
        m_receiverId = main->pickupLocation.id;
    else if (!options.isEmpty())
        m_receiverId = options.first();
}

// Merges options into the label maps without removing older entries, so ids seen on earlier pages
// can still be named. It does not redraw; callers that need that call rebuild themselves.
void SplitFlow::learnOptions(const QList<DynamicFilterOption>& options, bool drivers)
{
    const bool ar = ui::kitEnv(this)->isAr();
    for (const DynamicFilterOption& o : options) {
        const std::optional<qint64> id = idOf(o.value);
        if (!id)
            continue;
        if (drivers) {
            QString name;
            if (o.raw) {
                const QJsonValue raw = o.raw->value(QStringLiteral("name"));
                if (raw.isString())
                    name = raw.toString().trimmed();
            }
            // A non-empty "name" string in the raw record takes precedence over the option's
            // display label.
            m_driverLabels.insert(*id, name.isEmpty() ? o.labelFor(ar) : name);
        } else {
            m_locationLabels.insert(*id, o.labelFor(ar));
            if (o.raw) {
                const QString code = o.raw->value(QStringLiteral("code")).toString().trimmed();
                // An option without a code leaves a code learned earlier in place, since
                // auto-print depends on it.
                if (!code.isEmpty())
                    m_locationCodes.insert(*id, code);
            }
        }
    }
}

// Also serves as the base for driverField, so changing a shared setting here changes both selects.
dynamic_form::DynamicFilterField SplitFlow::responsibleField() const
{
    dynamic_form::DynamicFilterField f;
    f.key = QStringLiteral("responsible_location");
    const QString l = ui::tx(this, "Responsible location", "الموقع المسؤول");
    // The text is already resolved to the current language, so the same string fills both entries.
    f.labels = {{QStringLiteral("en"), l}, {QStringLiteral("ar"), l}};
    f.input = dynamic_form::DynamicFilterInput::select;
    f.multiple = false;
    f.datatype = QStringLiteral("string");
    f.options = m_locationSeeds;
    dynamic_form::DynamicFilterRemote r;
    r.allowSearch = true;
    r.hasMore = true;
    f.remote = r;
    return f;
}

dynamic_form::DynamicFilterField SplitFlow::driverField() const
{
    dynamic_form::DynamicFilterField f = responsibleField();
    f.key = QStringLiteral("driver");
    const QString l = ui::tx(this, "Assign Driver", "تعيين سائق");
    f.labels = {{QStringLiteral("en"), l}, {QStringLiteral("ar"), l}};
    f.options = m_driverSeeds;
    return f;
}

// --- operations

std::optional<int> SplitFlow::draftOf(qint64 itemId) const
{
    // The value is an index into m_drafts, not a stable draft id; removeDraft renumbers it.
    const auto it = m_assigned.constFind(itemId);
    if (it == m_assigned.constEnd())
        return std::nullopt;
    return *it;
}

// Items already in a draft are ignored here; they become selectable again once removeDraft
// releases them.
void SplitFlow::toggleItem(qint64 itemId)
{
    if (m_done || m_assigned.contains(itemId))
        return;
    if (m_selected.contains(itemId))
        m_selected.removeAll(itemId);
    else
        m_selected << itemId;
    m_justToggled = {itemId};
    m_builderError.reset();
    rebuild();
}

// Looks only at items not yet in a draft. When there are none it returns false, so "nothing left
// to pick" does not read as "everything picked".
bool SplitFlow::allSelected() const
{
    bool any = false;
    for (const OrderItemEntity& i : m_order->items) {
        if (m_assigned.contains(i.id))
            continue;
        any = true;
        if (!m_selected.contains(i.id))
            return false;
    }
    return any;
}

void SplitFlow::toggleAll()
{
    if (m_done)
        return;
    QList<qint64> free;
    for (const OrderItemEntity& i : m_order->items)
        if (!m_assigned.contains(i.id) && !free.contains(i.id))
            free << i.id;
    const QList<qint64> before = m_selected;
    // A partial selection is completed, and only a full one is cleared. With free items 1, 2, 3
    // and item 1 selected, the first call selects all three and the next call empties the
    // selection.
    if (!free.isEmpty() && allSelected())
        m_selected.clear();
    else
        m_selected = free;
    m_justToggled.clear();
    // Records just the ids whose state flipped, by comparing with the earlier selection. Going
    // from {1} to {1, 2, 3} yields {2, 3}.
    for (qint64 id : free)
        if (before.contains(id) != m_selected.contains(id))
            m_justToggled.insert(id);
    m_builderError.reset();
    rebuild();
}

// Reports one problem at a time, in the order items, responsible location, receiver; a failed
// check leaves the selection and choices untouched. A driver is optional.
void SplitFlow::createDraft()
{
    if (m_done)
        return;
    if (m_selected.isEmpty())
        m_builderError = ui::tx(this, "Select at least one item", "حدد صنفًا واحدًا على الأقل");
    else if (!m_responsibleId)
        m_builderError = ui::tx(this, "Choose the responsible location", "اختر الموقع المسؤول");
    else if (!m_receiverId)
        m_builderError = ui::tx(this, "Choose the receiving location", "اختر موقع الاستلام");
    else {
        SubOrderDraft d;
        d.itemIds = m_selected;
        d.responsibleId = *m_responsibleId;
        // Labels are copied into the draft, so options learned later do not rename a draft already
        // made.
        d.responsibleLabel = locLabel(*m_responsibleId);
        d.receiverId = *m_receiverId;
        d.receiverLabel = locLabel(*m_receiverId);
        if (m_driverId) {
            d.driverId = m_driverId;
            d.driverLabel = drvLabel(*m_driverId);
        }
        // Taken before the append, so it equals the new draft's position: with two drafts present,
        // the new one gets index 2.
        const int index = int(m_drafts.size());
        m_drafts << d;
        for (qint64 id : std::as_const(m_selected))
            m_assigned.insert(id, index);
        // Cleared only after the loop above has assigned the ids. The receiver is deliberately
        // absent from the resets: it carries over to the next draft, while responsible location
        // and driver must be chosen anew.
        m_selected.clear();
        m_responsibleId.reset();
        m_driverId.reset();
        m_builderError.reset();
        m_respSelect->setValue(QVariant());
        m_driverSelect->setValue(QVariant());
    }
    rebuild();
}

// Releases the draft's items and closes the gap in the indices. Removing draft 1 of 0, 1, 2 frees
// the items mapped to 1 and changes those mapped to 2 into 1; without that shift they would point
// past the end of m_drafts.
void SplitFlow::removeDraft(int index)
{
    if (m_done || m_sending || index < 0 || index >= m_drafts.size())
        return;
    m_drafts.removeAt(index);
    for (auto it = m_assigned.begin(); it != m_assigned.end();) {
        if (*it == index) {
            it = m_assigned.erase(it);
            continue;
        }
        if (*it > index)
            --*it;
        ++it;
    }
    m_builderError.reset();
    m_sendError.reset();
    rebuild();
}

bool SplitFlow::allDistributed() const
{
    // m_assigned has one entry per item id, so an order of five items needs five entries. The
    // draft check keeps an order without items from passing as 0 == 0.
    return !m_drafts.isEmpty() && m_assigned.size() == m_order->items.size();
}

void SplitFlow::sendAll()
{
    if (m_done || m_sending || !allDistributed() || !m_env.bloc)
        return;
    CreateSubOrdersParams params;
    params.orderId = m_order->id;
    int unassigned = 0;
    for (const SubOrderDraft& d : std::as_const(m_drafts)) {
        SubOrderDraftParams p;
        p.responsibleLocationId = d.responsibleId;
        p.receiverLocationId = d.receiverId;
        p.driverId = d.driverId;
        if (!d.driverId)
            ++unassigned;
        // Walking the order's items, not the draft's ids, gives the payload the order's own
        // sequence and supplies the quantity. An item goes into its draft with its full quantity.
        for (const OrderItemEntity& i : m_order->items)
            if (d.itemIds.contains(i.id))
                p.items.append(QJsonObject{{QStringLiteral("item_id"), i.id}, {QStringLiteral("quantity"), i.quantity}});
        params.subOrders << p;
    }
    const qsizetype count = m_drafts.size();
    const qint64 orderId = m_order->id;
    DevLog::channel(QStringLiteral("orders"))([count, orderId, unassigned] {
        return QStringLiteral("→ send %1 sub-order draft(s) for #%2 (%3 unassigned)").arg(count).arg(orderId).arg(unassigned);
    });
    // Set before the event is dispatched, because onState ignores action changes while this flag
    // is false and could otherwise miss the response.
    m_awaiting = true;
    m_sendError.reset();
    addEvent(*m_env.bloc, OrdersEvent::CreateSubOrders{params, m_order->status});
    rebuild();
}

void SplitFlow::chooseResponsible(const QVariant& value)
{
    if (m_done)
        return;
    m_responsibleId = idOf(value);
    m_builderError.reset();
    rebuild();
}

void SplitFlow::chooseDriver(const QVariant& value)
{
    if (m_done)
        return;
    m_driverId = idOf(value);
    m_sendError.reset();
    rebuild();
}

// finish reads this flag when the request succeeds, so changing it later does not affect a close
// or print run already started.
void SplitFlow::setAutoPrint(bool on)
{
    m_autoPrint = on;
    rebuild();
}

// Returns the label of the first draft's responsible location that cannot be printed for, or
// nothing when no draft blocks printing. A location with no known code, or a missing documents or
// printer configuration, counts as blocking.
std::optional<QString> SplitFlow::autoPrintBlockedBy() const
{
    const OrderDocumentsEnv* docs = m_env.documents.get();
    const std::optional<QString> bound = docs && docs->boundLocationCode ? docs->boundLocationCode() : std::nullopt;
    for (const SubOrderDraft& d : m_drafts) {
        const auto code = m_locationCodes.constFind(d.responsibleId);
        bool canPrint = false;
        if (code != m_locationCodes.constEnd() && docs && docs->printerConfig) {
            // A location prepared elsewhere needs its own printer entry; otherwise the general
            // printer configuration must exist and be enabled.
            if (preparedElsewhere(bound, *code)) {
                canPrint = docs->printerConfig->locationPrinter(*code).has_value();
            } else {
                const std::optional<printing::PrinterConfig> cfg = docs->printerConfig->load();
                canPrint = cfg && cfg->enabled;
            }
        }
        if (!canPrint)
            return locLabel(d.responsibleId);
    }
    return std::nullopt;
}

QString SplitFlow::locLabel(qint64 id) const
{
    // An id with no learned label is still shown, for example as "#42".
    return m_locationLabels.value(id, QStringLiteral("#%1").arg(id));
}

QString SplitFlow::drvLabel(qint64 id) const { return m_driverLabels.value(id, QStringLiteral("#%1").arg(id)); }

// Falls back to the English name when the current language has none, unlike trimmedName.
QString SplitFlow::itemName(const OrderItemEntity& item) const
{
    const bool ar = ui::kitEnv(this)->isAr();
    const QString mine = item.name.value(ar ? QStringLiteral("ar") : QStringLiteral("en")).toString();
    return mine.isEmpty() ? item.name.value(QStringLiteral("en")).toString() : mine;
}

QString SplitFlow::receiverText() const { return m_receiverId ? locLabel(*m_receiverId) : QStringLiteral("—"); }

// --- the result of the request

void SplitFlow::onState()
{
    if (!m_env.bloc)
        return;
    const OrdersState& s = m_env.bloc->state();
    // The modal opens while these lists are still being requested, so they may arrive or change
    // later. Labels are learned first, then both selects get fields built from the new seeds.
    if (s.receivingLocationSeeds != m_locationSeeds || s.driverCountSeeds != m_driverSeeds) {
        m_locationSeeds = s.receivingLocationSeeds;
        m_driverSeeds = s.driverCountSeeds;
        learnOptions(m_locationSeeds, false);
        learnOptions(m_driverSeeds, true);
        m_respSelect->setField(responsibleField());
        m_driverSelect->setField(driverField());
    }
    const OperationFlow action = s.scope().action;
    // stateChanged also fires for unrelated updates; only a different action goes further. It is
    // stored even when no request is pending, so another operation's result is not mistaken for
    // ours later.
    if (action == m_lastAction)
        return;
    m_lastAction = action;
    if (!m_awaiting)
        return;
    switch (action.kind()) {
    case OperationFlow::Kind::loading:
        m_sending = true;
        rebuild();
        break;
    case OperationFlow::Kind::loaded: {
        m_awaiting = false;
        m_sending = false;
        // Nothing here resets this flag, so after success the item, draft and location edits stay
        // locked.
        m_done = true;
        std::vector<OrderPtr> created;
        const OrderPtr& updated = action.updatedOrder();
        // Sub orders are collected only from a matching action on this same order. Otherwise the
        // list stays empty and finish closes after the delay without printing.
        if (action.action() == QStringLiteral("create_sub_orders") && updated && updated->id == m_order->id) {
            if (const MainOrderDetails* main = updated->mainDetails())
                created = main->subOrders;
        }
        rebuild();
        finish(std::move(created));
        break;
    }
    case OperationFlow::Kind::failure: {
        m_awaiting = false;
        if (action.failure()) {
            const QString cause = action.failure()->toString();
            DevLog::channel(QStringLiteral("orders"))([cause] { return QStringLiteral("✗ sub-order create rejected: ") + cause; });
        }
        m_sending = false;
        // The drafts are kept on failure, so the user can send again. Without failure details the
        // error is an empty string, which is still a set value, unlike the reset state.
        m_sendError = action.failure() ? action.failure()->exception.message().resolve(ui::kitEnv(this)->languageCode())
                                       : QString();
        rebuild();
        break;
    }
    case OperationFlow::Kind::idle: break;
    }
}

// Printing needs the option switched on, at least one created sub order and no blocking location.
// In any other case the timer leaves the result visible for kCloseAfterMs before closing.
void SplitFlow::finish(std::vector<OrderPtr> created)
{
    if (m_autoPrint && !created.empty() && !autoPrintBlockedBy() && m_env.documents)
        runDetached(printThenClose(std::move(created)));
    else
        m_closeTimer->start(kCloseAfterMs);
}

QCoro::Task<> SplitFlow::printThenClose(std::vector<OrderPtr> created)
{
    // The widget can be destroyed while printing is suspended, so it is reached only through this
    // guard afterwards. The documents handle is copied to a local so that m_env is not needed past
    // the await.
    QPointer<SplitFlow> self(this);
    auto docs = m_env.documents;
    co_await printAllSubOrderDocuments(docs, this, std::move(created));
    if (self)
        Q_EMIT self->finished();
}

void SplitFlow::closeModal()
{
    ui::ModalNavigator::closeIfTop(this);
}

// --- layout

bool SplitFlow::windowWide() const
{
    const QWidget* w = window();
    // While the form is its own top-level window, its own width decides; once embedded, the
    // enclosing window's width does.
    return !w || w == this ? width() >= kWideWindowFrom : w->width() >= kWideWindowFrom;
}

QString SplitFlow::distributeHint() const
{
    return ui::tx(this, "Distribute all items into sub orders to confirm", "وزّع جميع الأصناف على طلبات فرعية لإتمام الإنشاء");
}

void SplitFlow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const bool side = width() >= kSideBySideFrom;
    const bool wide = windowWide();
    // Rebuilds only when a threshold is crossed, so resizing within the same layout keeps the
    // existing widgets.
    if (side != m_sideBySide || wide != m_wideWindow)
        rebuild();
}

// Opens nothing and returns null unless it gets an order of the main type and a live bloc. The
// form dereferences the order without further checks, so this guard has to come first.
ui::ModalRoute* CreateSubOrdersModal::show(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order)
{
    if (!order || order->type != OrderType::order || !env.bloc)
        return nullptr;
    // Requested before the form exists: lists already in the bloc's state are read by its
    // constructor, and later ones reach it through onState.
    addEvent(*env.bloc, OrdersEvent::DriverCountsRequested{true});
    addEvent(*env.bloc, OrdersEvent::ReceivingLocationsRequested{false});
    auto* flow = new SplitFlow(env, order, context);
    const QWidget* win = context->window();
    const bool wide = win && win->width() >= SplitFlow::kWideWindowFrom;
    ui::AdaptiveOptions o;
    o.widthFraction = 0.62;
    o.maxWidth = 860;
    o.heightFraction = 1.0;
    // A wide window may use the full height; a narrower one leaves a strip free, 0.957 of the
    // height at most.
    o.maxHeightFraction = wide ? 1.0 : 0.957;
    o.title.title = ui::tx(context, "Create sub orders", "إنشاء الطلبات الفرعية");
    o.title.titleSuffix = QStringLiteral("  ") + orderRef(*order, FormatContext{ui::kitEnv(context)->isAr(), {}});
    o.title.titleSuffixAccent = true;
    o.title.headerDivider = false;
    return ui::AppModal::adaptive(context, flow, o);
}

} // namespace tavrin::orders
