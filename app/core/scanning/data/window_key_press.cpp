/*
 * Checks the event type and the receiver before the cast; the result is the caller's own event,
 * not a copy.
 */
#include "core/scanning/data/window_key_press.h"

#include <QKeyEvent>
#include <QObject>

namespace tavrin::scanning {

const QKeyEvent* windowKeyPress(const QObject* watched, const QEvent* event)
{
    if (!event || event->type() != QEvent::KeyPress || !watched || !watched->isWindowType())
        return nullptr;
    return static_cast<const QKeyEvent*>(event);
}

} // namespace tavrin::scanning
