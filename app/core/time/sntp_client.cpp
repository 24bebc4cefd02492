/*
 * Asks one time server for the time over UDP and converts between NTP timestamps and Unix
 * milliseconds. query() sends a 48-byte request that carries the device time, then waits for
 * whichever comes first: a matching answer, a socket error or the time-out. SntpExchange folds
 * those three into one stored result and one signal, so the coroutine has a single thing to await.
 * The answer's header is checked before its transmit time is used, and half the measured round
 * trip is added to that time.
 */
#include "core/time/sntp_client.h"
#include "core/time/clock.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>
#include <QtEndian>
#include <qcoro/qcorosignal.h>

namespace tavrin {

namespace {
// Seconds from 1900 to 1970: 70 years with 17 leap days are 25567 days, times 86400.
constexpr qint64 kNtpToUnixSeconds = 2208988800LL;

// Turns the socket's answer, its error or the time-out into one signal a coroutine can await.
class SntpExchange final : public QObject {
    Q_OBJECT
public:
    SntpExchange(QUdpSocket& socket, Timer& timer, QByteArray sent)
        : m_socket(socket), m_sent(std::move(sent))
    {
        connect(&socket, &QUdpSocket::readyRead, this, &SntpExchange::onReadyRead);
        connect(&socket, &QUdpSocket::errorOccurred, this, [this] {
            // A refused port (ICMP unreachable) shows up as an error on a connected socket.
            finish(std::unexpected(m_socket.errorString()));
        });
        connect(&timer, &Timer::timeout, this, [this] { finish(std::unexpected(QStringLiteral("timed out"))); });
    }

    std::optional<std::expected<QByteArray, QString>> result;

Q_SIGNALS:
    void finished();

private:
    void onReadyRead()
    {
        // Several datagrams can be queued behind one signal, so the queue is read until one
        // matches; strays are dropped and the wait goes on.
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_socket.receiveDatagram();
            const QByteArray data = d.data();
            // query() indexes the header and the transmit time without checking sizes again, so a
            // short datagram must not get past this point.
            if (data.size() < SntpClient::kPacketSize)
                continue;
            // Only the answer to our request counts: its originate time is our transmit time.
            if (data.mid(24, 8) != m_sent.mid(40, 8))
                continue;
            finish(data);
            return;
        }
    }
    void finish(std::expected<QByteArray, QString> r)
    {
        // The first outcome wins: a time-out or error that comes after an answer changes nothing.
        // The result is stored before the signal, because the resumed coroutine reads it.
        if (result)
            return;
        result = std::move(r);
        Q_EMIT finished();
    }

    QUdpSocket& m_socket;
    QByteArray m_sent;
};
} // namespace

QByteArray SntpClient::toNtpTimestamp(qint64 unixMs)
{
    const quint64 seconds = static_cast<quint64>(unixMs / 1000 + kNtpToUnixSeconds);
    // The fraction counts units of 1/2^32 second: 500 ms becomes 2147483648. The division rounds
    // down, which fromNtpTimestamp makes good by rounding to the nearest millisecond.
    const quint64 fraction = (static_cast<quint64>(unixMs % 1000) << 32) / 1000;
    QByteArray out(8, '\0');
    qToBigEndian(static_cast<quint32>(seconds), out.data());
    qToBigEndian(static_cast<quint32>(fraction), out.data() + 4);
    return out;
}

qint64 SntpClient::fromNtpTimestamp(const QByteArray& b)
{
    qint64 seconds = qFromBigEndian<quint32>(b.constData());
    const quint32 fraction = qFromBigEndian<quint32>(b.constData() + 4);
    // RFC 4330: with the top bit clear the time lies in the era after 2036 (covers 1968-2104).
    if ((seconds & 0x80000000LL) == 0)
        seconds += 0x100000000LL;
    // Adding 2^31 before the shift rounds to the nearest millisecond. 1 ms is stored as 4294967,
    // slightly under its exact value, and would come back as 0 without it.
    return (seconds - kNtpToUnixSeconds) * 1000 + ((static_cast<quint64>(fraction) * 1000 + (1ULL << 31)) >> 32);
}

QCoro::Task<std::expected<QDateTime, QString>> SntpClient::query(NtpServer server, int timeoutMs)
{
    QUdpSocket socket;
    auto timer = m_timers.create();
    timer->setSingleShot(true);

    QByteArray request(kPacketSize, '\0');
    request[0] = 0x1B; // no leap warning, version 3, client mode
    const qint64 sentMono = m_clock.monotonicMs();
    request.replace(40, 8, toNtpTimestamp(m_clock.nowMs()));

    // Built before the socket connects, so that an early error is caught. It is declared after the
    // socket and the timer it refers to, so it is destroyed before them.
    SntpExchange exchange(socket, *timer, request);
    // Started before any host lookup, so timeoutMs covers the lookup as well as the answer.
    timer->start(timeoutMs);
    QHostAddress literal;
    if (literal.setAddress(server.host)) {
        socket.connectToHost(literal, server.port);
        socket.write(request);
    } else {
        // The lookup runs asynchronously; write once connected.
        QObject::connect(&socket, &QUdpSocket::connected, &exchange, [&socket, request] { socket.write(request); });
        socket.connectToHost(server.host, server.port);
    }
    // A result may already be there, for example from an error raised while connecting or writing.
    // Its signal has then passed, and awaiting it would never end.
    if (!exchange.result)
        co_await qCoro(&exchange, &SntpExchange::finished);
    timer->stop();
    auto answer = *exchange.result;
    if (!answer)
        co_return std::unexpected(server.host + QStringLiteral(": ") + answer.error());

    const QByteArray& data = *answer;
    // The first byte packs leap (2 bits), version (3) and mode (3): 0x24 reads as leap 0, version
    // 4, mode 4.
    const int mode = data[0] & 0x07;
    const int version = (data[0] >> 3) & 0x07;
    const int leap = (static_cast<unsigned char>(data[0]) >> 6) & 0x03;
    // Without the cast a byte of 200 would be -56 where char is signed, and would slip past the
    // range check below.
    const int stratum = static_cast<unsigned char>(data[1]);
    if (mode != 4 && mode != 5)
        co_return std::unexpected(server.host + QStringLiteral(": not a server answer"));
    if (version < 1 || leap == 3 || stratum == 0 || stratum > 15)
        co_return std::unexpected(server.host + QStringLiteral(": server not synchronised"));
    const QByteArray transmit = data.mid(40, 8);
    if (transmit == QByteArray(8, '\0'))
        co_return std::unexpected(server.host + QStringLiteral(": empty transmit time"));
    // Measured on the monotonic clock, so setting the wall clock during the query does not distort
    // it. A round trip of 80 ms adds 40 ms to the server's time.
    const qint64 roundTrip = qMax<qint64>(0, m_clock.monotonicMs() - sentMono);
    const qint64 utcMs = fromNtpTimestamp(transmit) + roundTrip / 2;
    co_return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC);
}

} // namespace tavrin

#include "sntp_client.moc"
