#pragma once

#include <QDebug>
#include <QLoggingCategory>
#include <QString>

#include <functional>

// The network-failure warnings. They never carry a payload.
Q_DECLARE_LOGGING_CATEGORY(lcNetwork)
Q_DECLARE_LOGGING_CATEGORY(lcRealtime)

namespace tavrin::net {

// Development lines of the REST client and the websocket (requests, answers, frames): built
// and printed only while development logging is on.
void networkDev(const std::function<QString()>& line);
void realtimeDev(const std::function<QString()>& line);

// One development line from parts, spaced as a debug stream spaces them.
template <class... Parts>
QString devLine(const Parts&... parts)
{
    QString out;
    {
        QDebug d(&out);
        d.noquote();
        ((d << parts), ...);
    }
    return out.trimmed();
}

} // namespace tavrin::net
