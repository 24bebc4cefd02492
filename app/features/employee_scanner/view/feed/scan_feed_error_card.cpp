/*
 * Shows a failed scan, with a layout built once in the constructor and filled by bind from the
 * failure's kind. The kind decides the tone, the icon, the texts and whether a retry is offered.
 * The buttons change nothing in the card itself: they send an event with the item's id through the
 * shared services. The id also tells bind whether the card now shows another item, which is when
 * its entrance and the icon's growth play.
 */
#include "features/employee_scanner/view/feed/scan_feed_error_card.h"

#include "core/utils/layout/app_tween.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/employee_scanner/support/scanner_presentation.h"
#include "features/employee_scanner/view/cards/scan_entry_body.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin::employee_scanner {

namespace ev = scanner_event;

// Sets what is the same for every failure. The button labels, the tone's colours and the retry's
// visibility wait for bind, so a card is not ready to show before its first bind.
ScanFeedErrorCard::ScanFeedErrorCard(std::shared_ptr<const ScanCardServices> services, QWidget* parent)
    : ScanCardSurface(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("ScanErrorCard"));
    const ui::Theme& t = ui::themeOf(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kShadow + 14, 1 + 14, kShadow + 14, kShadow + 14);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    m_icon = new ScanIconTile(40, 20, 12, this);
    m_icon->setObjectName(QStringLiteral("scanErrorIcon"));
    top->addWidget(m_icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    m_title = new ScanText(ui::TextRole::titleSmall, false, this);
    m_title->setObjectName(QStringLiteral("scanErrorTitle"));
    m_title->setStyle(t.style(ui::TextRole::titleSmall).withWeight(600));
    m_title->setColor(t.scheme.onSurface);
    // The title takes the line's spare width, which leaves the time at the line's end.
    first->addWidget(m_title, 1);
    m_time = new ScanText(ui::TextRole::labelSmall, true, this);
    m_time->setObjectName(QStringLiteral("scanTime"));
    m_time->setColor(t.scheme.onSurfaceVariant);
    m_time->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    first->addWidget(m_time, 0, Qt::AlignTop);
    texts->addLayout(first);
    m_description = new ScanText(ui::TextRole::bodySmall, false, this);
    m_description->setObjectName(QStringLiteral("scanErrorText"));
    m_description->setColor(t.scheme.onSurfaceVariant);
    texts->addWidget(m_description);
    auto* valueBox = new ScanPanel(ui::withOpacity(t.scheme.onSurface, 0.05), this);
    valueBox->setObjectName(QStringLiteral("scanErrorValueBox"));
    auto* valueLine = new QHBoxLayout(valueBox);
    valueLine->setContentsMargins(10, 6, 10, 6);
    m_value = new ScanText(ui::TextRole::labelSmall, true, valueBox);
    m_value->setObjectName(QStringLiteral("scanValue"));
    m_value->setColor(t.scheme.onSurfaceVariant);
    // A scanned value reads left to right in either language.
    m_value->setLayoutDirection(Qt::LeftToRight);
    valueLine->addWidget(m_value);
    texts->addWidget(valueBox);
    top->addLayout(texts, 1);
    column->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_retry = new ui::AppActionButton(QString(), this);
    m_retry->setObjectName(QStringLiteral("scanRetry"));
    m_retry->setFixedHeight(40);
    // m_id is read at the press and not when the handler is made, so a card bound to another item
    // sends that item's id. Without services the press does nothing.
    m_retry->setOnPressed([this] {
        if (m_services)
            m_services->send(ev::RetryRequested{m_id});
    });
    buttons->addWidget(m_retry);
    m_dismiss = new ui::AppActionButton(QString(), this);
    m_dismiss->setObjectName(QStringLiteral("scanDismiss"));
    m_dismiss->setFixedHeight(40);
    m_dismiss->setOnPressed([this] {
        if (m_services)
            m_services->send(ev::FeedItemDismissed{m_id});
    });
    buttons->addWidget(m_dismiss);
    column->addLayout(buttons);

    m_entrance = new ScanEntrance(this, kEntranceDistance);
    // OutBack runs past its end value before it settles, so the icon briefly grows beyond full
    // size: a value of 1.1 gives a scale of 1.05. The growth lasts as long as the card's entrance.
    m_grow = new ui::Tween(this, ScanEntrance::kMs, QEasingCurve(QEasingCurve::OutBack));
    m_grow->onFrame = [this] { m_icon->setScale(0.5 + 0.5 * m_grow->value()); };
    m_grow->onFinished = [this] { m_icon->setScale(1); };
}

void ScanFeedErrorCard::bind(const ScanFeedError& item)
{
    const ui::Theme& t = ui::themeOf(this);
    const bool arabic = ui::kitEnv(this)->isAr();
    // Has to be compared before m_id is replaced. Binding the same item again refreshes texts and
    // colours but replays no movement.
    const bool another = item.id != m_id;
    m_id = item.id;
    const bool connection = failureRetryable(item.kind);
    // A connection or unknown failure in the error colour; the code's own trouble in the warning one.
    m_tone = connection ? t.scheme.error : t.appColors().warning;
    setBorderTone(m_tone);
    m_icon->set(connection ? ui::AppIcon::wifiOff : ui::AppIcon::qrCode, m_tone, ui::withOpacity(m_tone, 0.14));
    m_title->setText(resolveText(failureMessage(item.kind), arabic));
    m_description->setText(resolveText(failureDescription(item.kind), arabic));
    m_value->setText(item.scan.value);
    m_time->setText(scanTimeText(item.at, arabic));
    m_retry->setLabel(arabic ? QStringLiteral("إعادة المحاولة") : QStringLiteral("Re-try"));
    // The styles are made again at each bind because the tone follows the kind, which can differ
    // from the one bound before.
    m_retry->setButtonStyle(ui::AppButtonStyles::primary(m_tone, t.scheme.onError, 16));
    // With the retry hidden, the stretch at the start of the row still holds the dismiss button at
    // its end.
    m_retry->setVisible(connection);
    m_dismiss->setLabel(arabic ? QStringLiteral("تجاهل") : QStringLiteral("Dismiss"));
    m_dismiss->setButtonStyle(ui::AppButtonStyles::secondary(m_tone, m_tone, 16));
    if (another) {
        // The growth's first value, 0.5 + 0.5 * 0, is set before the tween starts so that the icon
        // does not first appear at full size.
        m_icon->setScale(0.5);
        m_entrance->play();
        m_grow->start();
    }
}

} // namespace tavrin::employee_scanner
