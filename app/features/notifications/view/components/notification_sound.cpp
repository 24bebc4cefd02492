/*
 * Puts the closing of a modal behind an awaitable sound, with a shared silent one standing in when
 * the caller passes none.
 */
#include "features/notifications/view/components/notification_sound.h"

#include "core/utils/widgets/modal/app_adaptive_modal.h"

#include <QPointer>

namespace tavrin::notifications {

namespace {

class SilentNotificationSound final : public NotificationSound {
public:
    // The co_return makes this a coroutine that finishes at once, so the co_await in
    // closeAfterSound() has nothing to wait for.
    QCoro::Task<void> play() override { co_return; }
};

} // namespace

std::shared_ptr<NotificationSound> silentNotificationSound()
{
    static const std::shared_ptr<NotificationSound> silent = std::make_shared<SilentNotificationSound>();
    return silent;
}

void closeAfterSound(QWidget* body, std::shared_ptr<NotificationSound> sound)
{
    if (!sound)
        sound = silentNotificationSound();
    // Both values are parameters and not captures: parameters are copied into the coroutine's
    // frame, while captures would go with the temporary lambda at the first suspension. The
    // QPointer turns null if the body is deleted during the wait.
    [](QPointer<QWidget> body, std::shared_ptr<NotificationSound> sound) -> QCoro::Task<> {
        co_await sound->play();
        if (body)
            ui::closeModalOf(body);
    }(body, std::move(sound));
}

} // namespace tavrin::notifications
