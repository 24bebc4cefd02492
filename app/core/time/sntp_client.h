#pragma once

#include <QDateTime>
#include <QString>
#include <qcoro/qcorotask.h>

#include <expected>

namespace tavrin {

class Clock;
class TimerFactory;

struct NtpServer {
    QString host;
    quint16 port = 123;
};

// One SNTP (RFC 4330) query over UDP: the server's transmit time, corrected by half the
// round trip, in UTC. The answer must echo our request's transmit time.
class SntpClient {
public:
    SntpClient(const Clock& clock, TimerFactory& timers) : m_clock(clock), m_timers(timers) {}

    QCoro::Task<std::expected<QDateTime, QString>> query(NtpServer server, int timeoutMs);

    // NTP timestamp (seconds since 1900 . fraction) <-> milliseconds since the Unix epoch.
    static QByteArray toNtpTimestamp(qint64 unixMs);
    static qint64 fromNtpTimestamp(const QByteArray& eightBytes);
    static constexpr int kPacketSize = 48;

private:
    const Clock& m_clock;
    TimerFactory& m_timers;
};

} // namespace tavrin
