#pragma once

#include "core/time/clock.h"

#include <QNetworkReply>

namespace tavrin::net {

// Keeps a transfer alive while it moves: the status line, the headers and every byte sent or
// received start `timer` again; an answer over `cap` bytes sets `tooLarge` and aborts the reply.
// `tooLarge` must live as long as `timer`.
inline void watchTransfer(QNetworkReply* reply, Timer* timer, int timeoutMs, qint64 cap, bool& tooLarge)
{
    // The timer is the context: a reply waiting for deletion outlives the request's frame, which
    // holds the timer and the flag, and whatever it still says then reaches neither.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, [timer, timeoutMs] { timer->start(timeoutMs); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, timer, [timer, timeoutMs](qint64 sent, qint64) {
        if (sent > 0)
            timer->start(timeoutMs);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, timer,
                     [timer, timeoutMs, cap, &tooLarge, reply](qint64 received, qint64 total) {
                         if (received > cap || total > cap) {
                             tooLarge = true;
                             reply->abort();
                             return;
                         }
                         if (received > 0)
                             timer->start(timeoutMs);
                     });
}

} // namespace tavrin::net
