#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>

namespace tavrin::notifications {

// What the notification modals wait for before they close. The app plays no sound: the one it
// uses completes at once; a sound, if one is ever wanted, goes here and nowhere else.
class NotificationSound {
public:
    virtual ~NotificationSound() = default;
    virtual QCoro::Task<void> play() = 0;
};

// The silent one, shared by every modal for the whole run.
[[nodiscard]] std::shared_ptr<NotificationSound> silentNotificationSound();

// The modal close button's action: waits for `sound` (the silent one when none), then closes
// the modal holding `body` if it is still there.
void closeAfterSound(QWidget* body, std::shared_ptr<NotificationSound> sound);

} // namespace tavrin::notifications
