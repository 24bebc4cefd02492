/*
 * Turns a scanned code into a cart addition: the code is cleaned, checked against a cooldown and a
 * running search, looked up in the catalogue, and a match goes to the cart callback. The states
 * follow that path from searching to found, notFound or error. Handlers run concurrently, so
 * another scan can arrive while a lookup is awaited; the searching state and m_cooldownEndMs, both
 * set before the await, turn it away.
 */
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"

namespace tavrin::pos {

namespace ev = scanner_event;

QString PosScannerState::toString() const
{
    switch (kind) {
    case Kind::idle: return QStringLiteral("PosScannerState.idle()");
    case Kind::waiting: return QStringLiteral("PosScannerState.waiting()");
    case Kind::searching: return QStringLiteral("PosScannerState.searching(barcode: ") + barcode + QLatin1Char(')');
    case Kind::found:
        return QStringLiteral("PosScannerState.found(item: ") + (item ? item->toString() : QStringLiteral("null")) + QLatin1Char(')');
    case Kind::notFound: return QStringLiteral("PosScannerState.notFound(barcode: ") + barcode + QLatin1Char(')');
    case Kind::error:
        return QStringLiteral("PosScannerState.error(message: ")
               + (message.en == message.ar ? message.en : message.toString()) + QLatin1Char(')');
    }
    return {};
}

// Drops code units up to 0x20 wherever they stand; the final trim catches edge blanks above that
// range, such as a no-break space. "62 81\r" becomes "6281", and a code of blanks becomes empty,
// which the handler ignores.
QString PosScannerBloc::normalizeBarcode(const QString& raw)
{
    QString out;
    out.reserve(raw.size());
    for (const QChar c : raw)
        if (c.unicode() > 0x20)
            out += c;
    return out.trimmed();
}

// The end itself lies outside the cooldown: after a scan accepted at 10000 ms, 10899 is refused
// and 10900 passes. An unset end means no scan was accepted yet.
bool PosScannerBloc::isInCooldown() const { return m_cooldownEndMs && m_clock.nowMs() < *m_cooldownEndMs; }

PosScannerBloc::PosScannerBloc(AddToCart addToCart, std::shared_ptr<WatchCatalogUseCase> catalog, const Clock& clock,
                               QObject* parent)
    : Bloc(PosScannerState::idle(), QStringLiteral("PosScannerBloc"), parent), m_addToCart(std::move(addToCart)),
      m_catalog(std::move(catalog)), m_clock(clock)
{
    on<ev::Opened>([](const ev::Opened&, Emitter emit) { emit(PosScannerState::waiting()); }, EventPolicy::Concurrent);
    on<ev::Dismissed>([](const ev::Dismissed&, Emitter emit) { emit(PosScannerState::idle()); }, EventPolicy::Concurrent);
    on<ev::BarcodeReceived>(
        [this](const ev::BarcodeReceived& e, Emitter emit) -> QCoro::Task<> {
            const QString code = normalizeBarcode(e.barcode);
            // Ignored codes leave no trace: state, cooldown and cart stay as they were.
            if (code.isEmpty() || isInCooldown() || emit.state().kind == PosScannerState::Kind::searching)
                co_return;
            m_cooldownEndMs = m_clock.nowMs() + kCooldownMs;
            emit(PosScannerState::searching(code));
            auto task = m_catalog->findByBarcode(code);
            auto found = co_await std::move(task);
            // Checked before the cart is touched, so a finished emitter neither adds the item nor
            // reports it.
            if (emit.isDone())
                co_return;
            if (!found) {
                emit(PosScannerState::error(found.error().exception.cause()));
            } else if (!*found) {
                // The lookup itself worked but matched nothing, which is told apart from the
                // failure above.
                emit(PosScannerState::notFound(code));
            } else {
                m_addToCart(**found, 1);
                emit(PosScannerState::found(**found));
            }
        },
        EventPolicy::Concurrent);
}

} // namespace tavrin::pos
