/*
 * Builds the functions through which the orders page makes its panes, cards and dialogs, each
 * bound to the services handed in. ordersPageParts copies those services into closures and creates
 * no widget itself; one is made when a shell calls a part with its container and a parent. The
 * detail screens beside the cards, in the table and on mobile share one path: detailEnvFor turns
 * the container and the services into action buttons, QR codes, document viewing and printing.
 * That env is needed before its screen exists, so a shared slot carries the screen's pointer and
 * is filled afterwards.
 */
#include "features/orders/view/page/orders_page_parts.h"

#include "features/orders/support/order_formatting.h"
#include "core/utils/qr/qr_image.h"
#include "features/orders/view/actions/order_actions.h"
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/detail/detail_items_section.h"
#include "features/orders/view/detail/orders_detail_pane.h"
#include "features/orders/view/drivers/assign_driver_drawer.h"
#include "features/orders/view/documents/order_document_viewer.h"
#include "features/orders/view/documents/order_documents.h"
#include "features/orders/view/filter/orders_filter.h"
#include "features/orders/view/kitchen/orders_kitchen_view.h"
#include "features/orders/view/list/orders_list_pane.h"
#include "features/orders/view/mobile/orders_mobile_detail_page.h"
#include "features/orders/view/modals/order_detail_modals.h"
#include "features/orders/view/state/orders_bloc.h"
#include "features/orders/view/table/orders_table_view.h"

#include <stdexcept>

namespace tavrin::orders {

namespace {

// g++ 12: the awaited calls take named locals only, never temporaries built in the expression.
QCoro::Task<Result<DocumentBytes>> fetchForViewer(std::shared_ptr<const OrderDocumentsEnv> documents, QString link)
{
    // Stays empty when there are no documents, no fetch function, or the fetch brings back no
    // value, so these cases share the one failure below.
    std::optional<QByteArray> bytes;
    if (documents && documents->fetchDocument) {
        auto fetch = documents->fetchDocument(link);
        bytes = co_await std::move(fetch);
    }
    // Only a missing value fails. A fetched array of zero bytes is still a value and reaches the
    // viewer as a success.
    if (!bytes)
        co_return fail(Failure::local(QStringLiteral("the document could not be fetched")));
    co_return DocumentBytes{std::move(*bytes)};
}

// The documents and the order are taken by value, so the coroutine's frame holds them until the
// print ends, even if the screen that asked has dropped its own.
QCoro::Task<printing::PrintOutcome> printDocumentOf(std::shared_ptr<const OrderDocumentsEnv> documents, QWidget* from,
                                                    OrderPtr order)
{
    auto print = printOrderDocument(documents, from, order);
    co_return co_await std::move(print);
}

QCoro::Task<printing::PrintOutcome> printTicketOf(std::shared_ptr<const OrderDocumentsEnv> documents, QWidget* from,
                                                  OrderPtr order)
{
    auto print = printOrderThermalReceipt(documents, from, order);
    co_return co_await std::move(print);
}

// Waits for the whole run but drops what it returns: a caller learns that printing ended, not how
// it went.
QCoro::Task<> printAllOf(std::shared_ptr<const OrderDocumentsEnv> documents, QWidget* from, std::vector<OrderPtr> subOrders)
{
    auto print = printAllSubOrderDocuments(documents, from, std::move(subOrders));
    (void)co_await std::move(print);
}

// The viewer of an order's document, printing through the orders documents.
std::function<void(QWidget*, OrderPtr, QString, QString)> documentOpener(std::shared_ptr<const OrderDocumentsEnv> documents)
{
    return [documents](QWidget* from, OrderPtr order, QString title, QString link) {
        DocumentViewerActions actions;
        actions.fetch = [documents](QString l) { return fetchForViewer(documents, std::move(l)); };
        actions.printTicket = [documents](QWidget* c, OrderPtr o) { return printTicketOf(documents, c, std::move(o)); };
        actions.printDocument = [documents](QWidget* c, OrderPtr o) { return printDocumentOf(documents, c, std::move(o)); };
        // Nothing is awaited here, so the captured pointer is read before the call returns.
        // Missing documents or a missing print service answer false.
        actions.canPrintPdf = [documents]() -> QCoro::Task<bool> {
            co_return documents && documents->printService && documents->printService->canPrintPdfDocument();
        };
        DocumentViewer::open(from, std::move(order), title, link, std::move(actions));
    };
}

// What the detail screens over the page's container are handed: its action buttons, QR codes,
// documents and prints. `host` is the screen the action buttons open their dialogs over.
OrderDetailEnv detailEnvFor(const std::shared_ptr<OrdersBloc>& bloc, const OrdersPageServices& services,
                            std::shared_ptr<QPointer<QWidget>> host)
{
    auto documents = services.documents;
    OrderActionsEnv actions;
    // A plain pointer: the actions do not keep the container alive, so it has to outlive the
    // widgets that use them.
    actions.bloc = bloc.get();
    actions.documents = documents;
    actions.locationOptions = services.locationOptions;
    actions.driverOptions = services.driverOptions;
    actions.openDocument = documentOpener(documents);
    actions.timers = services.timers;

    OrderDetailEnv env;
    // The host is read at each request, not when the env is built, because the slot is still empty
    // at that point.
    env.actionButtons = [host, actions](const OrderActionButtonsRequest& r) {
        return orderActionButtons(host->data(), actions, r.order, r.checkingAvailability, r.compact, r.flow,
                                  r.onConfirmAvailability);
    };
    // QPixmap belongs to the GUI thread, so codes have to be asked for there.
    env.qrImage = [](const QString& data, int size) { return QPixmap::fromImage(ui::qrImage(data, size)); };
    // The null check comes first because the availability check dereferences the order. A null
    // result means there is no button to place; otherwise no parent is passed, so whoever asked
    // has to place the widget.
    env.assignDriverAction = [actions](OrderPtr order) -> QWidget* {
        if (!order || !AssignDriverAction::isAvailableFor(*order))
            return nullptr;
        return new AssignDriverAction(actions, std::move(order));
    };
    env.openDocument = actions.openDocument;
    env.printOrder = [documents](QWidget* from, OrderPtr order) -> QCoro::Task<> {
        auto print = printOrderDocument(documents, from, order);
        (void)co_await std::move(print);
    };
    env.printAllSubOrders = [documents](QWidget* from, std::vector<OrderPtr> subOrders) {
        return printAllOf(documents, from, std::move(subOrders));
    };
    // The modals get the pieces bound so far, so nothing inside them opens another modal.
    env.showMainOrderDetail = [weak = std::weak_ptr<OrdersBloc>(bloc), modal = env](QWidget* from, ConfigPtr config,
                                                                                    qint64 id, OrderPtr seed) {
        // The env is stored by screens, and a strong pointer in it would prolong the container's
        // life. Once the container is gone the request does nothing; while the modal is being
        // opened, the locked pointer holds it.
        if (auto b = weak.lock())
            showMainOrderDetail(from, *b, modal, std::move(config), id, std::move(seed));
    };
    env.showSubOrderDetail = [weak = std::weak_ptr<OrdersBloc>(bloc), modal = env](QWidget* from, ConfigPtr config,
                                                                                   OrderPtr sub) {
        if (auto b = weak.lock())
            showSubOrderDetail(from, *b, modal, std::move(config), std::move(sub));
    };
    return env;
}

// The detail pane over the page's container.
QWidget* detailPaneFor(const std::shared_ptr<OrdersBloc>& bloc, const OrdersPageServices& services,
                       std::function<void()> onClose, QWidget* parent)
{
    // Shared, so the env's closures and this function see the same slot; a QPointer, so it reads
    // null again once the pane is deleted.
    auto host = std::make_shared<QPointer<QWidget>>();
    auto* pane = new OrdersDetailPane(*bloc, detailEnvFor(bloc, services, host), std::move(onClose), parent);
    *host = pane;
    return pane;
}

} // namespace

// The services are taken by value and copied into the closures, so the parts outlive the caller's
// object. The clock is kept as a plain pointer and must outlive the parts. onBack is left unset
// here.
OrdersPageParts ordersPageParts(OrdersPageServices services)
{
    // Checked before any part is bound, since dayLabel later uses the clock without a check.
    if (!services.clock || !services.timers)
        throw std::logic_error("ordersPageParts: no clock or timers handed in");
    auto documents = services.documents;
    auto filterOptions = services.filterOptions;
    Clock* clock = services.clock;
    OrdersPageParts parts;
    parts.timers = services.timers;
    parts.clock = clock;
    // Beside the cards the pane stays for as long as an order is chosen: it has no close.
    parts.detailPane = [services](const OrdersBodyContext& c, QWidget* parent) -> QWidget* {
        return detailPaneFor(c.bloc, services, {}, parent);
    };
    parts.listPane = [filterOptions](const OrdersBodyContext& c, QWidget* parent) -> QWidget* {
        OrdersListPane::Options options;
        std::weak_ptr<OrdersBloc> weak = c.bloc;
        options.filterButton = [weak, filterOptions](QWidget* p) -> QWidget* {
            auto bloc = weak.lock();
            return new OrdersFilterButton(*bloc, [weak, filterOptions, p] {
                if (auto b = weak.lock())
                    openOrdersFilter(p, *b, filterOptions);
            }, p);
        };
        // The page window is dereferenced, so the context must carry one; its default is null.
        return new OrdersListPane(*c.bloc, *c.pageWindow, std::move(options), parent);
    };
    parts.tableView = [services](const OrdersBodyContext& c, QWidget* parent) -> QWidget* {
        OrdersTableView::Params params;
        params.bloc = c.bloc.get();
        params.pageWindow = c.pageWindow;
        params.optionsFetcher = services.filterOptions;
        // detailPaneFor needs the shared pointer, from which the modals' weak ones are made, and
        // params.bloc cannot give it. The container therefore lives at least as long as this
        // function is kept.
        std::shared_ptr<OrdersBloc> bloc = c.bloc;
        params.detailPane = [bloc, services](QWidget* p, std::function<void()> onClose) {
            return detailPaneFor(bloc, services, std::move(onClose), p);
        };
        return new OrdersTableView(std::move(params), parent);
    };
    parts.kitchenView = [documents](const OrdersBodyContext& c, QWidget* parent) -> QWidget* {
        OrdersKitchenView::Params params;
        params.bloc = c.bloc.get();
        params.documents = documents;
        // The callback must be in the params before the view exists, so it reaches the view
        // through this slot. An operation reported before the slot is filled, or after the view is
        // deleted, shows no feedback.
        auto board = std::make_shared<QPointer<QWidget>>();
        params.onOperation = [board](const OperationFlow& flow) {
            if (*board)
                showOrderOperationFeedback(*board, flow);
        };
        auto* view = new OrdersKitchenView(std::move(params), parent);
        *board = view;
        return view;
    };
    parts.compactCard = [](const OrderPtr& order, std::function<void()> onTap, QWidget* parent) -> QWidget* {
        return new OrderCard(order, std::move(onTap), false, true, parent);
    };
    parts.compactCardSkeleton = [](QWidget* parent) { return orderCardSkeleton(true, parent); };
    parts.dayLabel = [clock](const OrderEntity& order, bool arabic) {
        // The time is read on each call, not when the parts are made: a label asked for at 00:01
        // gets the new day's time, even if the page was built at 23:59.
        FormatContext ctx{arabic, clock->now()};
        return orderDayLabel(order.createdAt, ctx);
    };
    parts.emptyView = [](bool searching, QWidget* parent) -> QWidget* { return new EmptyList(searching, parent); };
    parts.errorView = [](const Failure& failure, std::function<void()> onRetry, QWidget* parent) -> QWidget* {
        return new ListErrorView(failure, std::move(onRetry), parent);
    };
    parts.resultCount = [](std::shared_ptr<OrdersBloc> bloc, QWidget* parent) -> QWidget* {
        // Margins run left, top, right, bottom: 4 pixels at each side, none above or below.
        return new OrdersResultCount(*bloc, QMargins(4, 0, 4, 0), parent);
    };
    parts.openCompactFilter = [filterOptions](QWidget* context, std::shared_ptr<OrdersBloc> bloc) {
        if (bloc)
            openOrdersFilter(context, *bloc, filterOptions, true);
    };
    // The order handed over is not used: the page is given the container and a way to build its
    // env.
    parts.openMobileDetail = [services](QWidget* context, std::shared_ptr<OrdersBloc> bloc, OrderPtr,
                                        std::function<void()> onClosed) {
        OrdersMobileDetailArgs args;
        args.bloc = std::move(bloc);
        // Unlike detailPaneFor, the slot comes from the mobile page, so the env is passed as a
        // function the page calls with its own host. The container is a parameter too, so this
        // closure does not hold it.
        args.env = [services](const std::shared_ptr<OrdersBloc>& b, std::shared_ptr<QPointer<QWidget>> host) {
            return detailEnvFor(b, services, std::move(host));
        };
        openOrdersMobileDetail(context, std::move(args), std::move(onClosed));
    };
    return parts;
}

} // namespace tavrin::orders
