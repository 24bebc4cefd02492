#pragma once

#include <QList>
#include <QString>
#include <QWebEngineUrlRequestInterceptor>

#include <utility>

namespace tavrin::ui {

// (host or "*.suffix", "127.0.0.1:port"): the build's loopback host map.
using LoopbackHostList = QList<std::pair<QString, QString>>;

// Sends the mapped host names to their loopback ports for the whole engine. The engine reads
// this once, when it starts: call before the first view exists; later calls change nothing.
void mapHostsOntoLoopback(const LoopbackHostList& hosts);

// Asks a mapped host's https address over plain http instead: the loopback backends of
// development speak no TLS. The connection still names the host, as the REST client's does.
class LoopbackHostInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    LoopbackHostInterceptor(LoopbackHostList hosts, QObject* parent);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    LoopbackHostList m_hosts;
};

} // namespace tavrin::ui
