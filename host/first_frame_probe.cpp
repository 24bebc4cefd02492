#include "first_frame_probe.h"

#include <QEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace tavrin::host {

namespace {

class FirstFrameProbe final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The frame is on screen once the paint pass that holds this event has flushed.
            QTimer::singleShot(0, this, [window = static_cast<QWidget*>(watched)] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                // What the screen shows of the window then, to compare the first frames of two
                // builds; taken after the clock is read.
                if (const QString shot = qEnvironmentVariable("TAVRIN_FIRST_FRAME_SHOT"); !shot.isEmpty())
                    window->screen()->grabWindow(window->winId()).save(shot);
                std::printf("first-frame-ns %lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
                std::fflush(stdout);
                ::_exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

void installFirstFrameProbe(QWidget* window)
{
    if (!window || qEnvironmentVariableIsEmpty("TAVRIN_EXIT_AT_FIRST_FRAME"))
        return;
    window->installEventFilter(new FirstFrameProbe(window));
}

} // namespace tavrin::host
