/*
 * Shows a scan's outcome as a rounded card with an icon, a title, an optional message and an
 * optional dismiss button. The tone and the overlay flag together choose the colours: toneColor
 * gives the base, fill the card and ink the texts. The constructor reads the icon's and texts'
 * colours once, while paintEvent works out the fill and border again at each paint. The card is
 * painted by hand, beneath the child widgets.
 */
#include "features/inventory/view/components/scan_feedback_banner.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin::inventory {

ScanFeedbackBanner::ScanFeedbackBanner(Params params, QWidget* parent) : QFrame(parent), m_params(std::move(params))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(10);
    const int iconSize = m_params.overlay ? 18 : 20;
    // Over the picture the card is filled with the tone's colour, so an icon in that colour would
    // vanish into it; it takes the texts' ink instead.
    const QColor iconColor = m_params.overlay ? ink() : toneColor();
    row->addWidget(new ui::IconBox(icon(), iconSize + 4, iconSize, [iconColor](const ui::Theme&) { return iconColor; }, {}, -1, this),
                   0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new OneLineLabel(m_params.title, this);
    QFont f = m_title->font();
    f.setBold(true);
    m_title->setFont(f);
    texts->addWidget(m_title);
    m_message = new OneLineLabel(m_params.message, this);
    // An empty message hides its label and so takes no height; the label still exists, and
    // messageLabel() isn't null.
    m_message->setVisible(!m_params.message.isEmpty());
    texts->addWidget(m_message);
    // The texts take all the width left over, and being one-line labels they cut themselves before
    // they push the dismiss button out.
    row->addLayout(texts, 1);
    for (QLabel* l : {m_title, m_message}) {
        l->setProperty("inventoryThemed", true); // the tone's colours, not the page's
        ui::setLabelColor(l, ink());
    }
    // Without a callback there is no button, and dismissButton() returns null.
    if (m_params.onDismiss) {
        m_dismiss = new ui::AppToolbarIconButton(ui::AppIcon::close, ui::tx(this, "Cancel", "إلغاء"), ink(), this);
        m_dismiss->setAppIconSize(16);
        m_dismiss->setOnTap(m_params.onDismiss);
        row->addWidget(m_dismiss, 0, Qt::AlignVCenter);
    }
}

ui::AppIcon ScanFeedbackBanner::icon() const
{
    // An icon given by the caller wins over the tone's; the colours still follow the tone.
    if (m_params.icon)
        return *m_params.icon;
    return m_params.tone == ScanFeedbackTone::success ? ui::AppIcon::checkCircle : ui::AppIcon::exclamationCircle;
}

QColor ScanFeedbackBanner::toneColor() const
{
    const ui::Theme& t = ui::themeOf(this);
    return m_params.tone == ScanFeedbackTone::success ? t.appColors().success : t.scheme.error;
}

QColor ScanFeedbackBanner::fill() const
{
    const ui::Theme& t = ui::themeOf(this);
    // Nearly solid, so the moving picture doesn't disturb the texts; the inline card is lighter
    // and lets the page through.
    if (m_params.overlay)
        return ui::withOpacity(toneColor(), 0.95);
    // A theme may leave the error container unset; an invalid colour would paint wrongly, so the
    // plain error colour stands in. ink() falls back to onError in the same case, and the two
    // should be changed together.
    const QColor container = m_params.tone == ScanFeedbackTone::success
        ? t.appColors().successContainer
        : (t.scheme.errorContainer.isValid() ? t.scheme.errorContainer : t.scheme.error);
    return ui::withOpacity(container, 0.6);
}

QColor ScanFeedbackBanner::ink() const
{
    const ui::Theme& t = ui::themeOf(this);
    const bool success = m_params.tone == ScanFeedbackTone::success;
    // Over the picture the tone's own on-colour: white on the light look's green, dark on the
    // dark look's paler one, so the text stays readable in both.
    if (m_params.overlay)
        return success ? t.appColors().onSuccess : t.scheme.onError;
    if (success)
        return t.appColors().success;
    return t.scheme.onErrorContainer.isValid() ? t.scheme.onErrorContainer : t.scheme.onError;
}

void ScanFeedbackBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1-pixel border falls on whole pixels and isn't cut at
    // the widget's edge: a width of 100 gives a box from 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_params.overlay) {
        // A soft shadow under the solid card over the picture.
        p.setPen(Qt::NoPen);
        // Painted before the card, which covers all but its lower rim. The pen stays off for the
        // card too, so the overlay form has no border.
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(box.translated(0, 2), 12, 12);
        p.setBrush(fill());
    } else {
        p.setPen(QPen(ui::withOpacity(toneColor(), 0.4), 1));
        p.setBrush(fill());
    }
    p.drawRoundedRect(box, 12, 12);
}

} // namespace tavrin::inventory
