/*
 * Loads a single order, either to refresh the selected row or to fill the detail section. Both
 * handlers go through fetchDetailOnce, which joins a running request for the same order or starts
 * one. Each notes the order's live-change count before asking and compares it afterwards, so an
 * answer overtaken by a live change does not replace newer data. After the wait they also check
 * that the emitter is still open and read the state afresh.
 */
#include "features/orders/view/state/orders_bloc.h"
#include "features/orders/view/state/orders_bloc_internal.h"

#include "features/orders/view/state/order_change_reducer.h"

#include <coroutine>
#include <utility>
#include <vector>

namespace tavrin::orders {

using bloc_internal::devLog;
using bloc_internal::english;
using bloc_internal::typeText;
using session::escapedFailure;

// One detail request shared by every load of the same order while it runs.
struct OrdersBloc::DetailRequest {
    // Empty while the request runs; finish sets it, and from then on wait returns at once.
    std::optional<DetailResult> result;
    std::vector<std::coroutine_handle<>> waiters;

    // The result is stored before anyone is resumed, because each waiter reads it as it wakes. The
    // handles are moved out first, so the loop walks a list that resumed code cannot change.
    void finish(DetailResult r)
    {
        result = std::move(r);
        for (auto h : std::exchange(waiters, {}))
            h.resume();
    }
    // The awaiter owns a share of the request, which therefore outlives its removal from the map
    // until the last waiter has copied the result.
    auto wait()
    {
        struct Awaiter {
            std::shared_ptr<DetailRequest> req;
            bool await_ready() const noexcept { return req->result.has_value(); }
            void await_suspend(std::coroutine_handle<> h) { req->waiters.push_back(h); }
            DetailResult await_resume() const { return *req->result; }
        };
        return Awaiter{shared()};
    }
    std::shared_ptr<DetailRequest> shared() { return self.lock(); }
    // Weak, because a shared pointer to itself would keep the request alive for good. Set it
    // before the first wait.
    std::weak_ptr<DetailRequest> self;
};

// ---- detail ----

auto OrdersBloc::fetchDetailOnce(qint64 id, QString type)
{
    // Id and type together: 42 and "sub_order" give "42:sub_order", apart from the main order 42.
    const QString key = orderKey(id, type);
    std::shared_ptr<DetailRequest> req = m_detailRequests.value(key);
    if (!req) {
        req = std::make_shared<DetailRequest>();
        req->self = req;
        // Inserted before the coroutine starts, since a QCoro task runs at once up to its first
        // suspension and removes this entry when it ends.
        m_detailRequests.insert(key, req);
        // Runs on its own: a restarted handler stops waiting, the request goes on for the next.
        auto run = [](std::shared_ptr<FetchOrderDetailUseCase> uc, qint64 id, QString type, QString key,
                      std::shared_ptr<DetailRequest> req, QPointer<OrdersBloc> self) -> QCoro::Task<> {
            DetailResult r = fail(Failure::serverError());
            // An exception becomes a failed result, so finish is still reached and the waiters
            // wake up.
            try {
                r = co_await (*uc)(id, type);
            } catch (const std::exception& e) {
                r = fail(*escapedFailure(QString::fromUtf8(e.what())));
            }
            // Removed before the waiters resume, so one that loads the order again starts a new
            // request and does not get this old answer. The container may be gone by now, hence
            // the guarded pointer.
            if (self && self->m_detailRequests.value(key) == req)
                self->m_detailRequests.remove(key);
            req->finish(std::move(r));
        };
        // The returned task is dropped and the coroutine goes on. What it needs is passed as
        // parameters, which live in its frame, while captures would end with the lambda.
        run(m_useCases.fetchOrderDetail, id, type, key, req, QPointer<OrdersBloc>(this));
    }
    return req->wait();
}

QCoro::Task<> OrdersBloc::onSelectOrder(const E::SelectOrder& e, Emitter emit)
{
    const OrderPtr order = e.order;
    if (!order)
        co_return;
    // The user may switch dataset during the load; the answer belongs to the scope the order was
    // selected in.
    const OrderDataset origin = emit.state().activeDataset;
    devLog()([&] { return QStringLiteral("select #%1 %2 status=%3").arg(order->id).arg(toString(order->type), order->status); });
    emit(emit.state().mapScope([&](DatasetScope s) {
        s.selectedOrderId = order->id;
        s.selectedOrderType = order->type;
        return s;
    }));
    if (const MainOrderDetails* main = order->mainDetails()) {
        const OrderStatus st = orderStatusFromWire(order->status);
        // An on-site order still pending or placed needs the choices for its next step. Driver
        // counts are fetched anew at each such selection, receiving locations only while none are
        // held.
        if ((st == OrderStatus::pending || st == OrderStatus::placed)
            && fulfillmentFor(main->shippingMethod) == Fulfillment::onSite) {
            addEvent(*this, E::DriverCountsRequested{true});
            addEvent(*this, E::ReceivingLocationsRequested{false});
        }
    }
    const quint64 seen = changesOf(order->id, typeText(order->type));
    auto pending = fetchDetailOnce(order->id, typeText(order->type));
    DetailResult r = co_await pending;
    if (emit.isDone())
        co_return;
    if (!r) {
        devLog()([&] { return QStringLiteral("✗ detail #%1 fetch failed: %2").arg(order->id).arg(english(r.error())); });
        co_return;
    }
    const OrderPtr fetched = r->order;
    if (!fetched)
        co_return;
    devLog()([&] {
        return QStringLiteral("← detail #%1 %2 (%3 items)").arg(fetched->id).arg(toString(fetched->type)).arg(fetched->items.size());
    });
    const DatasetScope& scope = emit.state().scopeOf(origin);
    if (scope.selectedOrderId != fetched->id || fetched->type != order->type)
        co_return; // the selection has moved on
    if (changesOf(order->id, typeText(order->type)) != seen)
        co_return; // a live change of this order came after the question: it is newer than the answer
    emit(emit.state().withScope(origin, patchOrderInScope(scope, fetched)));
}

QCoro::Task<> OrdersBloc::onLoadOrderDetail(const E::LoadOrderDetail& e, Emitter emit)
{
    const OrderDetailSection& shown = emit.state().detail;
    const bool matches = shown.order && shown.order->id == e.orderId && typeText(shown.order->type) == e.orderType;
    // A full seed wins. Otherwise the order already on display is taken if it is the same one, so
    // reopening an order that is held in full costs no request.
    OrderPtr candidate = e.seed;
    if ((!candidate || !candidate->full) && matches)
        candidate = shown.order;
    auto s = emit.state();
    if (candidate && candidate->full) {
        s.detail = OrderDetailSection{candidate, false, std::nullopt};
        emit(s);
        co_return;
    }
    // A partial order, or none, is shown while the rest loads.
    s.detail = OrderDetailSection{candidate, true, std::nullopt};
    emit(s);
    emit.failsWith([](OrdersState st, const Failure&) {
        st.detail.loading = false;
        st.detail.error = QString();
        return st;
    });
    const quint64 seen = changesOf(e.orderId, e.orderType);
    auto pending = fetchDetailOnce(e.orderId, e.orderType);
    DetailResult r = co_await pending;
    if (emit.isDone())
        co_return;
    auto next = emit.state();
    const bool changedMeanwhile = changesOf(e.orderId, e.orderType) != seen && next.detail.order
        && next.detail.order->id == e.orderId && typeText(next.detail.order->type) == e.orderType;
    // A live change wins even over a failed fetch, so no error appears then. It counts only if
    // this order is on display; if not, the answer is used as it came.
    if (changedMeanwhile)
        next.detail = OrderDetailSection{next.detail.order, false, std::nullopt};
    else if (r && r->order)
        next.detail = OrderDetailSection{r->order, false, std::nullopt};
    else
        next.detail = OrderDetailSection{next.detail.order, false, QString()};
    emit(next);
}

} // namespace tavrin::orders
