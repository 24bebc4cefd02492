#pragma once

#include "core/l10n/l10n_text.h"
#include "core/state/bloc.h"
#include "core/time/clock.h"
#include "features/point_of_sale/application/watch_catalog_use_case.h"

#include <functional>
#include <memory>
#include <variant>

namespace tavrin::pos {

// A scanned code's way into the cart: cleaned, throttled, looked up in the local catalogue and
// added to the active order; the state says what happened.
struct PosScannerState {
    enum class Kind { idle, waiting, searching, found, notFound, error };
    Kind kind = Kind::idle;
    QString barcode;                    // searching, notFound
    std::optional<PosItemEntity> item;  // found
    L10nText message;                   // error

    static PosScannerState idle() { return {}; }
    static PosScannerState waiting() { return {Kind::waiting, {}, {}, {}}; }
    static PosScannerState searching(QString code) { return {Kind::searching, std::move(code), {}, {}}; }
    static PosScannerState found(PosItemEntity i) { return {Kind::found, {}, std::move(i), {}}; }
    static PosScannerState notFound(QString code) { return {Kind::notFound, std::move(code), {}, {}}; }
    static PosScannerState error(L10nText m) { return {Kind::error, {}, {}, std::move(m)}; }
    // A text of no language (a stored cause) reads the same in both.
    static PosScannerState error(const QString& m) { return error(L10nText{m, m}); }
    // Where an error escaping a lookup ends: the failure's text, no search left running, so the
    // next scan is looked up.
    [[nodiscard]] PosScannerState failedWith(Failure f) const { return error(f.exception.message()); }

    bool operator==(const PosScannerState&) const = default;
    [[nodiscard]] QString toString() const;
};

namespace scanner_event {
struct Opened {
    bool operator==(const Opened&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("PosScannerEvent.opened()"); }
};
struct BarcodeReceived {
    QString barcode;
    bool operator==(const BarcodeReceived&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("PosScannerEvent.barcodeReceived(barcode: ") + barcode + QLatin1Char(')'); }
};
struct Dismissed {
    bool operator==(const Dismissed&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("PosScannerEvent.dismissed()"); }
};
} // namespace scanner_event

using PosScannerEvent = std::variant<scanner_event::Opened, scanner_event::BarcodeReceived, scanner_event::Dismissed>;

class PosScannerBloc : public Bloc<PosScannerEvent, PosScannerState> {
public:
    // `addToCart` adds an item with a quantity to the active order tab.
    using AddToCart = std::function<void(const PosItemEntity& item, int quantity)>;
    PosScannerBloc(AddToCart addToCart, std::shared_ptr<WatchCatalogUseCase> catalog, const Clock& clock,
                   QObject* parent = nullptr);

    static constexpr qint64 kCooldownMs = 900;

    // Control characters and blanks removed, then trimmed.
    [[nodiscard]] static QString normalizeBarcode(const QString& raw);

private:
    [[nodiscard]] bool isInCooldown() const;

    AddToCart m_addToCart;
    std::shared_ptr<WatchCatalogUseCase> m_catalog;
    const Clock& m_clock;
    std::optional<qint64> m_cooldownEndMs;
};

} // namespace tavrin::pos
