#pragma once

#include "core/utils/widgets/modal/app_adaptive_modal.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPainter;
class QAbstractButton;

namespace tavrin::pos::sheet {

// Glyphs of the till's modals that neither the kit nor the till shell draws.
enum class SheetIcon { personSearch, personAdd, person, phone, envelope, trash, payments, image, note, backStart };
void paintSheetIcon(QPainter& p, SheetIcon icon, const QRectF& box, const QColor& color, bool rightToLeft = false);

// The header that stays on top of a modal page: icon badge, title, subtitle, price, close.
struct PosStickyHeaderConfig {
    bool isDestructive = false;
    QString title;
    QString subtitle;              // not shown when empty
    std::optional<QString> price;  // an amount with two decimals, shown with the currency symbol
    SheetIcon icon = SheetIcon::personSearch;
};

class PosStickyModalHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 72;
    PosStickyModalHeader(PosStickyHeaderConfig config, QWidget* parent = nullptr);
    [[nodiscard]] const PosStickyHeaderConfig& config() const { return m_config; }
    [[nodiscard]] QWidget* closeButton() const { return m_close; }
    [[nodiscard]] QWidget* subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] QWidget* priceLabel() const { return m_price; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PosStickyHeaderConfig m_config;
    QWidget* m_close = nullptr;
    QWidget* m_subtitle = nullptr;
    QWidget* m_price = nullptr;
};

struct PosModalSheetOptions {
    std::function<QWidget*(QWidget* page)> childBuilder;
    bool isDismissible = false;
    std::function<void()> onModalDismissedWithBarrierTap;
    std::function<void()> onModalDismissedWithDrag;
    std::optional<QColor> pageBackgroundColor;
    // When given, the whole list of pages; the sticky header, child and background are then unused.
    std::function<QList<QWidget*>(QWidget* context)> pageListBuilder;
    std::optional<PosStickyHeaderConfig> stickyHeader;
};

// The till's modals: its sticky-header pages (or a list of pages) in the kit's adaptive modal, a
// sheet from the bottom edge on windows narrower than 640 and a centred dialog otherwise.
ui::ModalRoute* showPosDialogModalSheet(QWidget* context, PosModalSheetOptions options);

// The destructive confirmation of the till (deleting an order tab).
class PosDeleteConfirmationContent : public QWidget {
    Q_OBJECT
public:
    PosDeleteConfirmationContent(const QString& message, const QString& confirmLabel, std::function<QCoro::Task<void>()> onConfirm,
                                 QWidget* parent = nullptr);
    [[nodiscard]] QAbstractButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QAbstractButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

private:
    QCoro::Task<void> handleConfirm();
    std::function<QCoro::Task<void>()> m_onConfirm;
    QAbstractButton* m_cancel;
    QAbstractButton* m_confirm;
    bool m_busy = false;
};

ui::ModalRoute* PosDeleteConfirmationModal(QWidget* context, const QString& title, const QString& message,
                                          const QString& confirmLabel, std::function<QCoro::Task<void>()> onConfirm);

} // namespace tavrin::pos::sheet
