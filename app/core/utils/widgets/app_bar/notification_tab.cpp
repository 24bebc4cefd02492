#include "core/utils/widgets/app_bar/notification_tab.h"

#include "core/utils/widgets/app_bar/app_bar_parts.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/common/tenant_logo.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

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
    setFixedSize(l.size + 8, l.size + 6);
    m_button->move(0, 6);
    connect(m_button, &QAbstractButton::clicked, this, [this, env] {
        NotificationListModalShow(this);
        env->requestInbox();
    });
}

int NotificationTab::badgePadding(const QString& countText)
{
    bool ok = false;
    const int n = countText.toInt(&ok);
    return ok && n > 90 ? 2 : 4;
}

void NotificationTab::paintEvent(QPaintEvent*)
{
    if (!m_hasUnread)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme& t = kitEnv(this)->theme();
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(m_button->look().size < 38 ? 8 : 9);
    p.setFont(f);
    const int pad = badgePadding(m_count);
    const int w = std::max(QFontMetrics(f).horizontalAdvance(m_count) + 2 * pad, 14);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF badge(rtl ? 0 : width() - w, 0, w, 14);
    p.setPen(QPen(t.scheme.surface, 0.5));
    p.setBrush(t.scheme.error);
    p.drawRoundedRect(badge, 7, 7);
    p.setPen(t.scheme.onError);
    p.drawText(badge, Qt::AlignCenter, m_count);
}

void NotificationListModalShow(QWidget* from) { kitEnv(from)->openNotificationList(from); }

} // namespace tavrin::ui
