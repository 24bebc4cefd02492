/*
 * Shows a bell button with an optional unread badge laid over its corner. The tab has no layout,
 * so placeParts() positions both children at construction and again when the reading direction
 * changes. A click opens the notification list and then asks the environment for the inbox. The
 * count is fixed at construction, so a new count needs a new tab.
 */
#include "core/utils/widgets/app_bar/notification_tab.h"

#include "core/utils/widgets/app_bar/app_bar_parts.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/common/tenant_logo.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QEvent>
#include <QPainter>

namespace tavrin::ui {

NotificationTab::NotificationTab(QString countText, bool hasUnread, bool glassy, bool compact, QWidget* parent)
    : QWidget(parent), m_count(std::move(countText)), m_hasUnread(hasUnread)
{
    KitEnvironment* env = kitEnv(parent);
    setKitEnv(this, env);
    m_button = new KitIconButton(Glyph::bell, this);
    KitIconButton::Look l = barButtonLook(env->theme(), glassy, compact);
    l.icon = glassy ? QColor(Qt::white) : env->theme().scheme.outline;
    m_button->setLook(l);
    // The badge overhangs the button's end side by 8; the button keeps the tab's top, level with the
    // bar's other buttons (the bar has no room above it for a raised badge).
    setFixedSize(l.size + 8, l.size);
    if (m_hasUnread) {
        m_badge = new NotificationBadge(m_count, l.size < 38 ? 8 : 9, this);
        m_badge->raise(); // over the button, whichever side it sits on
    }
    placeParts();
    connect(m_button, &QAbstractButton::clicked, this, [this, env] {
        // The list opens without blocking, so the inbox request goes out while it is still
        // showing.
        NotificationListModalShow(this);
        env->requestInbox();
    });
}

int NotificationTab::badgePadding(const QString& countText)
{
    bool ok = false;
    // A text such as "99+" does not parse and keeps the wide padding of 4, while "95" gets 2.
    const int n = countText.toInt(&ok);
    return ok && n > 90 ? 2 : 4;
}

void NotificationTab::placeParts()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // With a 36 wide button the tab is 44 wide. Left to right, the button sits at 0 and a 14 wide
    // badge at 30; right to left, they sit at 8 and 0.
    m_button->move(rtl ? width() - m_button->width() : 0, 0);
    if (m_badge) {
        m_badge->resize(m_badge->sizeHint());
        m_badge->move(rtl ? 0 : width() - m_badge->width(), 0);
    }
}

void NotificationTab::changeEvent(QEvent* e)
{
    // Children placed by hand are not mirrored by Qt, so they have to be moved here.
    if (e->type() == QEvent::LayoutDirectionChange)
        placeParts();
    QWidget::changeEvent(e);
}

NotificationBadge::NotificationBadge(QString text, int pixelSize, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_pixelSize(pixelSize)
{
    // Clicks on the badge pass through to the bell beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Measuring and painting share this font, so the width from sizeHint() fits the drawn text.
QFont NotificationBadge::badgeFont() const
{
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(m_pixelSize);
    return f;
}

QSize NotificationBadge::sizeHint() const
{
    const int pad = NotificationTab::badgePadding(m_text);
    // The minimum of 14 equals the height, so a short count gives a circle. A text 12 wide with
    // padding 4 gives 20.
    return {std::max(QFontMetrics(badgeFont()).horizontalAdvance(m_text) + 2 * pad, 14), 14};
}

void NotificationBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme& t = kitEnv(this)->theme();
    p.setFont(badgeFont());
    p.setPen(QPen(t.scheme.surface, 0.5));
    p.setBrush(t.scheme.error);
    // Insetting by half the 0.5 pen width keeps the outline inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 7, 7);
    p.setPen(t.scheme.onError);
    p.setLayoutDirection(Qt::LeftToRight); // the count text is shown unchanged
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

void NotificationListModalShow(QWidget* from) { kitEnv(from)->openNotificationList(from); }

} // namespace tavrin::ui
