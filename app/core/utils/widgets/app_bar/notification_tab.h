#pragma once

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/settings/setting_modal.h"

#include <QWidget>

namespace tavrin::ui {

class KitIconButton;

// The unread badge: a child above the button so the button never covers it.
class NotificationBadge : public QWidget {
    Q_OBJECT
public:
    NotificationBadge(QString text, int pixelSize, QWidget* parent);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] QFont badgeFont() const;
    QString m_text;
    int m_pixelSize;
};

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
    [[nodiscard]] NotificationBadge* badge() const { return m_badge; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void placeParts();
    QString m_count;
    bool m_hasUnread;
    KitIconButton* m_button;
    NotificationBadge* m_badge = nullptr;
};

// Opens the notification list (the notifications feature's content) and returns at once.
void NotificationListModalShow(QWidget* from);

} // namespace tavrin::ui
