#pragma once

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/settings/setting_modal.h"

#include <QWidget>

namespace tavrin::ui {

class KitIconButton;

// The notification bell with its unread badge.
class NotificationTab : public QWidget {
    Q_OBJECT
public:
    NotificationTab(QString countText, bool hasUnread, bool glassy, bool compact, QWidget* parent = nullptr);
    [[nodiscard]] bool badgeShown() const { return m_hasUnread; }
    [[nodiscard]] QString countText() const { return m_count; }
    // 4 for counts up to 90 (or texts that are no number), 2 above 90.
    [[nodiscard]] static int badgePadding(const QString& countText);
    [[nodiscard]] KitIconButton* button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_count;
    bool m_hasUnread;
    KitIconButton* m_button;
};

// Opens the notification list (the notifications feature's content) and returns at once.
void NotificationListModalShow(QWidget* from);

} // namespace tavrin::ui
