#include "app_setup/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tavrin {

namespace {

class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> then) : QObject(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_then) {
            watched->removeEventFilter(this);
            // Two turns of the loop: the first is after the paint pass holding this event has
            // flushed the frame, and the second lets what the frame queued for then go first.
            QTimer::singleShot(0, this, [this] {
                QTimer::singleShot(0, this, [this] {
                    auto then = std::move(m_then);
                    deleteLater();
                    then();
                });
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

} // namespace

void afterFirstFrame(QWidget* window, std::function<void()> then)
{
    if (!then)
        return;
    if (!window) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(then));
        return;
    }
    new FirstFrameWatch(window, std::move(then));
}

} // namespace tavrin
