/*
 * Passes texts from a keyboard-like scanner to the scanner bloc and shows what the bloc answers as
 * toasts. A text is trimmed, checked against the last code and sent as BarcodeReceived; the
 * outcome comes back later through stateChanged, so nothing here waits for a lookup. The
 * environment's scanner bloc may be absent: scans then go nowhere, and dismissing only calls
 * leave.
 */
#include "features/point_of_sale/view/scanner/scanner_overlay.h"

#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/scanning/view/keyboard_barcode_listener.h"
#include "features/point_of_sale/view/scanner/scanner_pane.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QVBoxLayout>

namespace tavrin::pos::scanner {


ScannerOverlay::ScannerOverlay(std::shared_ptr<PosScreensEnvironment> env, bool isNarrow, std::function<void(AppRoute)> go,
                               QWidget* parent)
    : QWidget(parent), m_env(std::move(env))
{
    setObjectName(QStringLiteral("scannerOverlay"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_pane = new ScannerPane(m_env, isNarrow, std::move(go), this);
    col->addWidget(m_pane);
    m_listener = new scanning::KeyboardBarcodeListener(
        this, m_env->clockRef(), [this](const QString& text) { onBarcodeScanned(text); }, [this] { dismiss(); });
    if (m_env->scanner)
        connect(m_env->scanner.get(), &BlocBase::stateChanged, this, &ScannerOverlay::onScannerState);
}

// Stores the code and time even when it reports a repeat, so each repeat starts the 450 ms afresh.
// The same code at 0, 400 and 800 ms counts once, though 800 is well past the first. A gap of
// exactly 450 ms is still a repeat, and a different code in between ends the run.
bool ScannerOverlay::isDuplicateScan(const QString& code)
{
    const qint64 now = m_env->clockRef().nowMs();
    const bool duplicate = m_lastCode && *m_lastCode == code && m_lastCodeMs && now - *m_lastCodeMs <= kDuplicateMs;
    m_lastCode = code;
    m_lastCodeMs = now;
    return duplicate;
}

void ScannerOverlay::onBarcodeScanned(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty() || isDuplicateScan(code))
        return;
    // The duplicate check has already run, so a code that arrives while the view is hidden is
    // remembered but not sent.
    if (isVisible() && m_env->scanner)
        m_env->scanner->add(scanner_event::BarcodeReceived{code});
}

void ScannerOverlay::onScannerState()
{
    // Connected only when the scanner bloc exists, so it needs no null check here.
    const PosScannerState& s = m_env->scanner->state();
    switch (s.kind) {
    case PosScannerState::Kind::found: {
        const QString name = s.item ? PosCatalogBloc::displayName(s.item->name, till::lang(this)) : QString();
        showScannerSnack(ui::Ctx::isAr(this) ? QStringLiteral("تمت إضافة العنصر ") + name + QStringLiteral(" بنجاح")
                                             : QStringLiteral("The item ") + name + QStringLiteral(" has been added successfully"),
                         false);
        break;
    }
    case PosScannerState::Kind::notFound:
        showScannerSnack(ui::Ctx::isAr(this) ? QStringLiteral("لم يتم العثور على ") + s.barcode
                                             : s.barcode + QStringLiteral(" was not found"),
                         true);
        break;
    case PosScannerState::Kind::error:
        showScannerSnack(ui::Ctx::isAr(this) ? QStringLiteral("لم يتم العثور على ") + s.message.ar
                                             : s.message.en + QStringLiteral(" was not found"),
                         true);
        break;
    default: break;
    }
}

void ScannerOverlay::showScannerSnack(const QString& message, bool isError)
{
    // Older toasts go first, so quick scans show the latest outcome instead of a pile.
    ui::Ctx::clearSnackBarStack(this);
    ui::showCustomSnackBarOverlay(this, message, isError, m_env->timers);
}

void ScannerOverlay::dismiss()
{
    if (m_env->scanner)
        m_env->scanner->add(scanner_event::Dismissed{});
    if (m_env->leave)
        m_env->leave();
}

} // namespace tavrin::pos::scanner
