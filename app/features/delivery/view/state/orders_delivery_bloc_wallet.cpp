// The wallet side of the delivery container: its pages and the transfer of the cash held.
#include "features/delivery/view/state/orders_delivery_bloc.h"
#include "features/delivery/view/state/orders_delivery_bloc_internal.h"

namespace tavrin::delivery {

using bloc_internal::failureFlash;

// Asks for one page of wallet history and writes the outcome to the state. With no request from
// `resolveNext` it leaves before emitting anything. Refresh replaces the list, any other mode adds
// to it.
QCoro::Task<> OrdersDeliveryBloc::loadWallet(PageMode mode, Emitter emit)
{
    // Taken before the wait: the new page is added to the list as it was when asked for.
    const PagedAsync<Transaction> current = emit.state().wallet.transactions;
    const std::optional<PageRequest> next = current.resolveNext(mode, kWalletPageSize);
    if (!next)
        co_return;
    // A first page supersedes every page asked before it.
    if (mode == PageMode::refresh)
        ++m_walletGeneration;
    // Read after the bump, so a refresh passes its own check below. With the counter at 3, a
    // refresh makes it 4 and an older call still holding 3 is dropped.
    const quint64 generation = m_walletGeneration;
    OrdersDeliveryState asking = emit.state();
    asking.wallet.transactions = mode == PageMode::refresh ? PagedAsync<Transaction>::loading() : current.withLoadingMore(true);
    emit(std::move(asking));
    auto call = (*m_useCases.walletHistory)(*next);
    Result<Wallet> page = co_await std::move(call);
    if (emit.isDone() || generation != m_walletGeneration)
        co_return;
    // Read again, as other handlers may have emitted during the wait.
    OrdersDeliveryState s = emit.state();
    if (!page) {
        // A failed refresh shows the error in place of the list; a failed further page keeps the
        // entries and lowers the loading flag.
        s.wallet.transactions = mode == PageMode::refresh ? PagedAsync<Transaction>::error(page.error()) : current.withLoadingMore(false);
        emit(std::move(s));
        co_return;
    }
    QList<Transaction> items = mode == PageMode::refresh ? page->transactions.items : current.itemsOrEmpty() + page->transactions.items;
    s.wallet.transactions = PagedAsync<Transaction>::loaded(std::move(items), page->transactions.meta, false);
    s.wallet.balance = page->balance;
    s.wallet.cash = page->cash;
    s.wallet.credit = page->credit;
    emit(std::move(s));
}

QCoro::Task<> OrdersDeliveryBloc::onTransferWallet(const E::TransferWallet& e, Emitter emit)
{
    // Not the wallet counter: a refresh of the history during the transfer does not discard its
    // reply.
    const quint64 generation = m_generation;
    OrdersDeliveryState starting = emit.state();
    starting.wallet.isTransferring = true;
    starting.wallet.transferError.reset();
    emit(std::move(starting));
    auto call = (*m_useCases.walletTransfer)(e.collectToken);
    Result<DriverActionResponse> reply = co_await std::move(call);
    if (emit.isDone() || generation != m_generation)
        co_return;
    OrdersDeliveryState s = emit.state();
    s.wallet.isTransferring = false;
    if (!reply) {
        s.wallet.transferError = session::share(reply.error());
        emit(std::move(s));
        flash(true, failureFlash(reply.error()));
        co_return;
    }
    s.wallet.transferResp = *reply;
    emit(std::move(s));
    flash(false, flashText(reply->message, false));
    addEvent(*this, E::LoadWallet{});
    addEvent(*this, E::ListActiveOrders{});
}

} // namespace tavrin::delivery
