#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>

namespace tavrin {

// Notifies its listeners once for every signal of any source it listens to; dispose ends every
// subscription and may be called more than once.
class StreamRefreshNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~StreamRefreshNotifier() override { dispose(); }

    template <class Sender, class Signal>
    void listen(Sender* sender, Signal signal)
    {
        if (m_disposed)
            return;
        m_connections << QObject::connect(sender, signal, this, [this] { Q_EMIT refresh(); });
    }

    void dispose()
    {
        if (m_disposed)
            return;
        m_disposed = true;
        for (const auto& c : std::as_const(m_connections))
            QObject::disconnect(c);
        m_connections.clear();
    }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

Q_SIGNALS:
    void refresh();

private:
    QList<QMetaObject::Connection> m_connections;
    bool m_disposed = false;
};

} // namespace tavrin
