#pragma once

#include "features/notifications/domain/entities/notification_entities.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class AppToneButton;
}

namespace tavrin::notifications {

// What a tile reaches: the answer it sends, and whether an answer is running (presses are
// ignored meanwhile, so one press sends one answer).
struct NotificationTileEnv {
    std::function<void(SendNotificationResponseParams, NotificationPtr)> send;
    std::function<bool()> answering;
    // Opens the selection table of a selection notification.
    std::function<void(std::shared_ptr<DynamicSelectionNotificationEntity>, QWidget* from)> openSelection;
    // Opens the upload of an upload notification.
    std::function<void(std::shared_ptr<DynamicUploadFilesNotificationEntity>, QWidget* from)> openUpload;
};

// One notification: priority, time, title and message as plain text; an unread one offers its
// answer (mark as read, or its options), an answered option shows the option chosen.
class NotificationTile : public QWidget {
    Q_OBJECT
public:
    NotificationTile(NotificationPtr notification, NotificationTileEnv env, QWidget* parent = nullptr);
    [[nodiscard]] const NotificationPtr& notification() const { return m_notification; }
    // Marks the buttons of a running answer.
    void setAnswering(bool answering);

private:
    void build();
    void press(SendNotificationResponseParams params, ui::AppToneButton* button);

    NotificationPtr m_notification;
    NotificationTileEnv m_env;
    QList<QPointer<ui::AppToneButton>> m_buttons;
    QPointer<ui::AppToneButton> m_pressed;
};

} // namespace tavrin::notifications
